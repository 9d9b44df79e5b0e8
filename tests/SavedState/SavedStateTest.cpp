/*
 * Checks the typed layer that reads and writes a player's saved values through a Store. A key
 * carries its name, its type and the fallback that is read until something is written, so much of
 * the behaviour follows from the key lists. Tests of persistence write and commit in an inner
 * block, then open the same path again, so what they read afterwards came from the file. Others
 * check rules applied on reading, where a stored name, character or skin is not taken at its word.
 */
#include "SavedState/SavedState.h"

#include "Platform/Store/Store.h"
#include "tests/Support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

TEST(SavedKeysTest, EveryFixedKeyHasTheKindAndDefaultOfAFirstLaunch) {
    using Default = std::variant<std::int32_t, float, std::string_view>;
    // This table is written out separately from the key list on purpose: adding a key or changing
    // a fallback fails here until the table is changed as well.
    const std::map<std::string_view, Default> firstLaunch{
        {"Rings", 0},
        {"Gems", 0},
        {"Heart", 1},
        {"RingMultiplier", 0},
        {"ScoreMultiplier", 0},
        {"Magnet", 0},
        {"Score", 0},
        {"HighScore", 0},
        {"RingsCollected", 0},
        {"PlayCount", 0},
        {"SelectedPlayer", 0},
        {"Girl", 0},
        {"Hero", 0},
        {"GameCompletion", 0},
        {"MusicSlider", 0.5f},
        {"SoundSlider", 0.5f},
        {"Username", std::string_view("Username")},
        {"IsUsernameSet", 0},
        {"WelcomReward", 0},
        {"ReducedMotion", 0},
        {"HighContrastHud", 0},
        {"SafeHazardColours", 0},
        {"TextSize", 100},
        {"KeyLeft", std::string_view("Left")},
        {"KeyRight", std::string_view("Right")},
        {"KeyJump", std::string_view("Up")},
        {"KeyRoll", std::string_view("Down")},
    };

    Store store("");
    const SavedState saved(store);
    std::set<std::string_view> seen;
    for (const auto& key : SavedKeys::all) {
        // The keys differ in value type, so the list holds variants, and the generic lambda is
        // compiled once for each type.
        std::visit(
            [&](const auto& typed) {
                EXPECT_TRUE(seen.insert(typed.name).second) << typed.name << " is listed twice";
                // This guards the at() below, which throws for an unknown name. A failed ASSERT
                // returns from the lambda only, so the remaining keys are still checked.
                ASSERT_TRUE(firstLaunch.contains(typed.name)) << typed.name;
                const auto& expected = firstLaunch.at(typed.name);
                // The kind is compared by variant index, so an integer 0 and a float 0 do not pass
                // for each other.
                ASSERT_EQ(expected.index(), Default(typed.fallback).index()) << typed.name << " has another kind";
                EXPECT_EQ(Default(saved.Get(typed)), expected) << typed.name;
            },
            key);
    }
    // Each name seen was unique and in the table, so equal sizes mean that no row of the table is
    // missing from the key list.
    EXPECT_EQ(seen.size(), firstLaunch.size());
}

// Values are found in a saved file by these exact names. With another spelling an existing save
// would read as the fallback, 0, and progress would seem lost.
TEST(SavedKeysTest, FamilyKeysAreSpelledExactly) {
    const std::pair<FamilyKey, std::string_view> cases[] = {
        {AchievementCurrentKey("ACH_STUBBORN"), "ACH_STUBBORN_CURRENT"},
        {AchievementCurrentKey("ACH_COLLECTOR_II"), "ACH_COLLECTOR_II_CURRENT"},
        {AchievementUnlockedKey("ACH_STUBBORN"), "ACH_STUBBORN_UNLOCKED"},
        {AchPrizeKey(1), "AchPrize1"},
        {AchPrizeKey(14), "AchPrize14"},
        {PlayerSkinKey(1), "Player1Skin"},
        {PlayerSkinSelectedKey(2), "Player2SkinSelected"},
        {PlayerSkinSelectedKey(0), "Player0SkinSelected"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(key.name, name);
        EXPECT_EQ(key.fallback, 0) << name;
    }
}

class SavedStateTest : public testing::Test {
protected:
    fs::path StorePath() const { return root / "store.db"; }

    // GoogleTest builds a new fixture for each test, so no test finds a file that another one
    // left.
    TemporaryDirectory root{"lanedash-saved"};
};

TEST_F(SavedStateTest, WrittenValuesAreReadBackAfterReopening) {
    {
        Store store(StorePath());
        SavedState saved(store);
        EXPECT_EQ(saved.Add(SavedKeys::Heart, 1), 2) << "buying a heart on an empty store leaves 2";
        saved.Set(SavedKeys::SoundSlider, 0.8f);
        saved.Set(SavedKeys::Username, "Ada");
        saved.Set(AchievementCurrentKey("ACH_COLLECTOR_II"), 40);
        saved.Add(AchPrizeKey(3), 1);
        // The values are committed before the block closes the store, so the second store below
        // has them to read.
        store.Commit();
    }
    Store store(StorePath());
    const SavedState saved(store);
    EXPECT_EQ(saved.Get(SavedKeys::Heart), 2);
    EXPECT_EQ(saved.Get(SavedKeys::SoundSlider), 0.8f);
    EXPECT_EQ(saved.Get(SavedKeys::Username), "Ada");
    EXPECT_EQ(saved.Get(AchievementCurrentKey("ACH_COLLECTOR_II")), 40);
    // Reading past SavedState shows the raw name the value lies under. The fallback of -1 differs
    // from the key's own 0, so a missing entry cannot be mistaken for a stored one.
    EXPECT_EQ(store.GetInt("ACH_COLLECTOR_II_CURRENT", -1), 40);
    EXPECT_EQ(saved.Get(AchPrizeKey(3)), 1);
    EXPECT_EQ(store.GetInt("AchPrize3", -1), 1);
}

TEST_F(SavedStateTest, AddCountsFromTheDefaultAndStopsAtTheIntLimits) {
    Store store("");
    SavedState saved(store);
    EXPECT_EQ(saved.Add(SavedKeys::Rings, -250), -250);
    // Starting one below the limit, adding 500 would overflow a signed 32-bit integer; the sum
    // stops at 2147483647 instead. The case after it does the same at the lower end.
    saved.Set(SavedKeys::Rings, std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_EQ(saved.Add(SavedKeys::Rings, 500), std::numeric_limits<std::int32_t>::max());
    saved.Set(SavedKeys::Gems, std::numeric_limits<std::int32_t>::min() + 1);
    EXPECT_EQ(saved.Add(SavedKeys::Gems, -5), std::numeric_limits<std::int32_t>::min());
}

// Whatever name the file holds, what is shown and sent is one short line.
TEST_F(SavedStateTest, TheNameShownAndSentIsOneShortLine) {
    // The limit is 16 characters: the two bytes of the accented letter count as one, leaving room
    // for 15 more. Control characters are dropped but the printable rest stays, so "[31m" survives
    // its escape byte. A name with nothing left falls back to "Username". One literal is split in
    // two because its hex escape would otherwise take in the "e" that follows.
    const std::pair<std::string, std::string> cases[] = {
        {"Ada", "Ada"},
        {std::string(10'000, 'n'), std::string(16, 'n')},
        {"\xC3\xA9" + std::string(20, 'x'), "\xC3\xA9" + std::string(15, 'x')},  // characters, not bytes
        {"A\nd\x1B[31ma", "Ad[31ma"},
        {"\xE2\x80\xAE" "evil", "evil"},
        {"\x01\x02", "Username"},
        {"", "Username"},
    };
    for (const auto& [stored, shown] : cases) {
        Store store("");
        SavedState saved(store);
        saved.Set(SavedKeys::Username, stored);
        // The raw value stays in the store as it was set, and cleaning happens when it is read.
        // The message is cut to 20 bytes because one case is 10,000 long.
        EXPECT_EQ(saved.Username(), shown) << stored.substr(0, 20);
    }
}

// A selection or a skin in the file that was never bought is not honoured.
TEST_F(SavedStateTest, OnlyWhatWasBoughtIsRunWithOrWorn) {
    struct Case {
        int selected, girl, hero, skinBought, skinSelected;
        // The last two fields are the expected results; those above them are what gets stored.
        int runsWith;
        bool darkSkin;
    };
    // Whatever is not owned or not in range falls back to character 0. A selection of 7 is not
    // wrapped: 7 % 3 is 1 and the girl is bought in that row, yet 0 is expected.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, false}, {1, 1, 0, 0, 0, 1, false}, {2, 0, 1, 1, 1, 2, true},
        {2, 0, 0, 0, 0, 0, false},  // the hero selected, never bought
        {1, 0, 1, 0, 0, 0, false},  // the girl selected, only the hero bought
        {7, 1, 1, 0, 0, 0, false},  {-1, 1, 1, 0, 0, 0, false},
        {0, 0, 0, 0, 1, 0, false},  // a dark skin selected, never bought
        {0, 0, 0, 1, 0, 0, false},  // bought, not selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", girl " << c.girl << ", hero " << c.hero
                                        << ", skin " << c.skinBought << "/" << c.skinSelected);
        Store store("");
        SavedState saved(store);
        saved.Set(SavedKeys::SelectedPlayer, c.selected);
        saved.Set(SavedKeys::Girl, c.girl);
        saved.Set(SavedKeys::Hero, c.hero);
        // This only keeps the skin keys within characters 0 to 2: 7 becomes 1 and -1 becomes 0.
        // The skin is checked for this character even where the run falls back to another.
        const int character = std::max(c.selected, 0) % 3;
        saved.Set(PlayerSkinKey(character), c.skinBought);
        saved.Set(PlayerSkinSelectedKey(character), c.skinSelected);
        EXPECT_EQ(saved.SelectedCharacter(), c.runsWith);
        EXPECT_EQ(saved.WearsDarkSkin(character), c.darkSkin);
    }
}

TEST_F(SavedStateTest, EraseAllReadsAsAFirstLaunchAgainAlsoAfterRestart) {
    {
        Store store(StorePath());
        SavedState saved(store);
        saved.Set(SavedKeys::Heart, 5);
        saved.Set(SavedKeys::IsUsernameSet, 1);
        saved.Set(SavedKeys::WelcomReward, 1);
        saved.Set(SavedKeys::Username, "Ada");
        // This name is not one of the saved keys, so the empty store at the end shows that erasing
        // clears everything, not just the known keys.
        store.SetString("service.own.key", "x");
        // Committing first means the erase has to remove values already in the file, not just
        // pending ones.
        store.Commit();
        saved.EraseAll();
        // The fallback is read at once, before the erase is committed; the commit below is for the
        // restart.
        EXPECT_EQ(saved.Get(SavedKeys::Heart), 1);
        store.Commit();
    }
    Store store(StorePath());
    const SavedState saved(store);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(saved.Get(SavedKeys::Heart), 1);
    EXPECT_EQ(saved.Get(SavedKeys::IsUsernameSet), 0);
    EXPECT_EQ(saved.Get(SavedKeys::WelcomReward), 0);
    EXPECT_EQ(saved.Get(SavedKeys::Username), "Username");
}

}  // namespace
