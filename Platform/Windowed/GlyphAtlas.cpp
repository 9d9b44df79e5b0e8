#include "Platform/Windowed/GlyphAtlas.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>

#include <cstring>
#include "Platform/Windowed/FontFiles.h"

struct GlyphAtlas::Fonts {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    int sizedAt[2] = {0, 0};

    ~Fonts() {
        for (FT_Face face : faces) {
            if (face) FT_Done_Face(face);
        }
        if (library) FT_Done_FreeType(library);
    }
    FT_Face Sized(int which, int pixelSize) {
        FT_Face face = faces[which];
        if (face && sizedAt[which] != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
            sizedAt[which] = pixelSize;
        }
        return face;
    }
    // The font that has the character, and its glyph index there.
    std::pair<int, FT_UInt> Find(char32_t codePoint) const {
        for (int which = 0; which < 2; ++which) {
            if (!faces[which]) continue;
            if (const FT_UInt index = FT_Get_Char_Index(faces[which], codePoint)) return {which, index};
        }
        return {0, 0};
    }
};

GlyphAtlas::GlyphAtlas() : fonts(std::make_unique<Fonts>()) {}

GlyphAtlas::~GlyphAtlas() {
    if (texture) glDeleteTextures(1, &texture);
}

bool GlyphAtlas::Init(std::string& error) {
    if (FT_Init_FreeType(&fonts->library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    const std::optional<FontFile> text = FindTextFont();
    if (!text) {
        error = "no font for text is installed (install fonts-dejavu-core)";
        return false;
    }
    if (FT_New_Face(fonts->library, text->path.c_str(), text->faceIndex, &fonts->faces[0]) != 0) {
        error = "cannot load the font " + text->path;
        return false;
    }
    // Without it, Korean, Japanese and Chinese show as boxes; everything else still works.
    const std::optional<FontFile> eastAsian = FindEastAsianFont();
    if (!eastAsian ||
        FT_New_Face(fonts->library, eastAsian->path.c_str(), eastAsian->faceIndex, &fonts->faces[1]) != 0) {
        fonts->faces[1] = nullptr;
    }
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
    const uint64_t key = (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    Glyph glyph;
    const auto [which, index] = fonts->Find(codePoint);
    FT_Face face = fonts->Sized(which, pixelSize);
    if (face && FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        glyph.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
        glyph.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
        glm::ivec2 at{0};
        if (glyph.size.x > 0 && glyph.size.y > 0) {
            if (Place(glyph.size, at)) {
                for (int row = 0; row < glyph.size.y; ++row) {
                    std::memcpy(&pixels[static_cast<size_t>(at.y + row) * kSize + static_cast<size_t>(at.x)],
                                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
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
                static const Glyph kMissing{};
                return kMissing;
            }
        }
    }
    return glyphs.emplace(key, glyph).first->second;
}

float GlyphAtlas::Advance(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    const uint64_t key = (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second.advance;
    if (const auto it = advances.find(key); it != advances.end()) return it->second;
    const auto [which, index] = fonts->Find(codePoint);
    FT_Face face = fonts->Sized(which, pixelSize);
    float advance = 0.0f;
    if (face && FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) == 0) {
        advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    advances.emplace(key, advance);
    return advance;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right, int pixelSize) {
    const auto [whichLeft, indexLeft] = fonts->Find(left);
    const auto [whichRight, indexRight] = fonts->Find(right);
    if (whichLeft != whichRight) return 0.0f;
    FT_Face face = fonts->Sized(whichLeft, std::clamp(pixelSize, 4, 400));
    if (!face || !FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector delta{0, 0};
    FT_Get_Kerning(face, indexLeft, indexRight, FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

GlyphAtlas::Metrics GlyphAtlas::LineMetrics(int pixelSize) {
    FT_Face face = fonts->Sized(0, std::clamp(pixelSize, 4, 400));
    Metrics metrics;
    if (!face) return metrics;
    metrics.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    metrics.descender = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    metrics.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    return metrics;
}

void GlyphAtlas::Upload() {
    if (dirtyBottom <= dirtyTop) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop, kSize, dirtyBottom - dirtyTop, GL_RED, GL_UNSIGNED_BYTE,
                    &pixels[static_cast<size_t>(dirtyTop) * kSize]);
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
    dirtyTop = 0;
    dirtyBottom = kSize;
    full = false;
}
