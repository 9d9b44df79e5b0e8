// The achievement registry: progress, unlocks, the completion count and the unlock notice.
#include <algorithm>

#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Platform/Animation/Animator.h"
#include "Platform/UI/Image.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Runs the achievement registry inside a launched game and compares what an unlock leaves behind:
// the record in memory, the saved values and the notice on screen. A test first saves any earlier
// progress it needs, then calls Start, which launches a scene and steps one frame, and only then
// uses the registry. The small helpers read records and saved keys, so tests can check both sides
// of a change. Each test gets its own fixture, so no progress passes from one to the next.
class AchievementTest : public ::testing::Test {
protected:
    // The menu holds a notice; the loading scene does not.
    void Start(int scene = 1) {
        game.Launch(scene);
        game.Step();
    }
    // Needs Start to have run, as the pointer is dereferenced unchecked.
    AchievementManager& registry() { return *game.registry(); }
    // The id must be in the table, since a failed lookup would be dereferenced.
    const Achievement& Record(const std::string& id) { return *registry().FindAchievement(id); }
    int Stored(const FamilyKey& key) { return game.saved().Get(key); }
    // Looks for the key itself, because reading a value of 0 would not show whether anything had
    // been written.
    bool StoreHas(std::string_view key) {
        const auto entries = game.store.Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const StoreEntry& e) { return e.key == key; });
    }
    // Every record but these unlocked, as a long-time player's would be.
    void UnlockAllBut(std::initializer_list<std::string_view> keepLocked) {
        for (const Achievement& achievement : AchievementTable()) {
            if (std::find(keepLocked.begin(), keepLocked.end(), achievement.ID) != keepLocked.end()) continue;
            // Adding the whole goal at once unlocks the record whatever its goal is.
            registry().AddAchievementProgress(achievement.ID, achievement.goal);
        }
    }

    FlowTestWorld game;
};

TEST_F(AchievementTest, TheTableHoldsTheFourteenInTheirOrderWithTranslatedTitles) {
    Start();
    const std::vector<std::string> ids{"ACH_MASTER_I",     "ACH_MASTER_II",     "ACH_MASTER_III",  "ACH_COLLECTOR_I",
                                       "ACH_COLLECTOR_II", "ACH_COLLECTOR_III", "ACH_SPENDTHRIFT", "ACH_POWERFUL",
                                       "ACH_HUSTLER",      "ACH_COMPLETIST",    "ACH_STUBBORN",    "ACH_GOTAGOFAST",
                                       "ACH_RELENTLESS",   "ACH_PERFECTIONIST"};
    // Stops the test on a size mismatch, before the loop indexes both lists.
    ASSERT_EQ(registry().achievements.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(registry().achievements[i].ID, ids[i]);
    EXPECT_EQ(registry().achievements[0].display, "Master 1");
    EXPECT_EQ(registry().achievements[5].display, "Collector 3");
    EXPECT_EQ(registry().achievements[10].display, "Veteran");
    EXPECT_EQ(Record("ACH_PERFECTIONIST").goal, 1);  // reachable only by the last unlock
    EXPECT_LE(Record("ACH_COMPLETIST").goal, 2);  // two characters can be bought
}

// The goal is 100: the first 60 leaves it locked, the second would make 120 and is held at 100 in
// the record and in the store.
TEST_F(AchievementTest, ReachingOrPassingTheGoalUnlocksStoresAndShowsTheNotice) {
    Start();
    registry().AddAchievementProgress("ACH_COLLECTOR_I", 60);
    EXPECT_FALSE(Record("ACH_COLLECTOR_I").unlocked);
    EXPECT_EQ(Stored(AchievementCurrentKey("ACH_COLLECTOR_I")), 60);
    EXPECT_EQ(Stored(AchievementUnlockedKey("ACH_COLLECTOR_I")), 0);
    EXPECT_TRUE(game.Unlocks().empty());

    registry().AddAchievementProgress("ACH_COLLECTOR_I", 60);
    EXPECT_TRUE(Record("ACH_COLLECTOR_I").unlocked);
    EXPECT_EQ(Record("ACH_COLLECTOR_I").current, 100);
    EXPECT_EQ(Stored(AchievementCurrentKey("ACH_COLLECTOR_I")), 100);
    EXPECT_EQ(Stored(AchievementUnlockedKey("ACH_COLLECTOR_I")), 1);
    // The completion count goes up by one for each unlock.
    EXPECT_EQ(game.Stored(SavedKeys::GameCompletion), 1);
    EXPECT_EQ(game.Unlocks(), (std::vector<std::string>{"ACH_COLLECTOR_I"}));

    EXPECT_TRUE(game.Shown("UI"));
    EXPECT_EQ(game.TextOf("AchievementName"), "Collector 1");
    EXPECT_EQ(game.TextOf("AchievementDescription"), "Collect 100 rings");
    EXPECT_EQ(game.FindAny("AchievementIcon")->GetComponent<Image>()->sprite, "Ring");
    // The notice's animator is checked only after another frame has run.
    game.Step();
    EXPECT_EQ(game.Find("AchievementUnlocked")->GetComponent<Animator>()->CurrentStateName(), "Shown");

    registry().AddAchievementProgress("ACH_RELENTLESS", 10);  // exactly the goal
    EXPECT_TRUE(Record("ACH_RELENTLESS").unlocked);
    EXPECT_EQ(game.Stored(SavedKeys::GameCompletion), 2);
}

TEST_F(AchievementTest, AnUnlockedAchievementAndAnUnknownIdTakeNoProgress) {
    Start();
    registry().AddAchievementProgress("ACH_GOTAGOFAST", 1);
    game.saved().Set(AchievementCurrentKey("ACH_GOTAGOFAST"), 77);  // tells a later write apart
    // Had this call been taken, it would have replaced the planted 77 or raised the completion
    // count.
    registry().AddAchievementProgress("ACH_GOTAGOFAST", 5);
    EXPECT_EQ(Record("ACH_GOTAGOFAST").current, 1);
    EXPECT_EQ(Stored(AchievementCurrentKey("ACH_GOTAGOFAST")), 77);
    EXPECT_EQ(game.Stored(SavedKeys::GameCompletion), 1);
    EXPECT_EQ(game.Unlocks().size(), 1u);

    registry().AddAchievementProgress("ACH_NOPE", 5);
    registry().AddAchievementProgress("ach_stubborn", 5);  // ids are case-sensitive
    // Checks the raw key, so even a stray zero written for an unknown id would be noticed.
    EXPECT_FALSE(StoreHas("ACH_NOPE_CURRENT"));
    EXPECT_FALSE(StoreHas("ach_stubborn_CURRENT"));
    EXPECT_EQ(Record("ACH_STUBBORN").current, 0);
}

TEST_F(AchievementTest, TheThirteenthUnlockUnlocksThePerfectionistAndTheTwelfthDoesNot) {
    Start();
    UnlockAllBut({"ACH_STUBBORN", "ACH_PERFECTIONIST"});
    // Fourteen records less the two kept locked.
    EXPECT_EQ(game.Stored(SavedKeys::GameCompletion), 12);
    EXPECT_EQ(Record("ACH_PERFECTIONIST").current, 0);

    // Forgets the twelve unlocks so far, so the list checked below holds only what the next call
    // causes.
    game.ClearRecords();
    registry().AddAchievementProgress("ACH_STUBBORN", 100);
    EXPECT_TRUE(Record("ACH_PERFECTIONIST").unlocked);
    // One call moves the count from 12 to 14: the thirteenth unlock brings the last one with it,
    // and both are counted.
    EXPECT_EQ(game.Stored(SavedKeys::GameCompletion), 14);
    EXPECT_EQ(Stored(AchievementUnlockedKey("ACH_PERFECTIONIST")), 1);
    EXPECT_EQ(Stored(AchievementUnlockedKey("ACH_STUBBORN")), 1);
    // The order matters too: the achievement that was earned is reported before the one it
    // triggers.
    EXPECT_EQ(game.Unlocks(), (std::vector<std::string>{"ACH_STUBBORN", "ACH_PERFECTIONIST"}));
}

TEST_F(AchievementTest, ProgressIsLoadedAtStartUpAndOnlyAStoredOneReadsAsUnlocked) {
    // The values have to be saved before Start, because the registry reads them as the scene comes
    // up.
    game.saved().Set(AchievementCurrentKey("ACH_POWERFUL"), 40);
    game.saved().Set(AchievementCurrentKey("ACH_HUSTLER"), 10);
    game.saved().Set(AchievementUnlockedKey("ACH_HUSTLER"), 2);
    game.saved().Set(AchievementCurrentKey("ACH_MASTER_I"), 1000);
    game.saved().Set(AchievementUnlockedKey("ACH_MASTER_I"), 1);
    Start();
    EXPECT_EQ(Record("ACH_POWERFUL").current, 40);
    // Its stored unlock value is 2, and only 1 reads as unlocked.
    EXPECT_FALSE(Record("ACH_HUSTLER").unlocked);
    EXPECT_TRUE(Record("ACH_MASTER_I").unlocked);
    // Ten more is enough only on top of the 40 that was loaded, so this shows that progress
    // continues from the saved value.
    registry().AddAchievementProgress("ACH_POWERFUL", 10);
    EXPECT_TRUE(Record("ACH_POWERFUL").unlocked);
}

TEST_F(AchievementTest, AnUnlockInASceneWithoutANoticeStillCompletes) {
    Start(0);
    // Makes sure the scene really lacks the notice; otherwise the test would prove nothing about
    // its absence.
    ASSERT_EQ(game.Find("AchievementUnlocked"), nullptr);
    registry().AddAchievementProgress("ACH_COMPLETIST", 2);
    EXPECT_TRUE(Record("ACH_COMPLETIST").unlocked);
    EXPECT_EQ(game.Stored(SavedKeys::GameCompletion), 1);
    EXPECT_EQ(Stored(AchievementUnlockedKey("ACH_COMPLETIST")), 1);
}

TEST_F(AchievementTest, TheRunScenesNoticeTakesOverAndALaterRegistryStandsDown) {
    Start();
    AchievementManager* first = game.registry();
    // Puts a second registry into the running world. After one step the first must still be the
    // one in use and the only one left.
    game.world.Instantiate(kAchievementRegistryTemplate, Vectors::zero, kIdentityRotation);
    game.Step();
    EXPECT_EQ(game.registry(), first);
    EXPECT_EQ(game.world.FindObjectsOfType<AchievementManager>().size(), 1u);

    game.world.LoadScene(2);
    game.Step(2);
    EXPECT_EQ(game.registry(), first);
    // The registry survives the scene change, so its reference has to move from the old scene's
    // notice to the new one's.
    EXPECT_EQ(first->achievementUnlockedNotif.Get(), game.Find("AchievementUnlocked"));
    first->AddAchievementProgress("ACH_GOTAGOFAST", 1);
    // The text confirms that the unlock reached the notice of the new scene.
    EXPECT_EQ(game.TextOf("AchievementName"), "Max speed");
}

}  // namespace
