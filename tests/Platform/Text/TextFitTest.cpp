#include <gtest/gtest.h>

#include "Platform/Text/TextFit.h"

namespace {

// Latin letters half an em wide, everything else a whole em; lines 1.2 em apart.
class FixedMeasure final : public TextMeasure {
public:
    float Advance(char32_t c, int size) override { return c < 0x80 ? size * 0.5f : static_cast<float>(size); }
    float Kerning(char32_t, char32_t, int) override { return 0.0f; }
    LineMetrics Metrics(int size) override { return {size * 0.9f, size * 0.3f, size * 1.2f}; }
};

struct FitCase {
    const char* why;
    std::u32string text;
    Vector2 box;
    int size;  // expected
    size_t lines;
    bool fits;
};

TEST(TextFitTest, ShrinksToTheFloorThenWrapsThenCutsShort) {
    // Style size 20: 10 px a letter, lines 24 px apart, floor 12.
    const std::vector<FitCase> cases = {
        {"fits as it is", U"abcdefghij", {100.0f, 24.0f}, 20, 1, true},
        {"a little long: shrinks on one line", U"abcdefghijkl", {100.0f, 24.0f}, 16, 1, true},
        // Eighteen letters need 108 px even at the floor; the box holds two lines only below 15 px.
        {"too long for one line at the floor: wraps", U"abcdef ghijkl mnop", {100.0f, 30.0f}, 14, 2, true},
        {"too long for anything: cut short at the floor", U"abcdefghijklmnopqrstuvwxyz", {100.0f, 20.0f}, 12, 1,
         false},
        // Room for two lines at full size: a paragraph wraps first, at full size.
        {"a paragraph wraps before shrinking", U"abcd efgh ijkl", {100.0f, 50.0f}, 20, 2, true},
    };
    FixedMeasure measure;
    for (const FitCase& c : cases) {
        const FittedText fitted = FitText(c.text, c.box, {20.0f, 0.6f, true}, measure);
        EXPECT_EQ(fitted.pixelSize, c.size) << c.why;
        EXPECT_EQ(fitted.lines.size(), c.lines) << c.why;
        EXPECT_EQ(fitted.fits, c.fits) << c.why;
        EXPECT_LE(fitted.extent.x, c.box.x + 0.5f) << c.why << ": what is drawn stays in its box";
        EXPECT_GE(fitted.pixelSize, 12) << c.why << ": never below 60 % of the style";
    }
}

TEST(TextFitTest, ACutShortTextEndsInAnEllipsisAndKeepsAsMuchAsFits) {
    FixedMeasure measure;
    const FittedText fitted = FitText(U"abcdefghijklmnopqrstuvwxyz", {100.0f, 20.0f}, {20.0f, 0.6f, false}, measure);
    // At the floor a letter is 6 px and the ellipsis 12: fourteen letters and it fill 96 of 100 px.
    EXPECT_EQ(fitted.text, U"abcdefghijklmn…");
    EXPECT_FALSE(fitted.fits);
}

}  // namespace
