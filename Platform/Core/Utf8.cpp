/*
 * Decodes, filters, lower-cases, counts and cuts UTF-8 text without help from the locale.
 * LowerCase and CleanTypedText walk their input through one strict decoder, which answers 0 for a
 * broken sequence; both then move on by a single byte, the first keeping it and the second
 * dropping it. Counting, cutting and removing don't decode: they take a byte that isn't a
 * continuation byte as the start of a character, so they need valid UTF-8, such as CleanTypedText
 * returns.
 */
#include "Platform/Core/Utf8.h"

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid sequence starting at text[i] and its code point; 0 when it is not valid.
size_t Decode(std::string_view text, size_t i, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // The smallest code point that needs this many bytes. Longer spellings of smaller ones are
    // refused: C0 80 gives 0, below the 0x80 of a two-byte sequence.
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(byte)) return 0;
        // Six more bits come in from the right: D0 81 starts as 0x10 and becomes 0x400 | 0x01 =
        // 0x401, Ё.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

char32_t LowerLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ, not ×
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ..Џ (Ё among them)
    return c;
}

}  // namespace

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string LowerCase(std::string_view text) {
    std::string lower;
    // The capitals LowerLetter changes keep their encoded length, so the result is as long as the
    // input.
    lower.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const size_t length = Decode(text, i, codePoint);
        if (length == 0) {
            lower += text[i++];
            continue;
        }
        AppendUtf8(LowerLetter(codePoint), lower);
        i += length;
    }
    return lower;
}

std::string CleanTypedText(std::string_view typed, std::string_view refused) {
    std::string clean;
    clean.reserve(typed.size());
    for (size_t i = 0; i < typed.size();) {
        char32_t codePoint = 0;
        const size_t length = Decode(typed, i, codePoint);
        if (length == 0) {
            ++i;  // a broken byte is dropped on its own; what follows may still be good
            continue;
        }
        const std::string_view character = typed.substr(i, length);
        // A whole sequence of valid UTF-8 found in valid UTF-8 is always that same character.
        if (!IsControl(codePoint) && refused.find(character) == std::string_view::npos) clean.append(character);
        i += length;
    }
    return clean;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::string_view FirstCodePoints(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Cuts just before the character after the last one wanted, so no sequence is split. In
        // "aЁb" with count 2 the cut falls at byte 3, after one byte and two.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void RemoveLastCodePoint(std::string& text) {
    // Continuation bytes go first, and the loop ends once the byte that starts the character has
    // gone too.
    while (!text.empty()) {
        const bool continuation = IsContinuation(static_cast<unsigned char>(text.back()));
        text.pop_back();
        if (!continuation) return;
    }
}
