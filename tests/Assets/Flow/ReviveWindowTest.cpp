// The revive window after a death: the revive screen 1.5 s after it, 4 s to revive for a heart or a
// rewarded video (held while a video the player started shows), else the results screen; a
// revive reloads scene 2 and continues the run.
#include "Assets/Scripts/LevelFader.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Services/AdService.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

constexpr float kReviveScreenDelay = 1.5f;
constexpr float kReviveWindow = 4.0f;
// From an accepted revive to the start of the fade that reloads the scene. Until it has passed,
// the revive screen still takes presses.
constexpr float kRestartDelay = 0.75f;

// Each test gets its own game. Saved values a run reads at its start must be set before
// DieAndWaitForReviveScreen, because that helper starts the run. A failed ASSERT inside the helper
// leaves only the helper, so the test body goes on after it.
class ReviveWindowTest : public ::testing::Test {
protected:
    // Dies, then waits for the revive screen.
    void DieAndWaitForReviveScreen(int scene = 2) {
        game.StartRun(scene);
        game.KillRunner();
        game.RunSeconds(kReviveScreenDelay);
        ASSERT_TRUE(game.Shown("ReviveScreen"));
    }
    // The revive's reload has happened and the new scene has started.
    bool RunUntilReloaded(int expectedLoads) {
        // Counts every load, including the one StartRun made, so the first revive is awaited with
        // 2.
        return game.RunUntil([&] { return static_cast<int>(game.ScenesLoaded().size()) >= expectedLoads; }, 5.0f);
    }
    // Needs a loaded scene with a "LevelFader", as the lookup is not checked. The name is returned
    // as a string of its own, which stays valid when a reload destroys the animator.
    std::string FaderState() {
        const Animator* animator = game.Find("LevelFader")->GetComponent<Animator>();
        return std::string(animator->CurrentStateName());
    }

    FlowTestWorld game;
};

// Brackets both moments: no revive screen at 1.4 s, shown at 1.6 s; no results at 5.3 s, shown at
// 5.5 s, which is 1.5 + 4.
TEST_F(ReviveWindowTest, ResultsOpenFiveAndAHalfSecondsAfterTheDeathWithoutARevive) {
    game.StartRun();
    game.KillRunner();
    game.RunSeconds(kReviveScreenDelay - 0.1f);
    EXPECT_FALSE(game.Shown("ReviveScreen"));
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.Shown("ReviveScreen"));
    EXPECT_FALSE(game.Shown("HUD"));
    EXPECT_FALSE(game.Shown("PauseButton"));

    game.RunSeconds(kReviveWindow - 0.3f);
    EXPECT_FALSE(game.Shown("ResultsScreen"));
    game.RunSeconds(0.2f);
    EXPECT_TRUE(game.Shown("ResultsScreen"));
    EXPECT_FALSE(game.Shown("ReviveScreen"));
    EXPECT_TRUE(game.game()->IsGameOver());
}

TEST_F(ReviveWindowTest, AFirstTimePlayersOneHeartRevivesOnceAndTheRunContinuesInScene2) {
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    // The heart is paid on the press, not at the reload.
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 0);
    EXPECT_TRUE(GameManager::isRevived);
    EXPECT_EQ(game.CountSound("Revive"), 1);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_RELENTLESS")->current, 1);

    ASSERT_TRUE(RunUntilReloaded(2));
    EXPECT_EQ(game.ScenesLoaded().back(), "2");
    // The flag is cleared only once the new scene's runner has started, so the check needs these
    // frames after the load.
    game.Step(2);
    EXPECT_FALSE(GameManager::isRevived);  // the new runner took the revive over
    EXPECT_EQ(game.Stored(SavedKeys::PlayCount), 2);
    // A revive's reload has its own fade, unlike the plain "FadeIn" of a normal load.
    EXPECT_EQ(FaderState(), "HeartFadeIn");

    // The next death finds no heart left.
    game.KillRunner();
    game.RunSeconds(kReviveScreenDelay);
    EXPECT_EQ(game.TextOf("HeartText"), "= 0");
    EXPECT_TRUE(game.Shown("ReviveHeartButton"));
    // The button stays visible, so Shown alone cannot tell that it is disabled. The refused click
    // is what proves it.
    EXPECT_FALSE(game.Click("ReviveHeartButton")) << "without a heart the button cannot be pressed";
    EXPECT_FALSE(GameManager::isRevived);
    game.RunSeconds(kReviveWindow);
    EXPECT_TRUE(game.Shown("ResultsScreen"));
}

TEST_F(ReviveWindowTest, ASecondPressWithinTheRestartDelayTakesNoSecondHeart) {
    game.saved().Set(SavedKeys::Heart, 3);
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    // Inside the 0.75 s restart delay. The second press is still accepted by the button, so the
    // game itself has to refuse it: it plays "Error", keeps the hearts at 2 and starts no second
    // reload.
    game.RunSeconds(0.5f);
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 2);
    EXPECT_EQ(game.CountSound("Error"), 1);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_RELENTLESS")->current, 1);
    ASSERT_TRUE(RunUntilReloaded(2));
    EXPECT_EQ(game.ScenesLoaded(), (std::vector<std::string>{"2", "2"}));
}

TEST_F(ReviveWindowTest, AReviveAtTheEndOfTheWindowNeverShowsTheResults) {
    DieAndWaitForReviveScreen();
    // The press leaves 0.1 s of the window, while the reload's fade starts only 0.75 s later, at
    // 4.65 s. Unless the revive stops the window, the results open in between.
    game.RunSeconds(3.9f);
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    // Brackets the restart delay: still idle 0.70 s after the press, fading at 0.80 s.
    game.RunSeconds(kRestartDelay - 0.05f);
    EXPECT_EQ(FaderState(), "Idle");
    game.RunSeconds(0.1f);
    EXPECT_EQ(FaderState(), "HeartFadeOut");
    EXPECT_FALSE(game.Shown("ResultsScreen"));
    ASSERT_TRUE(RunUntilReloaded(2));
    // No rings credited and no progress on the achievement: the run was never settled, not just
    // kept off the screen.
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 0);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_STUBBORN")->current, 0);
}

TEST_F(ReviveWindowTest, EndingTheRunFromTheReviveScreenSettlesItOnce) {
    DieAndWaitForReviveScreen();
    // Settling adds this saved count to "Rings", here 0 + 7.
    game.saved().Set(SavedKeys::RingsCollected, 7);
    ASSERT_TRUE(game.Click("EndRunButton"));
    EXPECT_TRUE(game.Shown("ResultsScreen"));
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 7);

    // One second beyond the window's full length. A window still running after the button ended
    // the run would settle it a second time here.
    game.RunSeconds(kReviveWindow + 1.0f);
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 7);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_STUBBORN")->current, 1);
    ASSERT_TRUE(game.RunUntil([&] { return !game.Uploads().empty(); }, 10.0f));
    // Time for a second upload to turn up after the first.
    game.RunSeconds(0.5f);
    EXPECT_EQ(game.Uploads().size(), 1u);
}

// The revive does not reload the scene the player died in: after a death in scene 3 the run goes
// on in scene 2.
TEST_F(ReviveWindowTest, ARevivedFirstRunContinuesInScene2) {
    DieAndWaitForReviveScreen(3);
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    ASSERT_TRUE(RunUntilReloaded(2));
    EXPECT_EQ(game.ScenesLoaded(), (std::vector<std::string>{"3", "2"}));
}

TEST_F(ReviveWindowTest, AVideoRevivesWithoutAHeartAndAnUnfinishedOneGrantsNothing) {
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    EXPECT_TRUE(game.ads()->isReviveGift);
    // Reports the video's outcome directly instead of playing it to its end. A failed report
    // leaves the offer open: the successful one below still revives without a new press.
    game.ads()->CompleteMethod(false, "test");
    EXPECT_FALSE(GameManager::isRevived);

    game.ads()->CompleteMethod(true, "test");
    EXPECT_TRUE(GameManager::isRevived);
    // The fresh game's one heart is untouched, as the video paid.
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 1);
    EXPECT_EQ(game.registry()->FindAchievement("ACH_RELENTLESS")->current, 1);
    ASSERT_TRUE(RunUntilReloaded(2));
}

// A video runs longer than the window: the window waits for it, so the results never flash up
// before the revive it pays for; the run's rings reach "Rings" once, at its final game over.
TEST_F(ReviveWindowTest, AVideoLongerThanTheWindowHoldsItAndRevivesWithoutShowingTheResults) {
    game.saved().Set(SavedKeys::Rings, 100);
    game.saved().Set(SavedKeys::Magnet, 2);
    game.StartRun();
    game.runner()->rings = 10;
    game.KillRunner();
    game.RunSeconds(kReviveScreenDelay);
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    AdService& adService = game.world.Server<AdService>();
    ASSERT_TRUE(adService.IsShowing());
    // At 4.9 s the window would have closed 0.9 s ago. Nothing may be settled yet, so the saved
    // rings still stand at 100.
    game.RunSeconds(kReviveWindow + 0.9f);
    EXPECT_FALSE(game.Shown("ResultsScreen"));
    EXPECT_FALSE(game.game()->IsGameOver());
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 100);

    ASSERT_TRUE(adService.EndShowing(true));
    // The outcome takes effect on the next frame, not within EndShowing.
    game.Step();
    EXPECT_TRUE(GameManager::isRevived);
    EXPECT_FALSE(game.Shown("ResultsScreen"));
    ASSERT_TRUE(RunUntilReloaded(2));
    game.Step(2);
    ASSERT_NE(game.runner(), nullptr);
    EXPECT_EQ(game.runner()->rings, 10);

    game.runner()->rings += 5;
    game.KillRunner();
    game.RunSeconds(kReviveScreenDelay + kReviveWindow);
    ASSERT_TRUE(game.Shown("ResultsScreen"));
    // 100 + 10 + 5. A credit at the first death as well would give 125.
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 115);
    EXPECT_EQ(game.Stored(SavedKeys::Magnet), 1) << "one run, one magnet";
    EXPECT_EQ(game.registry()->FindAchievement("ACH_STUBBORN")->current, 1);
}

// A held window ends with the video: one closed early settles the run as soon as it reports.
TEST_F(ReviveWindowTest, AVideoClosedEarlyAfterTheWindowOpensTheResultsAtOnce) {
    game.saved().Set(SavedKeys::Magnet, 2);
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    // Half a second past the window's end, held open only by the video.
    game.RunSeconds(kReviveWindow + 0.5f);
    ASSERT_FALSE(game.Shown("ResultsScreen"));
    ASSERT_TRUE(game.world.Server<AdService>().EndShowing(false));
    // Two frames are enough: the window is already used up, so closing the video must not grant a
    // new one.
    game.Step(2);
    EXPECT_TRUE(game.Shown("ResultsScreen"));
    EXPECT_FALSE(GameManager::isRevived);
    EXPECT_EQ(game.Stored(SavedKeys::Magnet), 1);
}

// Without an advertisement to show, the window keeps its own time.
TEST_F(ReviveWindowTest, AVideoButtonThatShowsNothingLeavesTheWindowItsTime) {
    // Makes the press below start no video, so there is nothing to hold the window for.
    game.world.Server<AdService>().SetFill(AdFill::NoFill);
    DieAndWaitForReviveScreen();
    ASSERT_TRUE(game.Click("ReviveAdButton"));
    // The press came at the window's very start, so the full 4 s are still to run.
    game.RunSeconds(kReviveWindow);
    EXPECT_TRUE(game.Shown("ResultsScreen"));
}

}  // namespace
