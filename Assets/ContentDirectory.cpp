/*
 * Finds the folder with the game's data by testing candidates in order and taking the first that
 * holds the required entries. A search yields either a folder or a message naming what was tried,
 * and the overload without arguments feeds it this process's environment and paths.
 */
#include "Assets/ContentDirectory.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kContentVariable = "LANEDASH_CONTENT_DIR";

// What a content folder must hold for the game to start; the first one missing, or empty.
std::string MissingContent(const std::filesystem::path& folder) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder / "levels", error)) return "levels/";
    for (const char* file : {"sounds/sounds.json", "localization/terms.json"}) {
        // Tests that the file opens, not that its contents make sense.
        if (!std::ifstream(folder / file)) return file;
    }
    return {};
}

std::filesystem::path RunningExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path tells the search to leave out the installed folder.
    return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace

ContentSearch FindContentDirectory(const EnvironmentLookup& environment, const std::filesystem::path& executableFolder,
                                   const std::filesystem::path& buildTree) {
    if (const auto chosen = environment(kContentVariable); chosen && !chosen->empty()) {
        // A folder the player named is the only one tried: another would hide their mistake.
        const std::string missing = MissingContent(*chosen);
        if (missing.empty()) return {*chosen, {}};
        return {{}, "the game's content is not in " + *chosen + " (from " + kContentVariable + "): no " + missing};
    }
    std::vector<std::filesystem::path> candidates;
    // An executable in /usr/bin gives /usr/share/lanedash once the ".." is folded away.
    if (!executableFolder.empty())
        candidates.push_back((executableFolder / ".." / "share" / "lanedash").lexically_normal());
    if (!buildTree.empty()) candidates.push_back(buildTree);
    std::string looked;
    for (const std::filesystem::path& candidate : candidates) {
        if (MissingContent(candidate).empty()) return {candidate, {}};
        looked += (looked.empty() ? "" : " and ") + candidate.string();
    }
    return {{},
            "cannot find the game's content (looked in " + (looked.empty() ? std::string("no folder") : looked) +
                "); set " + kContentVariable + " to the folder that holds levels/, sounds/ and localization/"};
}

ContentSearch FindContentDirectory() {
    return FindContentDirectory(ProcessEnvironment(), RunningExecutableFolder(), LANEDASH_BUILD_CONTENT_DIR);
}

// Searches again on each call; the path is empty when nothing was found.
std::filesystem::path ContentDirectory() { return FindContentDirectory().found; }
