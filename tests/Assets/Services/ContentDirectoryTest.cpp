/*
 * Builds throwaway folder trees and checks which one FindContentDirectory picks and what it
 * reports when none will do. The search gets its environment through a lookup function, so the
 * tests pass a map and leave the real environment alone. MakeContent can leave out one piece,
 * which separates a folder that exists from one that is complete.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "Assets/ContentDirectory.h"
#include "tests/Support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// A content folder with everything the game needs, less what `leaveOut` names.
fs::path MakeContent(const fs::path& folder, const std::string& leaveOut = "") {
    if (leaveOut != "levels/") fs::create_directories(folder / "levels");
    for (const char* file : {"sounds/sounds.json", "localization/terms.json"}) {
        // The parent folder is made even when its file is left out, so exactly one thing is
        // missing. An empty JSON object is enough, as the search accepts it.
        fs::create_directories((folder / file).parent_path());
        if (leaveOut != file) std::ofstream(folder / file) << "{}";
    }
    return folder;
}

EnvironmentLookup Lookup(std::map<std::string, std::string> variables) {
    // The map is captured by value, so the lookup may outlive the argument. A variable set to an
    // empty string is returned as such, distinct from one that is absent.
    return [variables](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

class ContentDirectoryTest : public ::testing::Test {
protected:
    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration.
    TemporaryDirectory root{"lanedash-content"};
    const fs::path bin = root / "prefix" / "bin";
    const fs::path installed = root / "prefix" / "share" / "lanedash";
    const fs::path buildTree = root / "source" / "Content";
    void SetUp() override { fs::create_directories(bin); }
};

TEST_F(ContentDirectoryTest, TakesTheNamedFolderThenTheInstalledOneThenTheBuildTree) {
    MakeContent(installed);
    MakeContent(buildTree);
    const fs::path chosen = MakeContent(root / "chosen");
    EXPECT_EQ(FindContentDirectory(Lookup({{"LANEDASH_CONTENT_DIR", chosen.string()}}), bin, buildTree).found, chosen);
    EXPECT_EQ(FindContentDirectory(Lookup({}), bin, buildTree).found, installed);
    // An empty variable counts as unset.
    EXPECT_EQ(FindContentDirectory(Lookup({{"LANEDASH_CONTENT_DIR", ""}}), bin, buildTree).found, installed);
    // An installed folder lacking a piece is passed over for the next candidate, whereas a folder
    // named by the variable is not.
    fs::remove_all(installed / "sounds");
    EXPECT_EQ(FindContentDirectory(Lookup({}), bin, buildTree).found, buildTree);
}

TEST_F(ContentDirectoryTest, MissingContentIsOneLineNamingWhereItLooked) {
    MakeContent(buildTree);
    // A folder the player named that lacks a piece is an error, even with good content elsewhere.
    for (const std::string piece : {"levels/", "sounds/sounds.json", "localization/terms.json"}) {
        // The lengths 7, 18 and 23 give each piece its own folder. Another piece of equal length
        // would share one and find the files already there.
        const fs::path chosen = MakeContent(root / ("without-" + std::to_string(piece.size())), piece);
        const ContentSearch search =
            FindContentDirectory(Lookup({{"LANEDASH_CONTENT_DIR", chosen.string()}}), bin, buildTree);
        EXPECT_TRUE(search.found.empty()) << piece;
        EXPECT_NE(search.problem.find(chosen.string()), std::string::npos) << search.problem;
        EXPECT_NE(search.problem.find("no " + piece), std::string::npos) << search.problem;
    }
    MakeContent(installed, "localization/terms.json");
    // Both fallbacks fail in different ways, one incomplete and one absent, and the message has to
    // name both along with the variable that would help.
    const ContentSearch nowhere = FindContentDirectory(Lookup({}), bin, root / "gone");
    EXPECT_TRUE(nowhere.found.empty());
    EXPECT_NE(nowhere.problem.find(installed.string()), std::string::npos) << nowhere.problem;
    EXPECT_NE(nowhere.problem.find((root / "gone").string()), std::string::npos) << nowhere.problem;
    EXPECT_NE(nowhere.problem.find("LANEDASH_CONTENT_DIR"), std::string::npos) << nowhere.problem;
    EXPECT_EQ(nowhere.problem.find('\n'), std::string::npos);
}

}  // namespace
