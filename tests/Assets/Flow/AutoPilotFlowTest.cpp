// The bot after a death: it goes on through the game's own buttons, so an autoplay run of any length
// keeps playing.
#include "Assets/Scripts/AutoPilot.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

// A runner of a scene loaded since, past its start: the bot is playing again.
bool PlaysAnew(const FlowTestWorld& game, std::size_t scenesBefore) {
    const Player* runner = game.runner();
    return game.ScenesLoaded().size() > scenesBefore && runner && runner->isGameStarted;
}

AutoPilot& StartPlaying(FlowTestWorld& game) {
    game.StartRun();
    GameObject& pilot = game.world.CreateGameObject("AutoPilot");
    game.world.DontDestroyOnLoad(pilot);
    return pilot.AddComponent<AutoPilot>();
}

TEST(AutoPilotFlowTest, AfterEachDeathItRevivesWhileAHeartLastsElseStartsTheNextRunFromTheResults) {
    FlowTestWorld game;
    StartPlaying(game);
    ASSERT_EQ(game.Stored(SavedKeys::Heart), 1);

    for (int death = 1; death <= 3; ++death) {
        const std::size_t before = game.ScenesLoaded().size();
        game.KillRunner();
        ASSERT_TRUE(game.RunUntil([&] { return PlaysAnew(game, before); }, 15.0f)) << "death " << death;
    }
    // The one heart paid for the first revive; the other deaths went through the results.
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 0);
    EXPECT_EQ(game.Recorded("autoplay", "press"),
              (std::vector<std::string>{"ReviveHeartButton", "EndRunButton", "AdCloseButton", "RestartButton",
                                        "EndRunButton", "AdCloseButton", "RestartButton"}));
    EXPECT_EQ(game.ScenesLoaded().size(), 4u);
    // And it plays: the fresh run is under way at its first gears.
    game.RunSeconds(5.0f);
    ASSERT_NE(game.runner(), nullptr);
    EXPECT_GT(game.runner()->score, 0.0f);
}

// However well it plays, a run past its limit is let go, so a session of any length is many runs.
TEST(AutoPilotFlowTest, LetsARunEndAfterItsLongestRunAndPlaysOn) {
    FlowTestWorld game;
    StartPlaying(game).longestRunSeconds = 8.0;
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() >= 3; }, 120.0f))
        << game.ScenesLoaded().size() << " scenes";
    game.RunSeconds(3.0f);
    ASSERT_NE(game.runner(), nullptr);
    EXPECT_TRUE(game.runner()->isGameStarted);
}

}  // namespace
