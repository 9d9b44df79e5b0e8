/*
 * Checks which folder UserFolder picks for data, configuration and cache files, using a made-up
 * environment instead of the real one. Lookup turns a map into the function UserFolder asks for
 * variables, and one table lists environments beside the folder each must give.
 */
#include <gtest/gtest.h>

#include <map>

#include "Platform/Core/UserFolders.h"

namespace {

EnvironmentLookup Lookup(const std::map<std::string, std::string>& variables) {
    // The map is captured by copy, so the returned function does not depend on the caller's map
    // staying alive. An unset name gives nullopt while a variable set to "" gives an empty string,
    // which keeps the two cases apart.
    return [variables](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

struct FolderCase {
    UserFolderKind kind;
    std::map<std::string, std::string> environment;
    // Holds nullopt where no folder may be returned.
    std::optional<std::filesystem::path> expected;
};

TEST(UserFoldersTest, FollowTheBaseDirectoryRules) {
    // A kind's own variable wins when it is absolute, so "/d" gives "/d/lanedash"; otherwise the
    // path is built from HOME, which must be absolute too.
    const std::vector<FolderCase> cases = {
        {UserFolderKind::Data, {{"XDG_DATA_HOME", "/d"}, {"HOME", "/home/ann"}}, "/d/lanedash"},
        {UserFolderKind::Data, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/lanedash"},
        {UserFolderKind::Config, {{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/home/ann"}}, "/c/lanedash"},
        {UserFolderKind::Config, {{"HOME", "/home/ann"}}, "/home/ann/.config/lanedash"},
        {UserFolderKind::Cache, {{"XDG_CACHE_HOME", "/k"}}, "/k/lanedash"},
        {UserFolderKind::Cache, {{"HOME", "/home/ann"}}, "/home/ann/.cache/lanedash"},
        // Relative and empty base folders are ignored, as the rules say.
        {UserFolderKind::Data,
         {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/lanedash"},
        {UserFolderKind::Cache, {{"XDG_CACHE_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.cache/lanedash"},
        // Another kind's variable does not count.
        {UserFolderKind::Config, {{"XDG_DATA_HOME", "/d"}, {"HOME", "/home/ann"}}, "/home/ann/.config/lanedash"},
        // Nothing usable: no folder at all rather than one relative to wherever the program started.
        {UserFolderKind::Data, {{"XDG_DATA_HOME", "rel"}, {"HOME", "also-relative"}}, std::nullopt},
        {UserFolderKind::Config, {}, std::nullopt},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(UserFolder(c.kind, Lookup(c.environment)), c.expected)
            << "kind " << static_cast<int>(c.kind) << ", expected " << c.expected.value_or("none");
    }
}

}  // namespace
