#pragma once
#include <optional>
#include <string>
#include <string_view>

// Form-style escaping of one URL path segment, byte by byte: a space becomes "+"; control bytes, bytes
// above 0x7E and the characters @`"&;:<>=?'/\!#%+$,{}|^[] become "%" and two lowercase hex digits;
// everything else is copied. "Ann B" is sent as "Ann+B", "a/b" as "a%2fb".
std::string EscapeURL(std::string_view bytes);

// The reverse, as a server reads such a segment: "+" is a space and "%hh" (either case) one byte.
// A "%" that is not followed by two hex digits makes the segment unreadable: nullopt.
std::optional<std::string> UnescapeURL(std::string_view segment);
