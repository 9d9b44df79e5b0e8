// The platform draws meshes, figures and pictures by name; which names exist, and what they look
// like, is the game's. None of the game's look names may creep back into Platform/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's figures, models, pictures and palette, as code would name them: a string literal or a
// `k`-prefixed constant. Names the platform has a use of its own for ("Panel", "Star" glyphs in
// comments, "Settings" the service) are left out.
const std::vector<std::string> kGameNames = {
    "Boy",         "Girl",        "Hero",           "Heart",          "Cloud",          "Magnet",   "Scooter",
    "Barrier",     "TrafficCone", "Tree",           "Rock",           "Lamp",           "Bush",     "Coin",
    "Ring",        "Gem",         "DoubleScore",    "Trophy",         "Lock",           "Gift",     "Chest",
    "Leaderboard", "Globe",       "ScoreBadge",     "ScoreBadgeX2",   "ScoreBadgeX4",   "RingX2",   "Character0",
    "Character1",  "Character2",  "Character0Dark", "Character1Dark", "Character2Dark", "HairBlue", "HairYellow",
    "Gold",        "GoldDeep",    "MagnetRed",      "GemLight",       "GemDeep",        "Bark",     "Leaf",
    "LeafDark",    "Stone",       "LampLight",      "Teal",           "Purple",
};

std::string Read(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(PlatformLooks, NoPlatformFileNamesTheGamesLooks) {
    std::string alternatives;
    for (const std::string& name : kGameNames) alternatives += (alternatives.empty() ? "" : "|") + name;
    const std::regex named("\"(" + alternatives + ")\"|\\bk(" + alternatives + ")\\b");
    const fs::path platform = fs::path(LANEDASH_SOURCE_DIR) / "Platform";
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(platform)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string text = Read(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
            ADD_FAILURE() << entry.path().lexically_relative(platform).string() << " names " << it->str();
        }
    }
    EXPECT_GT(files, 50);  // the tree was found
}
