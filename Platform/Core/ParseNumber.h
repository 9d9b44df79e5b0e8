#pragma once
#include <charconv>
#include <optional>
#include <string_view>

// The whole text read as one number the way std::from_chars reads it: digits with an optional "-",
// no spaces, nothing after it. Nothing when the text is empty, is not such a number, or does not fit.
// Command lines, settings, input timelines and web requests all read their numbers this way.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}
