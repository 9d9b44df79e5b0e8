#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include "Platform/Text/FontFiles.h"

namespace {

// Every one of the 11,172 Hangul syllables must come from the font itself: nothing builds them
// from letters any more.
TEST(FontFilesTest, TheEastAsianFontDrawsAllOfHangulKanaAndCommonKanji) {
    const std::optional<FontFile> font = FindEastAsianFont();
    ASSERT_TRUE(font.has_value()) << "no font with Hangul, kana and kanji (scripts/setup installs fonts-noto-cjk)";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, font->path.c_str(), font->faceIndex, &face), 0) << font->path;
    int missing = 0;
    auto count = [&](char32_t first, char32_t last) {
        for (char32_t c = first; c <= last; ++c) missing += FT_Get_Char_Index(face, c) == 0 ? 1 : 0;
    };
    count(0xAC00, 0xD7A3);  // Hangul syllables
    count(0x3041, 0x3096);  // hiragana
    count(0x30A1, 0x30FA);  // katakana
    for (const char32_t kanji : U"日本語漢字学校東京韓国中文") {
        if (kanji) missing += FT_Get_Char_Index(face, kanji) == 0 ? 1 : 0;
    }
    EXPECT_EQ(missing, 0) << font->path;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(FontFilesTest, TheTextFontIsFoundAndNoFontIsInventedForCharactersNoneHas) {
    EXPECT_TRUE(FindTextFont().has_value());
    // Private-use code points: no installed font should claim them.
    EXPECT_FALSE(FindFont("sans-serif", "en", U"\U0010FFFD\U0010FFFC").has_value());
}

}  // namespace
