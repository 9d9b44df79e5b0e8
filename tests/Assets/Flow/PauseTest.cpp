// Pause and continue: the time scale, the pause screen and the pause-aware animations.
#include "Assets/Scripts/AnimatorModeController.h"
#include "Platform/Animation/Animator.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// Reads the notice animator's mode through unchecked pointers, so a run scene holding
// "AchievementUnlocked" must be loaded first.
AnimatorUpdateMode NoticeMode(FlowTestWorld& game) {
    return game.Find("AchievementUnlocked")->GetComponent<Animator>()->updateMode;
}

TEST(PauseTest, PauseFreezesTheRunAndContinueRestoresTheGearsTimeScale) {
    FlowTestWorld game;
    game.StartRun();
    // A run starts at 1.4, not 1. This pins the starting gear, so the 2.2 expected later cannot be
    // mistaken for it.
    ASSERT_FLOAT_EQ(game.world.time.timeScale, 1.4f);
    ASSERT_TRUE(game.Click("PauseButton"));
    EXPECT_EQ(game.world.time.timeScale, 0.0f);
    EXPECT_TRUE(GameManager::isGamePaused);
    EXPECT_TRUE(game.Shown("PauseScreen"));
    EXPECT_EQ(NoticeMode(game), AnimatorUpdateMode::Normal);

    // Both values are taken after the pause and compared exactly: at time scale 0 not even a tiny
    // advance is allowed.
    const float score = game.runner()->score;
    const float z = game.runner()->GetPosition().z;
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.runner()->score, score);
    EXPECT_EQ(game.runner()->GetPosition().z, z);

    // Continue must read this value when the count ends. With 1.4 left in place, a restore to a
    // fixed starting scale would pass unnoticed.
    GameManager::gameTimeScale = 2.2f;  // as a later gear would have left it
    ASSERT_TRUE(game.Click("ContinueButton"));
    EXPECT_FALSE(game.Shown("PauseScreen"));
    // The player is counted back in before anything moves.
    EXPECT_EQ(game.TextOf("ResumeCountdownText"), "3");
    EXPECT_TRUE(game.Shown("ResumeCountdownText"));
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.TextOf("ResumeCountdownText"), "2");
    // That makes 2.9 s since the press, just short of the 3 s count, so the run must still be
    // frozen. The 0.2 s step below ends at 3.1 s and crosses it.
    game.RunSeconds(1.9f);
    EXPECT_EQ(game.TextOf("ResumeCountdownText"), "1");
    EXPECT_EQ(game.world.time.timeScale, 0.0f);
    EXPECT_TRUE(GameManager::isGamePaused);
    EXPECT_EQ(game.runner()->score, score);
    game.RunSeconds(0.2f);
    EXPECT_FALSE(game.Shown("ResumeCountdownText"));
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 2.2f);
    EXPECT_FALSE(GameManager::isGamePaused);
    EXPECT_EQ(NoticeMode(game), AnimatorUpdateMode::UnscaledTime);
    game.Step();
    EXPECT_GT(game.runner()->score, score);
}

// The second pause comes 1.5 s into the 3 s count. The following 3 s reach 4.5 s after the first
// continue, well past the point where a surviving count would have set the run moving.
TEST(PauseTest, APauseDuringTheCountBringsThePauseScreenBackAndTheNextContinueCountsAgain) {
    FlowTestWorld game;
    game.StartRun();
    ASSERT_TRUE(game.Click("PauseButton"));
    ASSERT_TRUE(game.Click("ContinueButton"));
    game.RunSeconds(1.5f);
    game.game()->ContinueGame();  // a second continue changes nothing
    ASSERT_TRUE(game.Click("PauseButton"));
    EXPECT_TRUE(game.Shown("PauseScreen"));
    EXPECT_FALSE(game.Shown("ResumeCountdownText"));
    game.RunSeconds(3.0f);
    EXPECT_EQ(game.world.time.timeScale, 0.0f) << "the first count never ends the pause";

    ASSERT_TRUE(game.Click("ContinueButton"));
    EXPECT_EQ(game.TextOf("ResumeCountdownText"), "3");
    game.RunSeconds(3.1f);
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 1.4f);
}

TEST(PauseTest, PauseAfterTheDeathDoesNothing) {
    FlowTestWorld game;
    game.StartRun();
    game.KillRunner();
    // Called directly, so the refusal is shown to sit in PauseGame itself and not in the button. A
    // scale of 1 rather than 0 or 1.4 shows that the death ended the run's gear and the pause left
    // it alone.
    game.game()->PauseGame();
    EXPECT_EQ(game.world.time.timeScale, 1.0f);
    EXPECT_FALSE(GameManager::isGamePaused);
    EXPECT_FALSE(game.Shown("PauseScreen"));
}

TEST(PauseTest, ContinueWithoutAPauseRestoresTheTimeScaleAndHidesThePauseScreen) {
    FlowTestWorld game;
    game.StartRun();
    // Neither 0 nor the run's 1.4, so the check below can pass only if ContinueGame writes the
    // scale. It does so within the call, with no count and no frame in between.
    game.world.time.timeScale = 3.0f;
    game.game()->ContinueGame();
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 1.4f);
    EXPECT_FALSE(game.Shown("PauseScreen"));
}

TEST(PauseTest, AFadeFromThePauseScreenPlaysAndLoadsTheMenu) {
    FlowTestWorld game;
    game.StartRun();
    ASSERT_TRUE(game.Click("PauseButton"));
    ASSERT_TRUE(game.Click("PauseHomeButton"));
    // The scale is back at 1 on the press itself, before the fade has played, and not at the run's
    // 1.4.
    EXPECT_EQ(game.world.time.timeScale, 1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 2.0f));
    EXPECT_EQ(game.ScenesLoaded(), (std::vector<std::string>{"2", "1"}));
    // One frame in the menu, to see that its start leaves the scale at 1.
    game.Step();
    EXPECT_EQ(game.world.time.timeScale, 1.0f);
}

}  // namespace
