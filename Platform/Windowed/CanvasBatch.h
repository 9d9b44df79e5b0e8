#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Windowed/GlProgram.h"
#include "Platform/Windowed/RenderStats.h"

class GlyphAtlas;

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
    float minimumScale = 0.55f;  // text too big for its box shrinks down to this share of its size
};

// Everything 2D, drawn in order with one program: rounded rectangles with vertical gradients and
// borders, circles, and glyphs from the atlas. A whole canvas is one draw unless the atlas changes.
class CanvasBatch {
public:
    CanvasBatch() = default;
    ~CanvasBatch();
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;

    bool Init(GlyphAtlas& atlas, std::string& error);
    void Begin(glm::ivec2 screenSize);
    // Draws everything added since Begin.
    void End(RenderStats& stats);

    // A rounded box; a border above 0 keeps only an outline that wide.
    void Box(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border = 0.0f);
    // Only the upper (or lower) half of a box: arches, domes, horseshoes, smiles.
    void UpperHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f);
    void LowerHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f);
    void Box(const PixelRect& rect, float radius, const Color& color) { Box(rect, radius, color, color); }
    void Disc(Vector2 centre, float radius, const Color& color) {
        Box({centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, radius, color);
    }
    // A glyph-shaped picture centred in the rectangle, as large as fits.
    void Symbol(char32_t codePoint, const PixelRect& rect, const Color& color);
    // Lays the text out in the box; returns where a caret after the last character would stand.
    Vector2 Text(std::string_view utf8, const PixelRect& rect, float pixelSize, const TextPlacement& placement,
                 const Color& color);

    int QuadCount() const { return static_cast<int>(vertices.size() / 6); }

private:
    struct Vertex {
        Vector2 position;
        Vector2 local;
        Vector4 shape;  // half width, half height, radius, kind (0 box, 1 glyph)
        Vector4 color;
        Vector2 uv;
        float border;
    };
    struct Line {
        size_t begin, end;  // code point range
        float width;
    };
    void Glyph(char32_t codePoint, Vector2 pen, int pixelSize, const Color& color);
    // A glyph's ink stretched to fill the box.
    void GlyphInBox(char32_t codePoint, const PixelRect& box, const Color& color);
    // A Hangul syllable neither font has, set from its letters (jamo), which the fallback font has.
    bool NeedsComposing(char32_t codePoint) const;
    void ComposedHangul(char32_t syllable, Vector2 pen, int pixelSize, const Color& color);
    float AdvanceOf(char32_t codePoint, int pixelSize) const;
    void Quad(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border, float kind);
    std::vector<Line> Wrap(const std::u32string& text, int pixelSize, float maxWidth, bool wrap);

    GlyphAtlas* atlas = nullptr;
    GlProgram program;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    glm::ivec2 screen{0};
    std::vector<Vertex> vertices;
};

std::u32string DecodeUtf8(std::string_view utf8);
