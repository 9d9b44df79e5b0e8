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
