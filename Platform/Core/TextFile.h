#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The whole file as it stands on disk; nothing when it cannot be opened or read to its end.
// Content files, settings and input timelines are all read this way.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
