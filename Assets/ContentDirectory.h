#pragma once
#include <filesystem>
#include <string>

#include "Platform/Core/UserFolders.h"

// Where the game's data files (levels, sounds, terms) are, or one line saying where it looked.
struct ContentSearch {
    std::filesystem::path found;  // empty when no folder had them
    std::string problem;
};

// $LANEDASH_CONTENT_DIR when set (and then only there), else ../share/lanedash beside the
// executable's folder, else `buildTree` (empty: none).
ContentSearch FindContentDirectory(const EnvironmentLookup& environment, const std::filesystem::path& executableFolder,
                                   const std::filesystem::path& buildTree);
// The same for this process, with the content folder of the source tree the build came from.
ContentSearch FindContentDirectory();

// The folder found, for the loaders; the launch has already stopped when there was none.
std::filesystem::path ContentDirectory();
