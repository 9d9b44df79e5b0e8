#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One laid-out line: a range of code points and its width in pixels (trailing spaces left out).
struct TextLine {
    size_t begin, end;
    float width;
};

// The pen advance of `c` after `previous` (0 at the start of a line), kerning included.
using MeasureGlyph = std::function<float(char32_t previous, char32_t c)>;

// Breaks `text` into lines at "\n" and, when `wrap`, wherever the next character would pass
// `maxWidth`: at the last space, or between two letters of a script written without spaces (kana,
// kanji) as Japanese rules allow: never before closing punctuation, small kana or the long-vowel
// mark, never after an opening bracket, never between a number and its counter, and not inside a
// katakana word. A word longer than the line is cut where it overflows.
std::vector<TextLine> WrapText(const std::u32string& text, float maxWidth, bool wrap, const MeasureGlyph& measure);

// Whether a line may end between `previous` and `c` in text written without spaces.
bool MayBreakBetween(char32_t previous, char32_t c);
