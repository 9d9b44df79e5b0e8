/*
 * Rasterises glyphs on first request, packs them into a CPU copy of one texture and remembers them
 * by code point and pixel size. BeginFrame may empty the atlas, so it belongs before the frame's
 * first Get; Upload must come after the last Get and before drawing, since new glyphs exist only
 * in the CPU copy until then. A full atlas is not emptied at once, which keeps texture coordinates
 * already handed out this frame valid.
 */
#include "Platform/Windowed/GlyphAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

#include <cstring>


GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
    if (texture) glDeleteTextures(1, &texture);
}

bool GlyphAtlas::Init(std::string& error) {
    if (!fonts.Load(error)) return false;
    pixels.assign(static_cast<size_t>(kSize) * kSize, 0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // Glyphs are drawn texel for pixel at whole-pixel positions, so each pixel samples a texel's
    // centre: the nearest texel is what filtering would give, for one read instead of four.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Fills shelves left to right, each as tall as its tallest glyph, with one empty texel between
// neighbours and at the edges. With the pen at x 2040, a glyph 10 wide would need 2051 of 2048
// texels, so it opens a new shelf.
bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
    if (size.x + 2 > kSize || size.y + 2 > kSize) return false;
    if (shelf.x + size.x + 1 > kSize) {
        shelf = {1, shelf.y + shelfHeight + 1};
        shelfHeight = 0;
    }
    if (shelf.y + size.y + 1 > kSize) return false;
    at = shelf;
    shelf.x += size.x + 1;
    shelfHeight = std::max(shelfHeight, size.y);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    // The clamp to 400 keeps the size within the low 16 bits, so different pairs of code point and
    // size never share a key.
    const uint64_t key = (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    Glyph glyph;
    if (const std::optional<FontFaces::Bitmap> bitmap = fonts.Render(codePoint, pixelSize)) {
        glyph.advance = bitmap->advance;
        glyph.size = {bitmap->width, bitmap->rows};
        glyph.bearing = {bitmap->left, bitmap->top};
        glm::ivec2 at{0};
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            if (Place(glyph.size, at)) {
                for (int row = 0; row < glyph.size.y; ++row) {
                    std::memcpy(&pixels[static_cast<size_t>(at.y + row) * kSize + static_cast<size_t>(at.x)],
                                bitmap->pixels + static_cast<ptrdiff_t>(row) * bitmap->pitch,
                                static_cast<size_t>(glyph.size.x));
                }
                dirtyTop = std::min(dirtyTop, at.y);
                dirtyBottom = std::max(dirtyBottom, at.y + glyph.size.y);
                glyph.uvMin = Vector2(at) / static_cast<float>(kSize);
                glyph.uvMax = Vector2(at + glyph.size) / static_cast<float>(kSize);
                glyph.drawable = true;
            } else {
                // Full: skip drawing it now; the atlas starts over next frame.
                full = true;
                // Left out of the map, so the glyph is tried again once the atlas has been
                // emptied.
                static const Glyph kMissing{};
                return kMissing;
            }
        }
    }
    // Blank glyphs and failed renders are stored too, which spares rendering them again on each
    // call.
    return glyphs.emplace(key, glyph).first->second;
}

float GlyphAtlas::Advance(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    const uint64_t key = (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second.advance;
    return fonts.Advance(codePoint, pixelSize);
}

float GlyphAtlas::Kerning(char32_t left, char32_t right, int pixelSize) {
    return fonts.Kerning(left, right, pixelSize);
}

LineMetrics GlyphAtlas::Metrics(int pixelSize) { return fonts.Metrics(pixelSize); }

void GlyphAtlas::Upload() {
    // The range is in whole rows, bottom excluded: a glyph 12 tall placed at y 1 sends rows 1 to
    // 12.
    if (dirtyBottom <= dirtyTop) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop, kSize, dirtyBottom - dirtyTop, GL_RED, GL_UNSIGNED_BYTE,
                    &pixels[static_cast<size_t>(dirtyTop) * kSize]);
    // An inverted range means nothing is waiting, and lets the next glyph's min and max set both
    // ends.
    dirtyTop = kSize;
    dirtyBottom = 0;
}

void GlyphAtlas::BeginFrame() {
    if (full) Clear();
}

void GlyphAtlas::Clear() {
    glyphs.clear();
    std::fill(pixels.begin(), pixels.end(), 0);
    shelf = {1, 1};
    shelfHeight = 0;
    // Marks all rows as changed, so the next Upload also wipes the old glyphs from the texture.
    dirtyTop = 0;
    dirtyBottom = kSize;
    full = false;
}
