#pragma once
#include <string>
#include <string_view>

// `bytes` as one gzip member (RFC 1952), as a browser unpacks a reply sent with
// "Content-Encoding: gzip". Throws std::runtime_error when zlib fails.
std::string Gzip(std::string_view bytes);
