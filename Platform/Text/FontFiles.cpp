/*
 * Finds installed font files through fontconfig by family, language and a sample of characters.
 * FindFont builds a pattern, takes the best match and accepts it only if DrawsAll confirms the
 * whole sample. The two functions at the end supply the samples, and the result is a file with a
 * face index, or nothing.
 */
#include "Platform/Text/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;

bool DrawsAll(FcPattern* font, std::u32string_view needed) {
    FcCharSet* has = nullptr;
    // The set still belongs to the font's pattern, so it is not destroyed here.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) return false;
    for (const char32_t c : needed) {
        if (!FcCharSetHasChar(has, static_cast<FcChar32>(c))) return false;
    }
    return true;
}

}  // namespace

std::optional<FontFile> FindFont(const char* family, const char* language, std::u32string_view needed) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<FontFile> found;
    {
        // This block releases the patterns and the character set before the configuration is
        // destroyed.
        Pattern wanted(FcPatternCreate());
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
        FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
        // Fontconfig ranks coverage above the family, so a family without these gives way to one with them.
        CharSet characters(FcCharSetCreate());
        for (const char32_t c : needed) FcCharSetAddChar(characters.get(), static_cast<FcChar32>(c));
        FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
        FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result = FcResultNoMatch;
        const Pattern font(FcFontMatch(config, wanted.get(), &result));
        FcChar8* file = nullptr;
        int index = 0;
        // FcFontMatch returns the nearest font even when it lacks some of the characters, hence
        // the second check.
        if (font && DrawsAll(font.get(), needed) &&
            FcPatternGetString(font.get(), FC_FILE, 0, &file) == FcResultMatch) {
            // One file may hold several faces; without an index in the pattern, 0 selects the
            // first.
            FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
            found = FontFile{reinterpret_cast<const char*>(file), index};
        }
    }
    FcConfigDestroy(config);
    return found;
}

// Plain and accented Latin and a Cyrillic letter: a font missing one of the four is refused.
std::optional<FontFile> FindTextFont() { return FindFont("DejaVu Sans", "en", U"Aa\u00E9\u0416"); }

std::optional<FontFile> FindEastAsianFont() {
    // The first and last Hangul syllables, hiragana, katakana and a kanji.
    return FindFont("sans-serif", "ko", U"\uAC00\uD7A3\u3042\u30A2\u6F22");
}
