/*
 * Runs the game across its scenes: 0 loads, 1 is the menu, 2 the normal run and 3 the first run
 * with its tutorial. The tests press buttons or ask the fader for a scene, then wait with
 * RunUntil, because a load follows only after its fade. ScenesLoaded lists the loads in order,
 * beginning with the scene the test itself launched. Objects of a new scene are ready only after
 * it has run a frame or so, hence the extra Step before many checks.
 */
#include <algorithm>

#include "Assets/Scripts/GameStartTrigger.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/Sky.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/TutorialObstacle.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/FollowCamera.h"
#include "tests/Support/FlowTestWorld.h"

namespace {

TEST(RunSceneTest, StartsWithEveryPieceWiredToTheSpawnedRunner) {
    FlowTestWorld game;
    game.StartRun(2);

    // The runner is spawned when the scene starts, so the generator, the sky and the camera must
    // be handed it at run time. One left without it would fail the pointer comparisons below.
    Player* runner = game.runner();
    ASSERT_NE(runner, nullptr);
    // A fresh save has no other character selected, so the first one is spawned.
    EXPECT_EQ(runner->gameObject().name, "Runner0");
    for (const char* name : {"GameManager", "RunCanvas", "LevelFader", "PlayerSpawner", "LevelGenerator", "LootSpawner",
                             "Sky", "AchievementUnlocked", "Main Camera"}) {
        EXPECT_NE(game.Find(name), nullptr) << name;
    }
    EXPECT_EQ(game.world.FindObjectOfType<LevelGenerator>()->player.Get(), runner);
    EXPECT_EQ(game.world.FindObjectOfType<Sky>()->playerTransform.Get(), &runner->gameObject());
    const FollowCamera* camera = game.world.FindObjectOfType<FollowCamera>();
    EXPECT_EQ(camera->follow.Get(), &runner->gameObject());
    EXPECT_EQ(camera->lookAt.Get(), &runner->gameObject());
    EXPECT_EQ(game.registry()->achievementUnlockedNotif.Get(), game.Find("AchievementUnlocked"));
    // Starting the run scene is what counts a play, not the menu's button.
    EXPECT_EQ(game.Stored(SavedKeys::PlayCount), 1);
    EXPECT_FALSE(GameManager::isGamePaused);
}

// The lookup is not checked, so the current scene must hold a "LevelFader".
std::string FaderState(FlowTestWorld& game) {
    return std::string(game.Find("LevelFader")->GetComponent<Animator>()->CurrentStateName());
}

TEST(SceneFlowTest, TheLoadingSceneMovesOnToTheMenu) {
    FlowTestWorld game;
    game.saved().Set(SavedKeys::IsUsernameSet, 1);
    game.Launch(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 5.0f));
    EXPECT_NE(game.Find("PlayButton"), nullptr);
}

// The saved play count decides: on a fresh save the play button leads to scene 3, whose start
// raises the count to 1, and from then on the same button leads to scene 2.
TEST(SceneFlowTest, TheFirstPlayGoesToTheFirstRunSceneAndLaterPlaysToTheRunScene) {
    FlowTestWorld game;
    game.Launch(1);
    game.Step();
    ASSERT_TRUE(game.Click("PlayButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 3; }, 2.0f));
    game.Step();
    EXPECT_EQ(game.Stored(SavedKeys::PlayCount), 1);
    EXPECT_EQ(FaderState(game), "FadeIn");  // a normal load fades in plainly

    game.KillRunner();
    // 1.5 s to the revive screen and its 4 s window, after which the results screen offers the
    // home button.
    game.RunSeconds(5.5f);
    ASSERT_TRUE(game.Click("HomeButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 2.0f));
    game.Step();
    ASSERT_TRUE(game.Click("PlayButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 2; }, 2.0f));
    EXPECT_EQ(game.ScenesLoaded(), (std::vector<std::string>{"1", "3", "1", "2"}));
}

// Restarting after a first run must not repeat the tutorial scene, so it leads from 3 to 2. The
// new run counts as a second play.
TEST(SceneFlowTest, TheRestartButtonStartsANewRunInScene2) {
    FlowTestWorld game;
    game.StartRun(3);
    game.KillRunner();
    game.RunSeconds(5.5f);
    ASSERT_TRUE(game.Click("RestartButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 2; }, 2.0f));
    game.Step(2);
    EXPECT_EQ(game.Stored(SavedKeys::PlayCount), 2);
    EXPECT_NE(game.runner(), nullptr);
}

TEST(SceneFlowTest, TheLastFadeRequestBeforeTheFadeEndsIsTheSceneLoaded) {
    FlowTestWorld game;
    game.StartRun();
    LevelFader* fader = game.world.FindObjectOfType<LevelFader>();
    fader->FadeToLevel(1);
    // Still within the first fade. The second request replaces the target instead of queuing
    // behind it, so one load follows, of scene 3. Together with StartRun's own load that makes
    // two.
    game.RunSeconds(0.2f);
    fader->FadeToLevel(3);
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() == 2; }, 2.0f));
    EXPECT_EQ(game.ScenesLoaded().back(), "3");
}

TEST(SceneFlowTest, TheSelectedCharacterIsSpawnedWhenOwnedAndOtherwiseTheFirst) {
    struct Case {
        int selected;
        bool owned;
        const char* runner;
    };
    // The third case selects a character that is not owned, the last an index for which there is
    // none. Both fall back to the first, the latter even with everything owned.
    const Case cases[] = {{1, true, "Runner1"}, {2, true, "Runner2"}, {2, false, "Runner0"}, {7, true, "Runner0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << (c.owned ? " owned" : " not owned"));
        // A new game for each case, so no selection or ownership carries over. The values are
        // saved before StartRun because the runner is chosen when the scene starts.
        FlowTestWorld game;
        game.saved().Set(SavedKeys::SelectedPlayer, c.selected);
        game.saved().Set(SavedKeys::Girl, c.owned ? 1 : 0);
        game.saved().Set(SavedKeys::Hero, c.owned ? 1 : 0);
        game.StartRun();
        ASSERT_NE(game.runner(), nullptr);
        EXPECT_EQ(game.runner()->gameObject().name, c.runner);
    }
}

// Position along the track. The runner moves towards larger z, so a smaller value is reached
// earlier.
float Z(const Component* component) { return component->transform().Position().z; }

TEST(SceneFlowTest, TheFirstRunSceneHoldsTheTutorialBeforeItsRunStartTrigger) {
    FlowTestWorld game;
    game.StartRun(3);
    const auto starts = game.world.FindObjectsOfType<GameStartTrigger>();
    const auto hints = game.world.FindObjectsOfType<TutorialManager>();
    const auto practice = game.world.FindObjectsOfType<TutorialObstacle>();
    // Has to come before min_element is dereferenced below, which on an empty list would give the
    // end iterator.
    ASSERT_FALSE(starts.empty());
    EXPECT_GE(hints.size(), 3u);  // lane, jump, roll
    EXPECT_FALSE(practice.empty());
    // The trigger reached first. Each hint and practice obstacle must lie before it, so the
    // tutorial is over when the run proper starts.
    const float firstStart =
        Z(*std::min_element(starts.begin(), starts.end(), [](auto* a, auto* b) { return Z(a) < Z(b); }));
    for (const TutorialManager* hint : hints) EXPECT_LT(Z(hint), firstStart);
    for (const TutorialObstacle* obstacle : practice) EXPECT_LT(Z(obstacle), firstStart);

    // A second game beside the first, to show that the normal run scene has the start trigger but
    // no hints.
    FlowTestWorld normal;
    normal.StartRun(2);
    EXPECT_FALSE(normal.world.FindObjectsOfType<GameStartTrigger>().empty());
    EXPECT_TRUE(normal.world.FindObjectsOfType<TutorialManager>().empty());
}

// From the menu's play button through the first-run scene, a revive, the results and back.
TEST(SceneFlowTest, AWholeFirstSessionFromThePlayButtonBackToTheMenu) {
    FlowTestWorld game;
    game.Launch(1);
    game.Step();
    ASSERT_TRUE(game.Click("PlayButton"));
    // The scene can be active before its runner has been spawned, so both are awaited before the
    // runner is used.
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 3 && game.runner(); }, 3.0f));
    game.RunSeconds(1.0f);
    ASSERT_NE(game.runner(), nullptr);
    game.runner()->rings = 4;
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReviveScreen"); }, 2.0f));
    ASSERT_TRUE(game.Click("ReviveHeartButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 2 && game.runner(); }, 3.0f));
    game.Step();
    // The rings of the first life come along through the reload, although the scene changed from 3
    // to 2.
    EXPECT_EQ(game.runner()->rings, 4);
    game.KillRunner();
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ResultsScreen"); }, 6.0f));
    // Credited once, after the second death. The revived run counts as a play of its own, hence 2,
    // and it used up the fresh game's single heart.
    EXPECT_EQ(game.Stored(SavedKeys::Rings), 4);
    EXPECT_EQ(game.Stored(SavedKeys::PlayCount), 2);
    EXPECT_EQ(game.Stored(SavedKeys::Heart), 0);
    ASSERT_TRUE(game.Click("HomeButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 2.0f));
    EXPECT_EQ(game.ScenesLoaded(), (std::vector<std::string>{"1", "3", "2", "1"}));
    // No run's time scale or death may leak into the menu.
    EXPECT_EQ(game.world.time.timeScale, 1.0f);
}

}  // namespace
