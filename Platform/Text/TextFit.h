#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Text/TextMeasure.h"
#include "Platform/Text/TextWrap.h"

// How a label may give way when its text is too long for its box.
struct TextFitRule {
    float pixelSize = 16.0f;  // the style's size
    // It shrinks no further than this share of the style's size: below it, text stops being read.
    float minimumScale = 0.6f;
    bool wrap = true;  // may break into lines
};

// A text laid out in its box: what is drawn (the text, or its abbreviation), in which lines, at
// which size, and whether the whole text fits at that size.
struct FittedText {
    std::u32string text;
    std::vector<TextLine> lines;
    int pixelSize = 0;
    LineMetrics metrics;
    Vector2 extent{0.0f};  // the widest line and the block's height
    bool fits = false;
};

// Fits `text` into a box of `box` pixels. A box with room for two lines at full size is a
// paragraph: it wraps first, then shrinks. A one-line box shrinks first (to the floor), then wraps
// if the box holds the lines. Whatever still does not fit is cut short with an ellipsis at the
// smallest size and reported as not fitting.
FittedText FitText(const std::u32string& text, Vector2 box, const TextFitRule& rule, TextMeasure& measure);

// The smallest size allowed for a style's size.
int FloorSize(const TextFitRule& rule);
