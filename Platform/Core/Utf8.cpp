#include "Platform/Core/Utf8.h"

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid sequence starting at text[i] and its code point; 0 when it is not valid.
size_t Decode(std::string_view text, size_t i, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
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
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
}  // namespace

std::string CleanTypedText(std::string_view typed) {
    std::string clean;
    clean.reserve(typed.size());
    for (size_t i = 0; i < typed.size();) {
        char32_t codePoint = 0;
        const size_t length = Decode(typed, i, codePoint);
        if (length == 0) {
            ++i;  // a broken byte is dropped on its own; what follows may still be good
            continue;
        }
        if (!IsControl(codePoint)) clean.append(typed.substr(i, length));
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
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

void RemoveLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const bool continuation = IsContinuation(static_cast<unsigned char>(text.back()));
        text.pop_back();
        if (!continuation) return;
    }
}
