#include "Platform/Text/TextWrap.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

// Scripts written without spaces (kana, kanji, full-width forms): a line may break between their
// characters. Korean puts spaces between its words, so it breaks there, as Latin does.
bool WrittenWithoutSpaces(char32_t c) {
    return ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) &&
           !IsHangul(c);
}

bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F); }

bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xFF10 && c <= 0xFF19); }

bool OneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Closing punctuation, small kana and marks that lean on the letter before: never first on a line.
bool NeverStartsALine(char32_t c) {
    return OneOf(c, U")]}>,.!?:;%、。，．・：；？！）］｝」』】〕〉》〙〗”’ーゝゞヽヾ々〻‐゠–〜～…‥"
                    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
}

// Opening brackets: never last on a line.
bool NeverEndsALine(char32_t c) { return OneOf(c, U"([{<（［｛「『【〔〈《〘〖“‘"); }

}  // namespace

bool MayBreakBetween(char32_t previous, char32_t c) {
    if (!WrittenWithoutSpaces(previous) && !WrittenWithoutSpaces(c)) return false;
    if (NeverStartsALine(c) || NeverEndsALine(previous)) return false;
    if (IsKatakana(previous) && IsKatakana(c)) return false;  // one word
    if (IsDigit(previous) && WrittenWithoutSpaces(c)) return false;  // a number keeps its counter
    return true;
}

namespace {

// The width of text[begin, end) set on a line of its own.
float RangeWidth(const std::u32string& text, size_t begin, size_t end, const MeasureGlyph& measure) {
    float width = 0.0f;
    for (size_t k = begin; k < end; ++k) width += measure(k > begin ? text[k - 1] : 0, text[k]);
    return width;
}

// Where the last line of wrapped text could begin instead, one step earlier: before the last word
// of the line above (text with spaces), or before its last letter that may start a line (text
// without). npos when the line above has nothing to give.
size_t EarlierStart(const std::u32string& text, const TextLine& above, const TextLine& last) {
    const bool wrappedAtASpace = last.begin > 0 && text[last.begin - 1] == U' ';
    const std::u32string_view lastText(text.data() + last.begin, last.end - last.begin);
    if (wrappedAtASpace) {
        if (lastText.find(U' ') != std::u32string_view::npos) return std::u32string::npos;  // not one word
        const std::u32string_view aboveText(text.data() + above.begin, above.end - above.begin);
        const size_t space = aboveText.rfind(U' ');
        return space == std::u32string_view::npos ? std::u32string::npos : above.begin + space + 1;
    }
    // Text without spaces: a single letter alone ("もら / う") takes the one before it along.
    if (lastText.size() != 1 || last.begin != above.end || !WrittenWithoutSpaces(lastText[0])) return std::u32string::npos;
    for (size_t at = above.end - 1; at > above.begin; --at) {
        if (MayBreakBetween(text[at - 1], text[at])) return at;
    }
    return std::u32string::npos;
}

// A word, or a letter of text without spaces, left alone on the last line reads as dropped
// ("collect / it"): what comes before it joins it when the two fit, and the line above keeps the rest.
void KeepTheLastWordCompany(std::vector<TextLine>& lines, const std::u32string& text, float maxWidth,
                            const MeasureGlyph& measure) {
    if (lines.size() < 2) return;
    TextLine& last = lines.back();
    TextLine& above = lines[lines.size() - 2];
    if (last.end <= last.begin || last.begin < above.end) return;
    const size_t start = EarlierStart(text, above, last);
    if (start == std::u32string::npos || RangeWidth(text, start, last.end, measure) > maxWidth) return;
    size_t aboveEnd = start;
    while (aboveEnd > above.begin && text[aboveEnd - 1] == U' ') --aboveEnd;
    above.end = aboveEnd;
    above.width = RangeWidth(text, above.begin, above.end, measure);
    last.begin = start;
    last.width = RangeWidth(text, last.begin, last.end, measure);
}

}  // namespace

std::vector<TextLine> WrapText(const std::u32string& text, float maxWidth, bool wrap, const MeasureGlyph& measure) {
    std::vector<TextLine> lines;
    size_t lineStart = 0;
    size_t lastBreak = std::u32string::npos;  // index where the line may end (a space, or where letters part)
    float width = 0.0f;
    float widthAtBreak = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0.0f;
            lastBreak = std::u32string::npos;
            continue;
        }
        if (c == U' ' || (i > lineStart && MayBreakBetween(text[i - 1], c))) {
            lastBreak = i;
            widthAtBreak = width;
        }
        const float advance = measure(i > lineStart ? text[i - 1] : 0, c);
        if (wrap && width + advance > maxWidth && i > lineStart && c != U' ') {
            if (lastBreak != std::u32string::npos && lastBreak > lineStart) {
                lines.push_back({lineStart, lastBreak, widthAtBreak});
                lineStart = text[lastBreak] == U' ' ? lastBreak + 1 : lastBreak;
            } else {
                // No allowed break: cut, but not right before a mark that may not start a line.
                size_t cut = i;
                if (NeverStartsALine(text[cut]) && cut > lineStart + 1) --cut;
                lines.push_back({lineStart, cut, RangeWidth(text, lineStart, cut, measure)});
                lineStart = cut;
            }
            lastBreak = std::u32string::npos;
            // Measure again from the new line start up to and including this character.
            width = RangeWidth(text, lineStart, i + 1, measure);
            continue;
        }
        width += advance;
    }
    lines.push_back({lineStart, text.size(), width});
    // Trailing spaces do not count for alignment.
    for (TextLine& line : lines) {
        while (line.end > line.begin && text[line.end - 1] == U' ') {
            line.width -= measure(0, U' ');
            --line.end;
        }
    }
    if (wrap) KeepTheLastWordCompany(lines, text, maxWidth, measure);
    return lines;
}
