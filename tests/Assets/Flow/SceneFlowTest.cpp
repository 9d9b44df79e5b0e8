#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/Sky.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/FollowCamera.h"
#include "tests/Assets/Flow/FlowTestWorld.h"

namespace {

TEST(RunSceneTest, StartsWithEveryPieceWiredToTheSpawnedRunner) {
    FlowTestWorld game;
    game.StartRun(2);

    Player* runner = game.runner();
    ASSERT_NE(runner, nullptr);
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
    EXPECT_EQ(game.Stored(SavedKeys::PlayCount), 1);
    EXPECT_FALSE(GameManager::isGamePaused);
}

}  // namespace

namespace {

std::string FaderState(FlowTestWorld& game) {
    return std::string(game.Find("LevelFader")->GetComponent<Animator>()->CurrentStateName());
}

TEST(SceneFlowTest, TheLoadingSceneMovesOnToTheMenu) {
    FlowTestWorld game;
    game.Launch(0);
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 5.0f));
    EXPECT_NE(game.Find("PlayButton"), nullptr);
}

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
    game.RunSeconds(5.5f);
    ASSERT_TRUE(game.Click("HomeButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 1; }, 2.0f));
    game.Step();
    ASSERT_TRUE(game.Click("PlayButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.world.ActiveSceneIndex() == 2; }, 2.0f));
    EXPECT_EQ(game.ScenesLoaded(), (std::vector<std::string>{"1", "3", "1", "2"}));
}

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
    game.RunSeconds(0.2f);
    fader->FadeToLevel(3);
    ASSERT_TRUE(game.RunUntil([&] { return game.ScenesLoaded().size() == 2; }, 2.0f));
    EXPECT_EQ(game.ScenesLoaded().back(), "3");
}

TEST(SceneFlowTest, TheSelectedCharacterIsSpawnedAndAnUnknownOneFallsBackToTheFirst) {
    const std::pair<int, std::string> cases[] = {{1, "Runner1"}, {2, "Runner2"}, {7, "Runner0"}};
    for (const auto& [selected, expected] : cases) {
        FlowTestWorld game;
        game.saved().Set(SavedKeys::SelectedPlayer, selected);
        game.StartRun();
        ASSERT_NE(game.runner(), nullptr) << selected;
        EXPECT_EQ(game.runner()->gameObject().name, expected) << selected;
        EXPECT_EQ(game.world.log.Contains("No runner template for character"), selected == 7) << selected;
    }
}

}  // namespace
