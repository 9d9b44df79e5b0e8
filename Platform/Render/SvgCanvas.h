#pragma once
#include <string>

#include "Platform/Render/SpriteCanvas.h"

// Paints a picture as an SVG document instead of pixels: the same rounded boxes and gradients the
// windowed canvas draws, so a look can be kept at any size (a desktop's scalable icon). Glyphs
// become text in DejaVu Sans, as near as a viewer's fonts allow.
class SvgCanvas final : public SpriteCanvas {
public:
    // The document's own size, in the pixels the painter is given.
    SvgCanvas(float width, float height);

    using SpriteCanvas::Box;
    void Box(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border = 0.0f) override;
    void UpperHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f) override;
    void LowerHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f) override;
    void Symbol(char32_t codePoint, const PixelRect& rect, const Color& color) override;
    Vector2 Text(std::string_view utf8, const PixelRect& rect, float pixelSize, const TextPlacement& placement,
                 const Color& color) override;

    // The whole document, ending the elements painted so far.
    std::string Document() const;

private:
    // A colour or a gradient's reference, and how opaque it is.
    struct Paint {
        std::string colour;
        float opacity = 1.0f;
    };
    // A rounded box's element, filled or outlined, clipped to `clip` when it is not empty.
    void AddBox(const PixelRect& rect, float radius, const Paint& paint, float border, const std::string& clip);
    std::string Gradient(const PixelRect& rect, const Color& top, const Color& bottom);
    std::string HalfClip(const PixelRect& rect, bool upper);
    std::string NewId(char kind);
    void AddText(std::string_view utf8, Vector2 anchor, float pixelSize, const char* align, const Color& color);

    float width;
    float height;
    std::string definitions;
    std::string body;
    int nextId = 0;
};
