#pragma once
#include <filesystem>
#include <string>
#include <vector>

class Log;

// The names the loading screen refuses: every language's list of the data file, in lower case.
// An unreadable or malformed file gives an empty list and one error line.
std::vector<std::string> LoadForbiddenNames(const std::filesystem::path& file, Log& log);
