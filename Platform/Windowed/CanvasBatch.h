#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/SpriteCanvas.h"
#include "Platform/Windowed/CanvasCover.h"
#include "Platform/Windowed/CanvasDrawOrder.h"
#include "Platform/Windowed/GlProgram.h"
#include "Platform/Windowed/RenderStats.h"
#include "Platform/Text/TextFit.h"

class GlyphAtlas;

// Everything 2D, drawn in order: rounded rectangles with vertical gradients and borders, circles,
// and glyphs from the atlas. Shapes and letters have a program each, so a pixel pays only for the
// one it needs; quads are grouped into as few draws as their overlaps allow. A plain box that covers
// much of the screen gets a cheaper program of its own, and what lies wholly off the screen is not
// drawn at all. Under the largest opaque box, flat plain boxes drawn before it (a screen's dim) are
// left out, and so can the world be (OpaqueCover).
class CanvasBatch final : public SpriteCanvas {
public:
    CanvasBatch() = default;
    ~CanvasBatch();
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;

    bool Init(GlyphAtlas& atlas, std::string& error);
    void Begin(glm::ivec2 screenSize);
    // Draws everything added since Begin.
    void End(RenderStats& stats);
    // Draws one quad of each program into the back buffer, which the first frame clears: the
    // driver compiles them here, not during a frame of play. Adds nothing to the glyph atlas.
    void Prepare(glm::ivec2 screenSize);

    using SpriteCanvas::Box;
    void Box(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border = 0.0f) override;
    void UpperHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f) override;
    void LowerHalf(const PixelRect& rect, float radius, const Color& color, float border = 0.0f) override;
    void Symbol(char32_t codePoint, const PixelRect& rect, const Color& color) override;
    Vector2 Text(std::string_view utf8, const PixelRect& rect, float pixelSize, const TextPlacement& placement,
                 const Color& color) override;
    // Draws text already fitted to its box; returns where a caret after the last character would stand.
    Vector2 Draw(const FittedText& fitted, const PixelRect& rect, const TextPlacement& placement, const Color& color);

    // The fonts' metrics, for laying out what is drawn with them.
    TextMeasure& Measure();

    int QuadCount() const { return static_cast<int>(vertices.size() / 6); }
    // The largest area that a box added since Begin paints opaque: what is drawn under it before
    // it is never seen.
    const PixelBox& OpaqueCover() const { return cover; }

private:
    // Which program draws a quad.
    enum class Pass { Shapes, Glyphs, LargePlain };
    struct Vertex {
        Vector2 position;
        Vector2 local;
        Vector4 shape;  // half width, half height, radius, kind (0 box, 1 glyph)
        Vector4 color;
        Vector2 uv;
        float border;
    };
    void Glyph(char32_t codePoint, Vector2 pen, int pixelSize, const Color& color);
    void Quad(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border, float kind);
    bool OffScreen(float left, float top, float right, float bottom) const;
    void AddQuad(Pass pass, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    const GlProgram& ProgramFor(Pass pass) const;
    void NoteOpaque(const PixelRect& rect, float radius);
    // Cuts the cover out of the flat plain boxes that are drawn before the box it belongs to.
    void LeaveOutCovered();

    GlyphAtlas* atlas = nullptr;
    GlProgram glyphProgram;
    GlProgram shapeProgram;
    GlProgram plainProgram;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    glm::ivec2 screen{0};
    std::vector<Vertex> vertices;  // six a quad
    std::vector<CanvasQuad> quads;
    std::vector<Vertex> drawOrder;
    PixelBox cover;
    size_t coverQuad = 0;  // the index of the box that paints it
    std::vector<Vertex> keptVertices;
    std::vector<CanvasQuad> keptQuads;
};
