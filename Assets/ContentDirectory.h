#pragma once
#include <filesystem>

// Where the game's data files live: $LANEDASH_CONTENT_DIR, else the build's content directory.
std::filesystem::path ContentDirectory();
