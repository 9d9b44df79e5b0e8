// What the run's screens show beyond score and rings: power-ups with their time, the player's
// hearts and gems, the revive window's clock and the run's earnings on the results.
#include "Platform/UI/RectTransform.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Reads the bar's drawn width from sizeDelta.x, so a test can compare it with the width of the
// same bar when full. The object must exist and have a RectTransform, as neither lookup is checked
// here.
float BarWidth(FlowTestWorld& game, std::string_view name) {
    return game.FindAny(name)->GetComponent<RectTransform>()->sizeDelta.x;
}

TEST(RunIndicatorsTest, EachPowerUpShowsWhileOnWithItsSecondsLeft) {
    FlowTestWorld game;
    game.StartRun();
    Player& runner = *game.runner();
    for (const char* shown : {"MagnetIndicatorShown", "DoubleScoreIndicatorShown", "ScooterIndicatorShown"}) {
        EXPECT_FALSE(game.Shown(shown)) << shown;
    }
    runner.ActivateMagnet();
    runner.ActivateDoubleScore();
    runner.StartDriving();
    game.Step();
    EXPECT_TRUE(game.Shown("MagnetIndicatorShown"));
    EXPECT_EQ(game.TextOf("MagnetIndicatorSeconds"), "20");
    EXPECT_TRUE(game.Shown("DoubleScoreIndicatorShown"));
    EXPECT_TRUE(game.Shown("ScooterIndicatorShown"));
    // An empty text with the indicator still shown is how an effect without a countdown looks, so
    // both are checked.
    EXPECT_EQ(game.TextOf("ScooterIndicatorSeconds"), "") << "the scooter has no timer";

    // Whole seconds left, rounded up; the bar runs down with them.
    const float fullBar = BarWidth(game, "MagnetIndicatorBar");
    // 9.6 tells rounding up from rounding down: one step later slightly less than 9.6 is left,
    // which must read 10 and not 9.
    runner.magnetTimer = 9.6f;
    game.Step();
    EXPECT_EQ(game.TextOf("MagnetIndicatorSeconds"), "10");
    // The timer is read again after the step, so the expected width follows whatever that frame
    // took off it: about 9.6 of 20 seconds, or 48% of the full bar. The tolerance of 2% of the
    // full width also covers the frame that passed before fullBar was measured.
    EXPECT_NEAR(BarWidth(game, "MagnetIndicatorBar"), fullBar * runner.magnetTimer / 20.0f, fullBar * 0.02f);

    runner.StopDriving();
    runner.DesactivateMagnet();
    game.Step(2);
    EXPECT_FALSE(game.Shown("MagnetIndicatorShown"));
    EXPECT_FALSE(game.Shown("ScooterIndicatorShown"));
}

TEST(RunIndicatorsTest, AnOwnedMagnetShowsForTheWholeRunWithoutATimer) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::Magnet, 1);
    game.StartRun();
    game.RunSeconds(1.0f);
    EXPECT_TRUE(game.Shown("MagnetIndicatorShown"));
    EXPECT_EQ(game.TextOf("MagnetIndicatorSeconds"), "");
}

TEST(RunIndicatorsTest, TheHudShowsTheHeartsAndGemsOwnedAsTheyChange) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::Gems, 4);
    game.StartRun();
    EXPECT_EQ(game.TextOf("GemsOwnedText"), "= 4");
    EXPECT_EQ(game.TextOf("HeartsOwnedText"), "= 1") << "a fresh game's one heart";
    game.runner()->CollectGemShard();
    game.runner()->CollectHeart();
    game.Step();
    EXPECT_EQ(game.TextOf("GemsOwnedText"), "= 5");
    EXPECT_EQ(game.TextOf("HeartsOwnedText"), "= 2");
}

TEST(RunIndicatorsTest, TheReviveScreenCountsDownItsWindow) {
    FlowTestWorld game;
    game.StartRun();
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReviveScreen"); }, 3.0f));
    // The label rounds up, so it still reads 4 just after the screen appears.
    EXPECT_EQ(game.TextOf("ReviveCountdownText"), "4");
    const float fullBar = BarWidth(game, "ReviveCountdownBar");
    // After 1.5 of the 4 seconds 2.5 are left: the label rounds up to 3 and the bar stands at
    // 62.5% of its width.
    game.RunSeconds(1.5f);
    EXPECT_EQ(game.TextOf("ReviveCountdownText"), "3");
    EXPECT_NEAR(BarWidth(game, "ReviveCountdownBar"), fullBar * 2.5f / 4.0f, fullBar * 0.02f);
    // Now 3.9 seconds have gone. The last 0.1 must still read 1, as the label may not show 0 while
    // the window is open.
    game.RunSeconds(2.4f);
    EXPECT_EQ(game.TextOf("ReviveCountdownText"), "1");
}

TEST(RunIndicatorsTest, TheResultsShowTheRingsAndGemsOfTheWholeRunRevivesIncluded) {
    FlowTestWorld game;
    // Gems owned before the run must stay out of its earnings: the results have to say 3, not 13.
    game.saved().Set(SavedKeys::Gems, 10);
    game.StartRun();
    game.runner()->AddRing();
    game.runner()->CollectGemShard();
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReviveScreen"); }, 3.0f));
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    // The revived run may have no runner for a while, so the wait asks for one before the lines
    // below fetch it again.
    ASSERT_TRUE(game.RunUntil([&] { return game.runner() != nullptr && game.world.time.timeScale > 1.0f; }, 5.0f));

    game.runner()->AddRing();
    game.runner()->CollectGemShard();
    game.runner()->CollectGemShard();
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 6.0f));
    game.Step();
    EXPECT_EQ(game.TextOf("RunRingsText"), "= 2");
    EXPECT_EQ(game.TextOf("RunGemsText"), "= 3");
}

}  // namespace
