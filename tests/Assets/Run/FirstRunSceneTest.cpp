#include <gtest/gtest.h>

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

}  // namespace
