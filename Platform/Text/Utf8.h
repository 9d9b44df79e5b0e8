#pragma once
#include <string>
#include <string_view>

// Code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
