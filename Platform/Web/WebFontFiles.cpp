// The fonts of a page: the two it ships in its data, at fixed paths. A browser has no fontconfig.
#include "Platform/Text/FontFiles.h"

#include <array>
#include <string_view>
#include <sys/stat.h>

namespace {

struct ShippedFont {
    std::string_view family;
    const char* path;
};

// The Noto Sans CJK subset holds what the term tables and the name rules use and what a player may
// type (Latin, Cyrillic, Hangul syllables, kana and the common kanji); scripts/web-fonts makes it.
constexpr std::array kShippedFonts{
    ShippedFont{"DejaVu Sans", "/fonts/DejaVuSans.ttf"},
    ShippedFont{"sans-serif", "/fonts/NotoSansCJK-subset.otf"},
};

bool Exists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0;
}

}  // namespace

std::optional<FontFile> FindFont(const char* family, const char*, std::u32string_view) {
    for (const ShippedFont& font : kShippedFonts) {
        if (font.family == family && Exists(font.path)) return FontFile{font.path, 0};
    }
    return std::nullopt;
}

std::optional<FontFile> FindTextFont() { return FindFont("DejaVu Sans", "en", U"Aa"); }

std::optional<FontFile> FindEastAsianFont() { return FindFont("sans-serif", "ko", U"\uAC00"); }
