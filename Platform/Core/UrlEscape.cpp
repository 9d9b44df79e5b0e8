/*
 * Percent-escapes a string for a URL and reads it back one byte at a time, with no notion of
 * characters, so a multi-byte UTF-8 letter becomes several escapes. Escaping cannot fail, while
 * unescaping gives up at the first malformed escape. The round trip restores the input because "+"
 * and "%" are themselves escaped.
 */
#include "Platform/Core/UrlEscape.h"

namespace {

bool IsReservedCharacter(unsigned char byte) {
    constexpr std::string_view reserved = "@`\"&;:<>=?'/\\!#%+$,{}|^[]";
    return reserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

std::string EscapeURL(std::string_view bytes) {
    constexpr char hexDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(bytes.size() * 3);
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte == ' ') {
            escaped += '+';
        } else if (byte < 0x20 || byte > 0x7E || IsReservedCharacter(byte)) {
            escaped += '%';
            // The high four bits come first: "é" is the bytes C3 A9 in UTF-8 and becomes "%c3%a9".
            escaped += hexDigits[byte >> 4];
            escaped += hexDigits[byte & 0x0F];
        } else {
            escaped += character;
        }
    }
    return escaped;
}

std::optional<std::string> UnescapeURL(std::string_view segment) {
    std::string bytes;
    bytes.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const char character = segment[i];
        if (character == '+') {
            bytes += ' ';
        } else if (character == '%') {
            // Both digits must lie inside the segment: in "%4" i is 0 and the size 2, so it is
            // refused before any read past the end.
            if (i + 2 >= segment.size()) return std::nullopt;
            const int high = HexValue(segment[i + 1]);
            const int low = HexValue(segment[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            bytes += character;
        }
    }
    return bytes;
}
