/*
 * Finds the largest whole pixel size at which a text fits its box, and cuts the text with an
 * ellipsis when even the smallest size is too big. Each probe is a complete layout by Lay, which
 * wraps through WrapText and compares the extent with the box. LargestFitting searches over sizes,
 * Abbreviated over lengths, and Result lays the chosen text out once more to build the answer.
 */
#include "Platform/Text/TextFit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char32_t kEllipsis = U'…';

struct Attempt {
    std::vector<TextLine> lines;
    LineMetrics metrics;
    Vector2 extent{0.0f};
    bool fits = false;
};

Attempt Lay(const std::u32string& text, Vector2 box, int size, bool wrap, TextMeasure& measure) {
    Attempt attempt;
    attempt.metrics = measure.Metrics(size);
    attempt.lines = WrapText(text, box.x, wrap, [&measure, size](char32_t previous, char32_t c) {
        // At the start of a line `previous` is 0, so no kerning is asked for there.
        return measure.Advance(c, size) + (previous ? measure.Kerning(previous, c, size) : 0.0f);
    });
    for (const TextLine& line : attempt.lines) attempt.extent.x = std::max(attempt.extent.x, line.width);
    // WrapText returns one line even for empty text, so the height is at least one line.
    const float count = static_cast<float>(attempt.lines.size());
    attempt.extent.y = attempt.metrics.lineHeight * count;
    // The last line's descent may reach into the box's padding: glyphs sit on the baseline.
    attempt.fits = attempt.extent.x <= box.x + 0.5f && attempt.extent.y <= box.y + attempt.metrics.descender + 0.5f;
    return attempt;
}

// The largest size in [smallest, largest] at which the text fits, or 0. Fitting only gets easier
// as the size falls, so halving the range finds it in a few layouts.
int LargestFitting(const std::u32string& text, Vector2 box, int smallest, int largest, bool wrap,
                   TextMeasure& measure) {
    if (!Lay(text, box, smallest, wrap, measure).fits) return 0;
    int low = smallest;  // fits
    // This size is never laid out, because middle stays strictly below high. With sizes 10 to 16
    // where 14 is the largest that fits, the probes are 13 (fits), 15 (does not) and 14 (fits).
    int high = largest + 1;  // does not, or beyond the range
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (Lay(text, box, middle, wrap, measure).fits) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

FittedText Result(std::u32string text, Vector2 box, int size, bool wrap, bool fits, TextMeasure& measure) {
    Attempt attempt = Lay(text, box, size, wrap, measure);
    // The lines hold indices, not pointers, so they stay valid for the moved text.
    return FittedText{std::move(text), std::move(attempt.lines), size, attempt.metrics, attempt.extent, fits};
}

// The longest start of the text that fits with an ellipsis after it.
std::u32string Abbreviated(const std::u32string& text, Vector2 box, int size, bool wrap, TextMeasure& measure) {
    const auto shortened = [&text](size_t keep) {
        // Trailing spaces and line breaks go first; a line break left there would put the ellipsis
        // on a line of its own.
        std::u32string cut = text.substr(0, keep);
        while (!cut.empty() && (cut.back() == U' ' || cut.back() == U'\n')) cut.pop_back();
        return cut + kEllipsis;
    };
    // Keeping 0 characters is assumed, not tested: a box too small for anything still gets the
    // bare ellipsis.
    size_t low = 0;
    size_t high = text.size();
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        if (Lay(shortened(middle), box, size, wrap, measure).fits) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return shortened(low);
}

}  // namespace

int FloorSize(const TextFitRule& rule) {
    const float scale = std::clamp(rule.minimumScale, 0.0f, 1.0f);
    // A 16 pixel style at scale 0.6 gives 9.6, rounded to 10; at 5 pixels the 3 is raised to 4.
    return std::max(4, static_cast<int>(std::lround(rule.pixelSize * scale)));
}

FittedText FitText(const std::u32string& text, Vector2 box, const TextFitRule& rule, TextMeasure& measure) {
    const int full = std::max(4, static_cast<int>(std::lround(rule.pixelSize)));
    const int floor = std::min(full, FloorSize(rule));
    // With 20 pixel lines a box 40 high is a paragraph, and one 39 high is not.
    const bool paragraph = rule.wrap && box.y + 0.5f >= 2.0f * measure.Metrics(full).lineHeight;
    const bool firstWrapped = paragraph;
    if (const int size = LargestFitting(text, box, floor, full, firstWrapped, measure)) {
        return Result(text, box, size, firstWrapped, true, measure);
    }
    if (rule.wrap && !firstWrapped) {
        if (const int size = LargestFitting(text, box, floor, full, true, measure)) {
            return Result(text, box, size, true, true, measure);
        }
    }
    // `fits` is false even when the shortened text fits, since it speaks of the whole text.
    return Result(Abbreviated(text, box, floor, rule.wrap, measure), box, floor, rule.wrap, false, measure);
}
