// The level checker on the shipped parts (shared out one first part a test, so ctest runs them side
// by side) and on parts made to be impassable: alone, and only when joined.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/LevelCheck/LevelCheck.h"
#include "Assets/Prefabs/LevelPartFile.h"

namespace {

const std::filesystem::path kFixtures = LEVEL_CHECK_FIXTURES;

struct Checked {
    int exitCode = 0;
    std::string table;
    std::string problems;
};

Checked Check(const std::filesystem::path& folder, const std::string& onlyFrom = {}) {
    std::ostringstream table, problems;
    const int exitCode = CheckLevels(folder, table, problems, onlyFrom);
    return {exitCode, table.str(), problems.str()};
}

std::vector<std::string> ShippedParts() {
    std::vector<std::string> parts;
    for (const auto& folder : {LevelsDirectory() / "start", LevelsDirectory()}) {
        for (const auto& file : LevelFiles(folder)) parts.push_back(file.stem().string());
    }
    return parts;
}

class ShippedPart : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedPart, CanBePassedAloneAndBeforeEveryPartThatMayFollowIt) {
    const Checked checked = Check(LevelsDirectory(), GetParam());
    EXPECT_EQ(checked.exitCode, 0) << checked.problems;
    EXPECT_EQ(checked.problems, "");
    // Alone at three gears, and joined to at least one other part.
    EXPECT_NE(checked.table.find(GetParam() + " > "), std::string::npos) << checked.table;
}

INSTANTIATE_TEST_SUITE_P(LevelCheck, ShippedPart, ::testing::ValuesIn(ShippedParts()),
                         [](const auto& info) { return info.param; });

TEST(LevelCheck, AFullWidthWallIsImpassableFromEveryLaneAtEveryGear) {
    const Checked checked = Check(kFixtures / "wall");
    EXPECT_EQ(checked.exitCode, 1);
    for (const char* gear : {"1", "7", "13"}) {
        for (const char* lane : {"left", "middle", "right"}) {
            const std::string line = std::string("impassable: Wall at gear ") + gear + " from the " + lane + " lane\n";
            EXPECT_NE(checked.problems.find(line), std::string::npos) << line << "in\n" << checked.problems;
        }
    }
    EXPECT_EQ(checked.table.find(" yes "), std::string::npos) << checked.table;
}

// Narrows leaves only the right lane open up to its end and a little past it; Switchback closes
// the middle and the right lanes soon after its start. Either alone has a way through from every
// lane, but at the first gear the runner cannot cross two lanes in the track the seam leaves.
TEST(LevelCheck, APairThatIsImpassableOnlyWhenJoinedIsNamed) {
    const Checked checked = Check(kFixtures / "seam");
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.problems.find("impassable: Narrows > Switchback at gear 1"), std::string::npos)
        << checked.problems;
    EXPECT_EQ(checked.problems.find("impassable: Narrows at"), std::string::npos) << checked.problems;
    EXPECT_EQ(checked.problems.find("impassable: Switchback at"), std::string::npos) << checked.problems;
    EXPECT_EQ(checked.problems.find("Switchback > Narrows"), std::string::npos) << checked.problems;
    // A way through is written as its moves: Switchback from the right lane needs two lefts.
    EXPECT_NE(checked.table.find("left@"), std::string::npos) << checked.table;
}

TEST(LevelCheck, AFolderWithoutLevelPartsIsRefused) {
    const Checked checked = Check(kFixtures / "no-such-folder");
    EXPECT_EQ(checked.exitCode, 2);
    EXPECT_NE(checked.problems.find("no level part in"), std::string::npos);
}

}  // namespace
