#include <gtest/gtest.h>

#include "Platform/Render/DrawList.h"
#include "Platform/Render/SceneGather.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

// The first-run scene's stretch before its run start trigger teaches and costs nothing: the practice
// obstacles only buzz, and the gears start once the runner is through.
TEST(FirstRunSceneTest, TutorialStretchIsHarmlessAndEndsAtTheRunStartTrigger) {
    RunTestWorld game;
    game.Launch(3);
    game.Step();
    Player* player = Player::Instance.Target();
    ASSERT_NE(player, nullptr);
    const AudioClipPtr error = player->errorSFX;

    ASSERT_TRUE(game.RunUntil([&] { return !Player::Instance.Get() || player->gameStartTrigger; }, 40.0f));
    ASSERT_TRUE(Player::Instance.Get()) << "the runner died in the tutorial stretch";
    EXPECT_GE(game.SoundCount(error), 1);
    EXPECT_EQ(player->speedGear, 1);
    game.Step(2);
    EXPECT_EQ(player->speedGear, 3);
}

// A new player reads a see-through hazard as a broken one: through the tutorial stretch nothing
// past the runner is drawn see-through, the practice obstacles included; only what stands between
// the eye and the runner may be.
TEST(FirstRunSceneTest, NothingPastTheRunnerIsDrawnSeeThrough) {
    constexpr float kTallestHazard = 8.0f;
    RunTestWorld game;
    game.Launch(3);
    game.Step();
    Player* player = Player::Instance.Target();
    ASSERT_NE(player, nullptr);
    SceneGather gather;
    DrawList list;
    int looks = 0;
    while (Player::Instance.Get() && !player->gameStartTrigger && looks < 40) {
        game.RunSeconds(0.5f);
        gather.Gather(game.world, {1280, 720}, list);
        ++looks;
        const Vector3 eye = list.camera.position;
        const float runner = glm::dot(player->GetPosition() - eye, list.camera.forward);
        for (const DrawItem& item : list.transparent) {
            if (item.model[3].y > kTallestHazard) continue;  // the sky's clouds are no obstacle
            const float along = glm::dot(Vector3(item.model[3]) - eye, list.camera.forward);
            EXPECT_LE(along, runner + 1.0f) << item.mesh << " drawn see-through " << along - runner << " past the runner";
        }
    }
    EXPECT_GT(looks, 4);
}

}  // namespace
