/*
 * Gathers a frame's 2D quads in memory and hands them to OpenGL in few draw calls. Boxes pass
 * through Quad and letters through Glyph, and both end in AddQuad, which keeps two lists in step:
 * quad q owns vertices 6q to 6q + 5. Init comes first, then Begin before anything is added,
 * because the off-screen test and the cover use the size it stores. End cuts away what the cover
 * hides, groups the rest, copies it in draw order and empties the lists, so OpaqueCover has to be
 * read before End.
 */
#include "Platform/Windowed/CanvasBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Platform/Text/Utf8.h"
#include "Platform/Windowed/GlyphAtlas.h"
#include "Platform/Windowed/ShaderSources.h"

namespace {

Vector4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// From about a sixteenth of a 720p screen up, a plain box pays for a program of its own.
constexpr float kLargeQuadArea = 240.0f * 240.0f;

}  // namespace

CanvasBatch::~CanvasBatch() {
    // Init makes both ids only after every program has built, so after a failed build they are
    // still 0 and nothing is deleted. The GL context must still be current here.
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

bool CanvasBatch::Init(GlyphAtlas& glyphs, std::string& error) {
    atlas = &glyphs;
    using namespace ShaderSources;
    const std::string version = ShaderSources::kVersion;
    const std::string vertex = version + kCanvasVertex;
    // The three programs share one vertex shader, so a single vertex array with one attribute
    // layout serves them all.
    if (!glyphProgram.Build(vertex, version + kCanvasGlyphFragment, error)) return false;
    if (!shapeProgram.Build(vertex, version + kCanvasShapeFragment, error)) return false;
    if (!plainProgram.Build(vertex, version + kCanvasPlainFragment, error)) return false;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    // The pointer call records the buffer bound at that moment, so the buffer is bound first. The
    // indices 0 to 5 have to agree with the inputs of the shared vertex shader.
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 4, offsetof(Vertex, shape));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(4, 2, offsetof(Vertex, uv));
    attribute(5, 1, offsetof(Vertex, border));
    glBindVertexArray(0);
    return true;
}

void CanvasBatch::Begin(glm::ivec2 screenSize) {
    screen = screenSize;
    vertices.clear();
    quads.clear();
    cover = {};
}

void CanvasBatch::End(RenderStats& stats) {
    if (vertices.empty()) return;
    atlas->Upload();
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 drawn over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to a program, so each one is told the screen size while it is in use.
    for (const GlProgram* each : {&glyphProgram, &shapeProgram, &plainProgram}) {
        each->Use();
        GlProgram::Set(each->Uniform("uScreenSize"), Vector2(screen));
    }
    glyphProgram.Use();
    GlProgram::Set(glyphProgram.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas->Texture());
    // Cutting renumbers the quads, so it runs before the grouping, whose draws hold indices into
    // these lists.
    LeaveOutCovered();
    const std::vector<CanvasDraw> draws = GroupIntoDraws(quads);
    drawOrder.clear();
    for (const CanvasDraw& draw : draws) {
        for (const size_t quad : draw.quads) {
            const auto first = vertices.begin() + static_cast<std::ptrdiff_t>(quad * 6);
            drawOrder.insert(drawOrder.end(), first, first + 6);
        }
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawOrder.size() * sizeof(Vertex)), drawOrder.data(),
                 GL_STREAM_DRAW);
    // Counts vertices, not quads: after a draw of three quads the next one starts at 18.
    GLint first = 0;
    for (const CanvasDraw& draw : draws) {
        const auto count = static_cast<GLsizei>(draw.quads.size() * 6);
        ProgramFor(static_cast<Pass>(draw.program)).Use();
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
        stats.drawCalls += 1;
    }
    // Taken after the cutting, so it counts the triangles drawn, not those added.
    stats.triangles += static_cast<long>(vertices.size() / 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    vertices.clear();
    quads.clear();
    cover = {};
}

// Must directly follow the AddQuad of the same box, since the last quad is taken as the cover's
// owner. The interior is clipped to the screen first, so a huge box counts only for its visible
// part. On a tie the earlier box stays, and an empty interior, with area 0, can never replace
// anything.
void CanvasBatch::NoteOpaque(const PixelRect& rect, float radius) {
    PixelBox interior = OpaqueInterior(rect, radius);
    interior.min = glm::max(interior.min, glm::ivec2(0));
    interior.max = glm::min(interior.max, screen);
    if (interior.Area() <= cover.Area()) return;
    cover = interior;
    coverQuad = quads.size() - 1;
}

// Builds new lists beside the old ones, because the corners are read from the old list while
// pieces are added. The cover's own box and everything after it are copied unchanged, as they lie
// on top.
void CanvasBatch::LeaveOutCovered() {
    if (cover.Empty()) return;
    keptVertices.clear();
    keptQuads.clear();
    for (size_t q = 0; q < quads.size(); ++q) {
        const Vertex* corners = &vertices[q * 6];  // a, b, c, a, c, d
        // A flat colour is the same at every corner of every piece; a gradient would be
        // interpolated afresh over each piece, a rounding apart.
        const bool cut = q < coverQuad && quads[q].program == static_cast<int>(Pass::LargePlain) &&
                         corners[0].color == corners[2].color && corners[0].color == corners[5].color;
        if (!cut) {
            keptVertices.insert(keptVertices.end(), corners, corners + 6);
            keptQuads.push_back(quads[q]);
            continue;
        }
        // A box wholly under the cover yields no pieces and so drops out of both lists; one the
        // cover misses comes back whole.
        for (const auto& [min, max] : CutAround(quads[q].min, quads[q].max, cover)) {
            auto at = [&](float x, float y) {
                Vertex v = corners[0];
                v.position = {x, y};
                // Position and local share one scale, so shifting both by the same distance gives
                // a piece the values the whole box had at that pixel.
                v.local = corners[0].local + (v.position - corners[0].position);
                return v;
            };
            const Vertex a = at(min.x, min.y), b = at(max.x, min.y), c = at(max.x, max.y), d = at(min.x, max.y);
            keptVertices.insert(keptVertices.end(), {a, b, c, a, c, d});
            keptQuads.push_back({quads[q].program, min, max});
        }
    }
    vertices.swap(keptVertices);
    quads.swap(keptQuads);
}

// Needs Init first. The 32 by 32 box with round corners goes to the shape program, and the 256 by
// 256 one, 65536 pixels in area and so above kLargeQuadArea, to the plain one. Both are half
// transparent, so neither becomes a cover that would cut the other. The letter quad is built by
// hand to avoid asking the atlas for a glyph.
void CanvasBatch::Prepare(glm::ivec2 screenSize) {
    Begin(screenSize);
    Box({0.0f, 0.0f, 32.0f, 32.0f}, 8.0f, Color{1.0f, 1.0f, 1.0f, 0.5f}, Color{0.5f, 0.5f, 0.5f, 0.5f}, 2.0f);
    Box({0.0f, 0.0f, 256.0f, 256.0f}, 0.0f, Color{0.0f, 0.0f, 0.0f, 0.5f});
    const Vector4 shape(0.0f, 0.0f, 0.0f, 1.0f);
    const Vertex corner{{0.0f, 0.0f}, {}, shape, Vector4(1.0f), Vector2(0.0f), 0.0f};
    Vertex a = corner, b = corner, c = corner, d = corner;
    b.position = {8.0f, 0.0f};
    c.position = {8.0f, 8.0f};
    d.position = {0.0f, 8.0f};
    AddQuad(Pass::Glyphs, a, b, c, d);
    RenderStats stats;
    End(stats);
}

const GlProgram& CanvasBatch::ProgramFor(Pass pass) const {
    switch (pass) {
        case Pass::Glyphs: return glyphProgram;
        case Pass::LargePlain: return plainProgram;
        case Pass::Shapes: break;
    }
    return shapeProgram;
}

// A box that only meets the screen's edge counts as off it, as it would fill no pixel.
bool CanvasBatch::OffScreen(float left, float top, float right, float bottom) const {
    return right <= 0.0f || bottom <= 0.0f || left >= static_cast<float>(screen.x) ||
           top >= static_cast<float>(screen.y);
}

// Corners go round the quad, so a and c are opposite and alone give its bounds. The order a, b, c,
// a, c, d is what LeaveOutCovered relies on when it reads corners 0, 2 and 5.
void CanvasBatch::AddQuad(Pass pass, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
    quads.push_back({static_cast<int>(pass), glm::min(a.position, c.position), glm::max(a.position, c.position)});
}

void CanvasBatch::Box(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border) {
    Quad(rect, radius, top, bottom, border, 0.0f);
}

void CanvasBatch::UpperHalf(const PixelRect& rect, float radius, const Color& color, float border) {
    Quad(rect, radius, color, color, border, 2.0f);
}

void CanvasBatch::LowerHalf(const PixelRect& rect, float radius, const Color& color, float border) {
    Quad(rect, radius, color, color, border, 3.0f);
}

void CanvasBatch::Quad(const PixelRect& rect, float radius, const Color& top, const Color& bottom, float border,
                       float kind) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || (top.a <= 0.0f && bottom.a <= 0.0f)) return;
    const Vector2 half(rect.width * 0.5f, rect.height * 0.5f);
    // A radius beyond half the shorter side is cut back: a 200 by 40 box asked for 30 gets 20,
    // which makes its ends half circles.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // A large square-cornered box without a border has nothing to smooth but its outline.
    const bool plain = kind == 0.0f && r == 0.0f && border <= 0.0f;
    const Pass pass = plain && rect.width * rect.height >= kLargeQuadArea ? Pass::LargePlain : Pass::Shapes;
    // One pixel of margin so the edge's anti-aliasing is not cut off; a plain box has none.
    const float pad = pass == Pass::LargePlain ? 0.0f : 1.0f;
    // Kinds 2 and 3, from UpperHalf and LowerHalf, reach the shader here; they also keep a box
    // from being plain or a cover.
    const Vector4 shape(half.x, half.y, r, kind);
    const Vector2 centre = rect.Centre();
    if (OffScreen(centre.x - half.x - pad, centre.y - half.y - pad, centre.x + half.x + pad, centre.y + half.y + pad)) {
        return;
    }
    // Local coordinates run past the half size by the margin, so the shader can tell the margin
    // from the box. The gradient spans the padded height.
    auto corner = [&](float sx, float sy) {
        const Vector2 local(sx * (half.x + pad), sy * (half.y + pad));
        const float t = (sy + 1.0f) * 0.5f;  // 0 at the top edge, 1 at the bottom
        const Vector4 color = V(top) + (V(bottom) - V(top)) * t;
        return Vertex{centre + local, local, shape, color, Vector2(0.0f), border};
    };
    AddQuad(pass, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    // A border, a half shape or any transparency at either end would let what lies beneath show,
    // so such boxes are not offered as cover.
    if (kind == 0.0f && border <= 0.0f && top.a >= 1.0f && bottom.a >= 1.0f) NoteOpaque(rect, r);
}

// The pen stands on the baseline and is rounded to whole pixels before the bearing is applied.
// With pen (10.4, 20.6), bearing (1, 9) and size (7, 9), the quad runs from (11, 12) to (18, 21).
void CanvasBatch::Glyph(char32_t codePoint, Vector2 pen, int pixelSize, const Color& color) {
    const GlyphAtlas::Glyph& glyph = atlas->Get(codePoint, pixelSize);
    if (!glyph.drawable) return;
    const float x0 = std::round(pen.x) + static_cast<float>(glyph.bearing.x);
    const float y0 = std::round(pen.y) - static_cast<float>(glyph.bearing.y);
    const float x1 = x0 + static_cast<float>(glyph.size.x), y1 = y0 + static_cast<float>(glyph.size.y);
    if (OffScreen(x0, y0, x1, y1)) return;
    const Vector4 shape(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector4 c = V(color);
    const Vertex a{{x0, y0}, {}, shape, c, {glyph.uvMin.x, glyph.uvMin.y}, 0.0f};
    const Vertex b{{x1, y0}, {}, shape, c, {glyph.uvMax.x, glyph.uvMin.y}, 0.0f};
    const Vertex d{{x1, y1}, {}, shape, c, {glyph.uvMax.x, glyph.uvMax.y}, 0.0f};
    const Vertex e{{x0, y1}, {}, shape, c, {glyph.uvMin.x, glyph.uvMax.y}, 0.0f};
    AddQuad(Pass::Glyphs, a, b, d, e);
}

void CanvasBatch::Symbol(char32_t codePoint, const PixelRect& rect, const Color& color) {
    const float side = std::min(rect.width, rect.height);
    if (side <= 1.0f) return;
    // A 40 by 30 box gives a side of 30 and a letter size of 27.
    const int size = std::max(4, static_cast<int>(side * 0.92f));
    const GlyphAtlas::Glyph& glyph = atlas->Get(codePoint, size);
    if (!glyph.drawable) return;
    // Centre the inked box, not the advance box, so symbols sit in the middle of their picture.
    const Vector2 centre = rect.Centre();
    const Vector2 pen(centre.x - static_cast<float>(glyph.bearing.x) - static_cast<float>(glyph.size.x) * 0.5f,
                      centre.y + static_cast<float>(glyph.bearing.y) - static_cast<float>(glyph.size.y) * 0.5f);
    Glyph(codePoint, pen, size, color);
}

TextMeasure& CanvasBatch::Measure() { return *atlas; }

Vector2 CanvasBatch::Text(std::string_view utf8, const PixelRect& rect, float pixelSize, const TextPlacement& placement,
                          const Color& color) {
    // The fit is measured with the same atlas that Draw takes its advances from, so the lines come
    // out as wide as they were fitted.
    const TextFitRule rule{pixelSize, placement.minimumScale, placement.wrap};
    return Draw(FitText(DecodeUtf8(utf8), {rect.width, rect.height}, rule, *atlas), rect, placement, color);
}

Vector2 CanvasBatch::Draw(const FittedText& fitted, const PixelRect& rect, const TextPlacement& placement,
                          const Color& color) {
    const std::u32string& text = fitted.text;
    const std::vector<TextLine>& lines = fitted.lines;
    const LineMetrics& metrics = fitted.metrics;
    const int size = fitted.pixelSize;
    // Three lines of height 20 with ascender 15 and descender 5 make 2 * 20 + 20 = 60; centred in
    // a box 100 high they start 20 below its top, with the first baseline at 35.
    const float blockHeight =
        metrics.lineHeight * static_cast<float>(lines.size() - 1) + metrics.ascender + metrics.descender;
    float top = rect.y;
    if (placement.vertical == 1) top = rect.y + (rect.height - blockHeight) * 0.5f;
    if (placement.vertical == 2) top = rect.y + rect.height - blockHeight;
    Vector2 caret(rect.x, top + metrics.ascender);
    for (size_t l = 0; l < lines.size(); ++l) {
        const TextLine& line = lines[l];
        float x = rect.x;
        if (placement.horizontal == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (placement.horizontal == 2) x = rect.x + rect.width - line.width;
        const float baseline = top + metrics.ascender + metrics.lineHeight * static_cast<float>(l);
        Vector2 pen(x, baseline);
        for (size_t i = line.begin; i < line.end; ++i) {
            // Kerning applies only between neighbours on one line. The pen keeps its fraction,
            // since Glyph rounds a copy, so rounding errors do not add up along the line.
            if (i > line.begin) pen.x += atlas->Kerning(text[i - 1], text[i], size);
            Glyph(text[i], pen, size, color);
            pen.x += atlas->Advance(text[i], size);
        }
        caret = pen;
    }
    // The caret is given by its top, an ascender above the last line's baseline.
    return {caret.x, caret.y - metrics.ascender};
}
