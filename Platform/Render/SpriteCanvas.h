#pragma once
#include <algorithm>
#include <string_view>

#include "Platform/Core/Math.h"

// A box on the screen in pixels, origin at the top left, y down (the way the canvas is drawn).
struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    PixelRect Inset(float by) const { return {x + by, y + by, width - 2.0f * by, height - 2.0f * by}; }
    PixelRect Scaled(float scale) const {
        const Vector2 c = Centre();
        return {c.x - width * scale * 0.5f, c.y - height * scale * 0.5f, width * scale, height * scale};
    }
};

// Where text sits in its box: 0 left/top, 1 centre, 2 right/bottom.
struct TextPlacement {
    int horizontal = 1;
    int vertical = 1;
    bool wrap = true;
    // Text too big for its box shrinks until it fits, down to this share of its size (and never
    // below 4 pixels): a label never runs out of its box.
    float minimumScale = 0.0f;
};

// What a picture is painted with: rounded boxes with vertical gradients and borders, and glyphs.
// The windowed face draws it; pictures never see the GPU.
class SpriteCanvas {
public:
    virtual ~SpriteCanvas() = default;

    // A rounded box; a border above 0 keeps only an outline that wide.
    virtual void Box(const PixelRect& rect, float radius, const Color& top, const Color& bottom,
                     float border = 0.0f) = 0;
    // Only the upper (or lower) half of a box: arches, domes, horseshoes, smiles.
    virtual void UpperHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f) = 0;
    virtual void LowerHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f) = 0;
    // A glyph-shaped picture centred in the rectangle, as large as fits.
    virtual void Symbol(char32_t codePoint, const PixelRect& rect, const Color& color) = 0;
    // Lays the text out in the box; returns where a caret after the last character would stand.
    virtual Vector2 Text(std::string_view utf8, const PixelRect& rect, float pixelSize, const TextPlacement& placement,
                         const Color& color) = 0;

    void Box(const PixelRect& rect, float radius, const Color& color) { Box(rect, radius, color, color); }
    void Disc(Vector2 centre, float radius, const Color& color) {
        Box({centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, radius, color);
    }
};

// Colour and layout helpers pictures are painted with.
namespace SpriteShading {
inline Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color Shade(const Color& c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}
inline Color Lift(const Color& c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}
inline Color WithAlpha(const Color& c, float a) { return {c.r, c.g, c.b, c.a * a}; }

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.12f, 0.12f, 0.18f, 1.0f};
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

// The square in the middle of a rectangle, and a box inside it in fractions of its side.
inline PixelRect Square(const PixelRect& r) {
    const float s = std::min(r.width, r.height);
    return {r.x + (r.width - s) * 0.5f, r.y + (r.height - s) * 0.5f, s, s};
}
inline PixelRect Part(const PixelRect& square, float x, float y, float w, float h) {
    return {square.x + square.width * x, square.y + square.height * y, square.width * w, square.height * h};
}
}  // namespace SpriteShading
