/*
 * Runs the tutorial pieces in a small simulated run: a fixture lays ground, spawns a runner and
 * puts one piece in its path. Tests then advance the world until the runner reaches the piece and
 * count what it spawned or played. Where a second touch or a foreign body is needed, they call
 * OnTriggerEnter directly instead of steering something into the trigger.
 */
#include <gtest/gtest.h>

#include "Assets/Prefabs/TutorialPrefabs.h"
#include "Assets/Scripts/TutorialManager.h"
#include "Assets/Scripts/TutorialObstacle.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.AddGround();
        player = &game.SpawnRunner();
    }
    GameObject& Place(std::string_view piece, const Vector3& at) {
        return game.world.Instantiate(piece, at, kIdentityRotation);
    }
    int Smokes() const { return game.Alive(kSmokePuff); }

    RunTestWorld game;
    // Points into an object that `game` owns, so it is good only while that world lives; SetUp
    // fills it before each test body.
    Player* player = nullptr;
};

TEST_F(TutorialTest, PracticeObstaclePuffsAndBuzzesOnceAndTheRunGoesOn) {
    GameObject& block = Place(kTutorialLaneBlock, {0.0f, 0.0f, 12.0f});
    ASSERT_TRUE(game.RunUntil([&] { return Smokes() > 0; }, 3.0f));
    EXPECT_EQ(Smokes(), 1);
    EXPECT_EQ(game.SoundCount(player->errorSFX), 1);
    Transform* smoke = nullptr;
    for (const auto& object : game.world.Objects()) {
        if (object->name == kSmokePuff) smoke = &object->transform;
    }
    ASSERT_NE(smoke, nullptr);
    // With the block at (0, 0, 12) the puff belongs at (0, 2, 10): two up and two towards the
    // oncoming runner.
    EXPECT_EQ(smoke->Position(), (block.transform.Position() + Vector3{0.0f, 2.0f, -2.0f}));

    // Touched again: nothing more.
    block.GetComponent<TutorialObstacle>()->OnTriggerEnter(*player->characterController);
    game.RunUntil([&] { return player->GetPosition().z > 25.0f; }, 3.0f);
    EXPECT_TRUE(Player::Instance.Get());
    // At most one, not exactly one, so the check holds whether or not the first puff is still
    // alive by now.
    EXPECT_LE(Smokes(), 1);
    EXPECT_EQ(game.SoundCount(player->errorSFX), 1);
}

TEST_F(TutorialTest, RollingPassesUnderThePracticeHighBarrierUntouched) {
    Place(kTutorialHighBarrier, {0.0f, 0.0f, 12.0f});
    // The roll starts four units before the barrier at z 12 and is followed to four units behind
    // it.
    ASSERT_TRUE(game.RunUntil([&] { return player->GetPosition().z > 8.0f; }));
    game.Press(Key::Down);
    game.RunUntil([&] { return player->GetPosition().z > 16.0f; }, 3.0f);
    EXPECT_EQ(game.SoundCount(player->errorSFX), 0);
    EXPECT_EQ(Smokes(), 0);
}

TEST_F(TutorialTest, HintShowsForFiveSecondsOfScaledTimeEachEntry) {
    game.world.time.timeScale = 2.0f;
    GameObject& trigger = Place(kJumpHintTrigger, {0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(game.RunUntil([&] { return game.Alive(kJumpHint) == 1; }, 2.0f));
    GameObject* hint = game.world.Find(kJumpHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform.Position(), Vectors::zero);

    // Entering again a second later shows another over the first.
    game.RunSeconds(0.5f);
    trigger.GetComponent<TutorialManager>()->OnTriggerEnter(*player->characterController);
    game.Step();
    EXPECT_EQ(game.Alive(kJumpHint), 2);
    // Five scaled seconds are two and a half real ones at time scale 2.
    game.RunSeconds(2.0f);
    EXPECT_EQ(game.Alive(kJumpHint), 1);
    // The second hint came half a real second after the first, so about half a second of its two
    // and a half is left here; 0.6 s outlasts it.
    game.RunSeconds(0.6f);
    EXPECT_EQ(game.Alive(kJumpHint), 0);
}

TEST_F(TutorialTest, OnlyTheRunnerTriggersThePieces) {
    GameObject& bystander = game.world.CreateGameObject("Bystander");
    BoxCollider& body = AddSolidBox(bystander, Vectors::one);
    // Both pieces stand far from the runner's lane start, so the direct calls with the bystander's
    // box are what is being tested.
    Place(kTutorialLaneBlock, {9.0f, 0.0f, 80.0f}).GetComponent<TutorialObstacle>()->OnTriggerEnter(body);
    Place(kJumpHintTrigger, {9.0f, 0.0f, 90.0f}).GetComponent<TutorialManager>()->OnTriggerEnter(body);
    game.Step();
    EXPECT_EQ(Smokes(), 0);
    EXPECT_EQ(game.Alive(kJumpHint), 0);
}

}  // namespace
