/*
 * Measures and draws single characters with up to two FreeType faces, the text font at 0 and the
 * East Asian one at 1. Load comes first, since Advance remembers whatever it finds. Character
 * requests go through Find to choose a face and through Sized to set its pixel size, then read the
 * result from that face. Both faces keep their size and last loaded glyph between calls, so the
 * calls share that state.
 */
#include "Platform/Text/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <utility>

#include "Platform/Text/FontFiles.h"

struct FontFaces::Faces {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    int sizedAt[2] = {0, 0};

    // The faces go before the library, because FT_Done_FreeType also destroys the faces still open
    // in it.
    ~Faces() {
        for (FT_Face face : faces) {
            if (face) FT_Done_Face(face);
        }
        if (library) FT_Done_FreeType(library);
    }
    // Remembers the size last set on each face, so repeated calls at one size skip FreeType's
    // resizing. Gives null when that face is not loaded.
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
        // Index 0 is FreeType's missing glyph, so it counts as not found and the next face is
        // tried. A character that both fonts have comes from the text font.
        for (int which = 0; which < 2; ++which) {
            if (!faces[which]) continue;
            if (const FT_UInt index = FT_Get_Char_Index(faces[which], codePoint)) return {which, index};
        }
        return {0, 0};
    }
};

namespace {
int Clamped(int pixelSize) { return std::clamp(pixelSize, FontFaces::kSmallest, FontFaces::kLargest); }
}  // namespace

FontFaces::FontFaces() : faces(std::make_unique<Faces>()) {}
FontFaces::~FontFaces() = default;

bool FontFaces::Loaded() const { return faces->faces[0] != nullptr; }

bool FontFaces::Load(std::string& error) {
    if (Loaded()) return true;
    // The library outlives a failed attempt, so calling Load again goes straight to the font
    // search.
    if (!faces->library && FT_Init_FreeType(&faces->library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    const std::optional<FontFile> text = FindTextFont();
    if (!text) {
        error = "no font for text is installed (install fonts-dejavu-core)";
        return false;
    }
    if (FT_New_Face(faces->library, text->path.c_str(), text->faceIndex, &faces->faces[0]) != 0) {
        faces->faces[0] = nullptr;
        error = "cannot load the font " + text->path;
        return false;
    }
    // Without it, Korean, Japanese and Chinese show as boxes; everything else still works.
    const std::optional<FontFile> eastAsian = FindEastAsianFont();
    if (!eastAsian ||
        FT_New_Face(faces->library, eastAsian->path.c_str(), eastAsian->faceIndex, &faces->faces[1]) != 0) {
        faces->faces[1] = nullptr;
    }
    return true;
}

float FontFaces::Advance(char32_t codePoint, int pixelSize) {
    pixelSize = Clamped(pixelSize);
    // The size fits in the low 16 bits because it was clamped to at most 400. For 'A' (65) at 16
    // pixels the key is 65 * 65536 + 16 = 4259856.
    const uint64_t key = (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (const auto it = advances.find(key); it != advances.end()) return it->second;
    const auto [which, index] = faces->Find(codePoint);
    FT_Face face = faces->Sized(which, pixelSize);
    float advance = 0.0f;
    if (face && FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) == 0) {
        // FreeType counts in 64ths of a pixel here: 608 would be 9.5 pixels.
        advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
    advances.emplace(key, advance);
    return advance;
}

float FontFaces::Kerning(char32_t left, char32_t right, int pixelSize) {
    const auto [whichLeft, indexLeft] = faces->Find(left);
    const auto [whichRight, indexRight] = faces->Find(right);
    // A kerning pair is looked up by two glyph indices of one face, so characters from different
    // fonts get none.
    if (whichLeft != whichRight) return 0.0f;
    FT_Face face = faces->Sized(whichLeft, Clamped(pixelSize));
    if (!face || !FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector delta{0, 0};
    FT_Get_Kerning(face, indexLeft, indexRight, FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

LineMetrics FontFaces::Metrics(int pixelSize) {
    FT_Face face = faces->Sized(0, Clamped(pixelSize));
    LineMetrics metrics;
    if (!face) return metrics;
    metrics.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    // FreeType's descender is negative below the baseline; the sign is turned to give a depth, so
    // -256 becomes 4 pixels.
    metrics.descender = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    metrics.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    return metrics;
}

std::optional<FontFaces::Bitmap> FontFaces::Render(char32_t codePoint, int pixelSize) {
    const auto [which, index] = faces->Find(codePoint);
    FT_Face face = faces->Sized(which, Clamped(pixelSize));
    // The load target is the same as in Advance, so text is drawn with the advances it was
    // measured with.
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return std::nullopt;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The pixels stay in FreeType's own buffer; an Advance not yet in the cache also loads a glyph
    // and ends their validity.
    return Bitmap{bitmap.buffer,
                  static_cast<int>(bitmap.width),
                  static_cast<int>(bitmap.rows),
                  bitmap.pitch,
                  face->glyph->bitmap_left,
                  face->glyph->bitmap_top,
                  static_cast<float>(face->glyph->advance.x) / 64.0f};
}
