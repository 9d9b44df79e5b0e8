#pragma once
#include <optional>
#include <string>
#include <string_view>

// A font file as fontconfig knows it: the path and the face inside it (collections hold several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
};

// The file fontconfig picks for `family` in `language` that draws every character of `needed`;
// nothing when no installed font does.
std::optional<FontFile> FindFont(const char* family, const char* language, std::u32string_view needed);

// The text font (DejaVu Sans where installed) and the one for Korean, Japanese and Chinese, which
// must hold every Hangul syllable as well as kana and kanji.
std::optional<FontFile> FindTextFont();
std::optional<FontFile> FindEastAsianFont();
