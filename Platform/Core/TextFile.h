#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The longest text file read: far above any of the game's own, and a bound on what a device or a
// stranger's file given in its place (/dev/zero) can make the game hold.
inline constexpr std::size_t kLongestTextFile = 16 << 20;

// The whole file as it stands on disk; nothing when it cannot be opened or read to its end, or
// is longer than kLongestTextFile. Content files, settings and input timelines are all read this way.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
