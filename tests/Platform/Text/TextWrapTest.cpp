#include <gtest/gtest.h>

#include "Platform/Text/TextWrap.h"

namespace {

// Every character ten pixels wide, so a line of width 45 holds four.
std::vector<std::u32string> Lines(const std::u32string& text, float width = 45.0f) {
    std::vector<std::u32string> lines;
    for (const TextLine& line : WrapText(text, width, true, [](char32_t, char32_t) { return 10.0f; })) {
        lines.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return lines;
}

TEST(TextWrapTest, KoreanBreaksBetweenWordsKanaAndKanjiBetweenLetters) {
    const std::vector<std::pair<std::u32string, std::vector<std::u32string>>> cases = {
        {U"ab cd ef", {U"ab", U"cd", U"ef"}},
        // Korean is written with spaces between words: never inside a word that fits a line.
        {U"점수 달성하기 완료", {U"점수", U"달성하기", U"완료"}},
        {U"가 나다라", {U"가", U"나다라"}},
        // Japanese has no spaces: letters may part where its rules allow.
        {U"スコアを達成する", {U"スコアを", U"達成する"}},
        // A word longer than the line is cut where it overflows, in any script.
        {U"abcdefg", {U"abcd", U"efg"}},
        {U"달성하기완료", {U"달성하기", U"완료"}},
        {U"ab\ncd", {U"ab", U"cd"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Lines(text), expected);
}

TEST(TextWrapTest, JapaneseNeverStartsALineWithClosingMarksNorSplitsKatakanaWordsOrCounters) {
    const std::vector<std::pair<std::u32string, std::vector<std::u32string>>> cases = {
        // A question mark or a small kana leans on the letter before it.
        {U"消去しますか？", {U"消去し", U"ます", U"か？"}},
        {U"あいっう", {U"あ", U"いっ", U"う"}},
        // A katakana word moves to the next line whole.
        {U"赤いリングを", {U"赤い", U"リング", U"を"}},
        // A number stays with its counter.
        {U"リング10個", {U"リング", U"10個"}},
        // An opening bracket goes with what it opens.
        {U"あい「う」", {U"あい", U"「う」"}},
    };
    for (const auto& [text, expected] : cases) {
        const float width = text == U"リング10個" || text == U"あい「う」" ? 45.0f : text == U"あいっう" ? 25.0f : 35.0f;
        EXPECT_EQ(Lines(text, width), expected);
    }
}

TEST(TextWrapTest, ALastWordIsNotLeftAloneWhenTheWordBeforeItFitsBeside) {
    const std::vector<std::pair<std::u32string, std::vector<std::u32string>>> cases = {
        {U"aa bb c", {U"aa", U"bb c"}},
        // Nothing to bring down from a line of one word, nor when the two would not fit.
        {U"aaaaa b", {U"aaaaa", U"b"}},
        {U"aa bbb cc", {U"aa", U"bbb", U"cc"}},
        // A line ended by a line break is the writer's own.
        {U"aa bb\nc", {U"aa bb", U"c"}},
        // Without spaces, a last letter alone takes the one before it along.
        {U"をもらもらう", {U"をもらも", U"らう"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Lines(text, 55.0f), expected) << std::string(text.begin(), text.end());
}

TEST(TextWrapTest, TrailingSpacesDoNotCountForTheLinesWidth) {
    const std::vector<TextLine> lines = WrapText(U"ab  ", 100.0f, true, [](char32_t, char32_t) { return 10.0f; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].end, 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 20.0f);
}

}  // namespace
