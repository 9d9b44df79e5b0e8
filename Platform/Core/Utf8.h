#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Typed text made fit for a one-line field: valid UTF-8 only, without control characters and
// without the characters of `refused` (UTF-8).
std::string CleanTypedText(std::string_view typed, std::string_view refused = {});
// Lower case of the capital letters of ASCII, Latin-1 and Cyrillic (the game's languages that have
// case); every other character, and broken UTF-8, as it is. The same on every machine and locale.
std::string LowerCase(std::string_view text);
// Appends one character as UTF-8.
void AppendUtf8(char32_t codePoint, std::string& out);
// Characters (code points) of valid UTF-8.
size_t CodePointCount(std::string_view text);
// The first `count` characters of valid UTF-8.
std::string_view FirstCodePoints(std::string_view text, size_t count);
// Drops the last character of valid UTF-8; nothing when empty.
void RemoveLastCodePoint(std::string& text);
