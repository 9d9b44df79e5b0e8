/*
 * Turns painting calls into SVG text kept in two growing strings: the drawn elements, and the
 * gradients and clips they refer to by id. Box and half-box calls choose a paint and perhaps a
 * clip, then meet in AddBox; symbols and text meet in AddText. Elements are appended in call
 * order, so later ones cover earlier ones. Document only wraps what has been gathered, so painting
 * can go on after it.
 */
#include "Platform/Render/SvgCanvas.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Core/Utf8.h"

namespace {

// Numbers with at most three decimals and no trailing zeros: small, stable documents.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string number = text;
    // The printed decimals shield the zeros of the whole part: 100 goes from "100.000" to "100."
    // and then "100", while 2.500 becomes 2.5.
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    // A tiny negative such as -0.0002 prints as "-0.000" and is cut down to "-0".
    return number == "-0" ? "0" : number;
}

std::string Hex(const Color& color) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, written 80. The clamp
    // keeps each channel to two digits, which the eight-byte buffer relies on. Alpha is left to
    // the callers, who write it as an opacity.
    const auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    // Going byte by byte is enough for UTF-8: the bytes of a longer character are all above 127,
    // so they match no case and pass through.
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

SvgCanvas::SvgCanvas(float width, float height) : width(width), height(height) {}

void SvgCanvas::Box(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border) {
    if (top == bottom) {
        AddBox(rect, radius, {Hex(top), top.a}, border, "");
    } else {
        // The stops carry the alpha of each end, so the paint itself stays at 1; otherwise alpha
        // would count twice.
        AddBox(rect, radius, {Gradient(rect, top, bottom), 1.0f}, border, "");
    }
}

void SvgCanvas::UpperHalf(const PixelRect& rect, float radius, const Color& color, float border) {
    // The whole box is drawn and half of it clipped away, so a square with a radius of half its
    // side leaves a half disc.
    AddBox(rect, radius, {Hex(color), color.a}, border, HalfClip(rect, true));
}

void SvgCanvas::LowerHalf(const PixelRect& rect, float radius, const Color& color, float border) {
    AddBox(rect, radius, {Hex(color), color.a}, border, HalfClip(rect, false));
}

void SvgCanvas::Symbol(char32_t codePoint, const PixelRect& rect, const Color& color) {
    const float size = std::min(rect.width, rect.height);
    // The em box centred on the rectangle: the baseline sits about a third of the size below the middle.
    std::string glyph;
    AppendUtf8(codePoint, glyph);
    AddText(glyph, {rect.Centre().x, rect.Centre().y + size * 0.35f}, size, "middle", color);
}

Vector2 SvgCanvas::Text(std::string_view utf8, const PixelRect& rect, float pixelSize, const TextPlacement& placement,
                        const Color& color) {
    static constexpr const char* kAlign[] = {"start", "middle", "end"};
    const int horizontal = std::clamp(placement.horizontal, 0, 2);
    const float x = rect.x + rect.width * 0.5f * static_cast<float>(horizontal);
    // The baseline lies 0.8 of the size below the top of the line. In a box 100 tall at y = 0,
    // text of size 20 gets 16 at the top, 40 + 16 = 56 in the centre and 96 at the bottom.
    const float y = rect.y + (rect.height - pixelSize) * 0.5f * static_cast<float>(std::clamp(placement.vertical, 0, 2)) +
                    pixelSize * 0.8f;
    AddText(utf8, {x, y}, pixelSize, kAlign[horizontal], color);
    return {x, y};
}

std::string SvgCanvas::Document() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
           "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">\n" +
           (definitions.empty() ? "" : "<defs>\n" + definitions + "</defs>\n") + body + "</svg>\n";
}

void SvgCanvas::AddBox(const PixelRect& rect, float radius, const Paint& paint, float border, const std::string& clip) {
    // An outline keeps to the inside of its box, as on screen: the stroke runs half its width in.
    const float inset = border > 0.0f ? border * 0.5f : 0.0f;
    const PixelRect shape = rect.Inset(inset);
    // The radius shrinks with the inset so the stroke's outer edge keeps the asked curve: radius
    // 20 with border 10 gives 15 along the middle of the stroke.
    const float corner = std::clamp(radius - inset, 0.0f, std::min(shape.width, shape.height) * 0.5f);
    body += "<rect x=\"" + Number(shape.x) + "\" y=\"" + Number(shape.y) + "\" width=\"" + Number(shape.width) +
            "\" height=\"" + Number(shape.height) + "\"";
    if (corner > 0.0f) body += " rx=\"" + Number(corner) + "\"";
    // Only the tail of the attribute, completed below to stroke-opacity or fill-opacity.
    const std::string opacity = paint.opacity < 1.0f ? "-opacity=\"" + Number(paint.opacity) + "\"" : "";
    if (border > 0.0f) {
        body += " fill=\"none\" stroke=\"" + paint.colour + "\" stroke-width=\"" + Number(border) + "\"";
        if (!opacity.empty()) body += " stroke" + opacity;
    } else {
        body += " fill=\"" + paint.colour + "\"";
        if (!opacity.empty()) body += " fill" + opacity;
    }
    if (!clip.empty()) body += " clip-path=\"url(#" + clip + ")\"";
    body += "/>\n";
}

std::string SvgCanvas::Gradient(const PixelRect& rect, const Color& top, const Color& bottom) {
    const std::string id = NewId('g');
    const auto stop = [](const char* offset, const Color& color) {
        return "<stop offset=\"" + std::string(offset) + "\" stop-color=\"" + Hex(color) + "\"" +
               (color.a < 1.0f ? " stop-opacity=\"" + Number(color.a) + "\"" : "") + "/>";
    };
    // User space ties the gradient to the full box, so an outline's inset does not shift its
    // colours.
    definitions += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" +
                   Number(rect.y) + "\" x2=\"0\" y2=\"" + Number(rect.y + rect.height) + "\">" + stop("0", top) +
                   stop("1", bottom) + "</linearGradient>\n";
    return "url(#" + id + ")";
}

std::string SvgCanvas::HalfClip(const PixelRect& rect, bool upper) {
    const std::string id = NewId('c');
    const float half = rect.height * 0.5f;
    definitions += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(rect.x) + "\" y=\"" +
                   Number(upper ? rect.y : rect.y + half) + "\" width=\"" + Number(rect.width) + "\" height=\"" +
                   Number(half) + "\"/></clipPath>\n";
    return id;
}

std::string SvgCanvas::NewId(char kind) {
    // Appended, not `"g" + std::to_string(…)`, whose inlined insert trips GCC 12's -Wrestrict.
    std::string id(1, kind);
    // One counter serves gradients and clips alike, so ids run g0, c1, g2 and stay unique within
    // the document.
    id += std::to_string(nextId++);
    return id;
}

void SvgCanvas::AddText(std::string_view utf8, Vector2 anchor, float pixelSize, const char* align, const Color& color) {
    body += "<text x=\"" + Number(anchor.x) + "\" y=\"" + Number(anchor.y) + "\" font-family=\"DejaVu Sans\" font-size=\"" +
            Number(pixelSize) + "\" text-anchor=\"" + align + "\" fill=\"" + Hex(color) + "\"" +
            (color.a < 1.0f ? " fill-opacity=\"" + Number(color.a) + "\"" : "") + ">" + Escaped(utf8) + "</text>\n";
}
