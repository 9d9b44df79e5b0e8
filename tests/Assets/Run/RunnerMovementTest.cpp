/*
 * Drives a runner with queued keys, touches and taps and checks its lanes, jumps, rolls, shadow,
 * dust, footsteps and skin. Input takes effect in the next simulated frame, and the Press helper
 * queues the release only after that frame, so the release arrives one frame later. Most tests
 * share a fixture that lays the ground and spawns a running character in the middle lane.
 * Distances rest on a time scale of 1.4 and 60 frames per second, which gives about 0.22 units
 * forward per frame. A runner that hits a barrier is gone, so tests with barriers ask
 * Player::Instance before reading its position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Assets/Prefabs/HazardPrefabs.h"
#include "Assets/Scripts/FootstepPlayer.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/MeshRenderer.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

class RunnerMovementTest : public ::testing::Test {
protected:
    // The ground comes first because spawning runs three frames, in which the runner has to find
    // something to stand on.
    void SetUp() override {
        game.AddGround();
        player = &game.SpawnRunner();
    }
    float X() const { return player->GetPosition().x; }
    // Crossing both lane gaps is 6 units at 28 units per real second, about 0.21 seconds, so half
    // a second is enough from any lane.
    void SettleOnLane() { game.RunSeconds(0.5f); }

    RunTestWorld game;
    // Points into the world and does not own the runner. It must not be read after the runner has
    // died.
    Player* player = nullptr;
};

TEST_F(RunnerMovementTest, StartsRunningOnTheMiddleLaneInGearOne) {
    EXPECT_TRUE(player->isGameStarted);
    EXPECT_EQ(Player::Instance.Target(), player);
    EXPECT_TRUE(player->characterController->isGrounded());
    EXPECT_FLOAT_EQ(game.timeScale(), 1.4f);
    EXPECT_FLOAT_EQ(GameManager::gameTimeScale, 1.4f);
    EXPECT_FLOAT_EQ(player->gravity, -40.0f / 1.025f);
    EXPECT_EQ(player->desiredLane, 1);
    const float z = player->GetPosition().z;
    game.RunSeconds(1.0f);
    // 9.5 units a second of scaled time at 1.4.
    EXPECT_NEAR(player->GetPosition().z - z, 13.3f, 0.3f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(RunnerMovementTest, ArrowKeysKeepTheRunnerOnTheTrack) {
    // Each case starts from a settled lane and sends its keys within one frame. Outward keys on an
    // outer lane change nothing, and opposite keys in the same frame cancel out.
    struct Case {
        int startLane;
        std::vector<Key> sameFrame;
        int lane;
        float x;
    };
    const Case cases[] = {
        {0, {Key::Left}, 0, -3.0f},
        {2, {Key::Right}, 2, 3.0f},
        {1, {Key::Left}, 0, -3.0f},
        {1, {Key::Right}, 2, 3.0f},
        {1, {Key::Right, Key::Left}, 1, 0.0f},
    };
    for (const Case& c : cases) {
        // Written directly to set up the case without going through input.
        player->desiredLane = c.startLane;
        SettleOnLane();
        // Press would run a frame between keys, so the events are queued by hand and one step
        // delivers them together.
        for (Key key : c.sameFrame) game.input().QueueKeyDown(key);
        game.Step();
        for (Key key : c.sameFrame) game.input().QueueKeyUp(key);
        EXPECT_EQ(player->desiredLane, c.lane) << "from lane " << c.startLane;
        SettleOnLane();
        // The slide has to stop exactly on the lane, without overshooting by part of a frame.
        EXPECT_FLOAT_EQ(X(), c.x) << "from lane " << c.startLane;
    }
}

TEST_F(RunnerMovementTest, LaneChangeSlidesAtTwentyUnitsPerSecondOfScaledTime) {
    game.Press(Key::Left);
    // The press frame already slides: 20 x 1.4 / 60 per frame.
    EXPECT_NEAR(X(), -20.0f * 1.4f / 60.0f, 1e-3f);
    // Three more frames make four in all, about 1.87 of the 3 units. The following six would carry
    // the runner past the lane if the slide were not stopped there.
    game.RunSeconds(0.05f);
    EXPECT_GT(X(), -3.0f);
    game.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(X(), -3.0f);
}

TEST_F(RunnerMovementTest, SwipeFiresOncePastOnePercentOfTheScreenWidth) {
    const Vector2 down{800.0f, 500.0f};
    game.TouchBegin(0, down);
    game.TouchMove(0, down + Vector2{game.Width(0.009f), 0.0f});
    EXPECT_EQ(player->desiredLane, 1) << "under the threshold";
    EXPECT_TRUE(player->isSwiping);
    // Travel counts from where the finger came down. This move adds only 0.2 percent of the width
    // to the last one, but the total of 1.1 percent passes the threshold.
    game.TouchMove(0, down + Vector2{game.Width(0.011f), 0.0f});
    EXPECT_EQ(player->desiredLane, 2);
    EXPECT_FALSE(player->isSwiping);
    // A long move back is ignored because this touch has already used its action.
    game.TouchMove(0, down + Vector2{-game.Width(0.2f), 0.0f});
    EXPECT_EQ(player->desiredLane, 2) << "one touch, one action";
    game.TouchEnd(0, down);
    game.Step();

    game.Swipe({-0.05f, 0.0f});
    EXPECT_EQ(player->desiredLane, 1) << "a new touch swipes again";
}

TEST_F(RunnerMovementTest, DiagonalSwipeWithEqualTravelChangesLane) {
    const Vector2 down{800.0f, 500.0f};
    game.TouchBegin(0, down);
    // Equal travel to the left and up: the horizontal direction wins the tie. The second swipe
    // checks the same for right and down, where a roll would be the alternative.
    game.TouchMove(0, down + Vector2{-64.0f, 64.0f});
    game.TouchEnd(0, down);
    EXPECT_EQ(player->desiredLane, 0);
    EXPECT_LT(player->direction.y, 1.0f) << "no jump";
    game.TouchBegin(0, down);
    game.TouchMove(0, down + Vector2{64.0f, -64.0f});
    game.TouchEnd(0, down);
    EXPECT_EQ(player->desiredLane, 1);
    EXPECT_FALSE(player->isRolling);
}

TEST_F(RunnerMovementTest, SecondFingerSuspendsSwipesUntilOneTouchRemains) {
    const Vector2 down{800.0f, 500.0f};
    game.TouchBegin(0, down);
    game.TouchBegin(1, {200.0f, 200.0f});
    // Five times the threshold, yet ignored while two fingers are down.
    game.TouchMove(0, down + Vector2{game.Width(0.05f), 0.0f});
    EXPECT_EQ(player->desiredLane, 1);
    game.TouchEnd(1, {200.0f, 200.0f});
    game.Step();
    // The first finger is still tracked from where it came down.
    game.TouchMove(0, down + Vector2{game.Width(0.06f), 0.0f});
    EXPECT_EQ(player->desiredLane, 2);
}

TEST_F(RunnerMovementTest, SwipeUpJumpsAndLetsOverheadMeetGroundAgain) {
    // Switched off by hand so that the test can see which input turns it back on. The arrow key
    // leaves it off and only the swipe restores it.
    game.physics().IgnoreLayerCollision(kOverheadLayer, kGroundLayer, true);
    game.Press(Key::Up);
    EXPECT_TRUE(game.physics().GetIgnoreLayerCollision(kOverheadLayer, kGroundLayer)) << "the arrow key does not";
    ASSERT_TRUE(game.Land(*player));
    game.Step(30);
    game.Swipe({0.0f, 0.05f});
    // Swipe runs one more frame after the move that triggers the jump, so gravity has already
    // taken a little of the speed and an exact comparison would fail.
    EXPECT_GT(player->direction.y, player->jumpForce * 0.9f);
    EXPECT_EQ(game.SoundCount(player->jumpSFX), 2);
    EXPECT_FALSE(game.physics().GetIgnoreLayerCollision(kOverheadLayer, kGroundLayer));
}

TEST_F(RunnerMovementTest, JumpOnlyFromTheGround) {
    game.Press(Key::Up);
    // The press frame ends with the full jump speed, before gravity has reduced it.
    EXPECT_FLOAT_EQ(player->direction.y, player->jumpForce);
    EXPECT_EQ(game.SoundCount(player->jumpSFX), 1);
    game.Step(5);
    EXPECT_FALSE(player->characterController->isGrounded());
    EXPECT_GT(player->GetPosition().y, 0.5f);

    // Both ways of jumping are tried in the air, and the sound count shows that neither started a
    // second jump.
    game.Swipe({0.0f, 0.05f});
    game.Press(Key::Up);
    EXPECT_EQ(game.SoundCount(player->jumpSFX), 1) << "no jump in the air";
    ASSERT_TRUE(game.Land(*player));
    EXPECT_NEAR(player->GetPosition().y, 0.0f, 0.1f);
}

TEST_F(RunnerMovementTest, SwipeDownInTheAirFastFallsAndRolls) {
    game.Press(Key::Up);
    game.Step(6);
    // Makes sure the runner is still rising, so the downward speed below must come from the swipe
    // and not from an ordinary fall.
    const float rising = player->direction.y;
    ASSERT_GT(rising, 0.0f);
    game.Swipe({0.0f, -0.05f});
    EXPECT_TRUE(player->isRolling);
    EXPECT_EQ(game.SoundCount(player->rollSFX), 1);
    EXPECT_LT(player->direction.y, -player->jumpForce * 0.9f);
    // Already rolling: the down arrow still dives, without a second roll.
    game.Press(Key::Down);
    // The dive sets the downward speed again even though the roll is already under way.
    EXPECT_LE(player->direction.y, -player->jumpForce);
    EXPECT_EQ(game.SoundCount(player->rollSFX), 1);
    ASSERT_TRUE(game.Land(*player));
}

TEST_F(RunnerMovementTest, SwipeDownWhileRollingDoesNothing) {
    game.Press(Key::Down);
    ASSERT_TRUE(player->isRolling);
    // On the ground a second roll request is dropped, so the roll sound is not repeated.
    game.Swipe({0.0f, -0.05f});
    EXPECT_EQ(game.SoundCount(player->rollSFX), 1);
}

TEST_F(RunnerMovementTest, RollSwitchesOffRunnerAgainstOverheadUntilTheRollClipEnds) {
    // The pair must collide beforehand, otherwise the checks below would not prove that the roll
    // switched it off.
    ASSERT_FALSE(game.physics().GetIgnoreLayerCollision(kRunnerLayer, kOverheadLayer));
    game.Press(Key::Down);
    EXPECT_TRUE(player->isRolling);
    EXPECT_TRUE(player->anim->GetBool("IsRolling"));
    EXPECT_TRUE(game.physics().GetIgnoreLayerCollision(kRunnerLayer, kOverheadLayer));
    game.Step();
    EXPECT_TRUE(player->anim->IsInState("Roll"));

    // Read one frame after the roll began, which is about 0.023 seconds of scaled time. The
    // tolerance of 0.05 covers this. The expected 0.855 scaled seconds are about 0.61 real ones.
    const double started = game.world.time.time;
    ASSERT_TRUE(game.RunUntil([&] { return !player->isRolling; }, 3.0f));
    // The roll lasts as long as its clip, in scaled time.
    EXPECT_NEAR(game.world.time.time - started, 0.9 * 0.95, 0.05);
    EXPECT_FALSE(game.physics().GetIgnoreLayerCollision(kRunnerLayer, kOverheadLayer));
    EXPECT_FALSE(player->anim->GetBool("IsRolling"));
    // The flag is cleared first, and the animator gets two frames to return to running.
    game.Step(2);
    EXPECT_TRUE(player->anim->IsInState("Run"));
}

TEST_F(RunnerMovementTest, LeavingTheRollStateEndsTheRoll) {
    game.Press(Key::Down);
    game.Step();
    ASSERT_TRUE(player->anim->IsInState("Roll"));
    // A jump out of the roll leaves the state before the clip ends.
    game.Press(Key::Up);
    game.Step();
    // Ending the roll cannot depend on the clip reaching its end. If it did, a jump out of the
    // roll would leave the runner passing through overhead obstacles.
    EXPECT_FALSE(player->isRolling);
    EXPECT_FALSE(game.physics().GetIgnoreLayerCollision(kRunnerLayer, kOverheadLayer));
}

TEST_F(RunnerMovementTest, RollPassesUnderAHighBarrierThatStopsAStandingRunner) {
    game.world.Instantiate(kHighBarrier, {0.0f, 0.0f, 12.0f}, kIdentityRotation);
    ASSERT_TRUE(game.RunUntil([&] { return player->GetPosition().z > 8.0f; }));
    // A roll covers about 8 units, so one started just past z = 8 lasts until the runner is beyond
    // the barrier at z = 12.
    game.Press(Key::Down);
    ASSERT_TRUE(game.RunUntil([&] { return player->GetPosition().z > 16.0f; }, 3.0f));
    EXPECT_TRUE(Player::Instance.Get());

    // Placed about 14 units ahead, which takes roughly a second to reach. The roll has ended by
    // then and the runner arrives standing.
    game.world.Instantiate(kHighBarrier, {0.0f, 0.0f, 30.0f}, kIdentityRotation);
    // The wait ends when the runner dies or gets past z = 32. The combined condition is true only
    // if it got past alive. Instance is tested first so that a dead runner's position is never
    // read.
    EXPECT_FALSE(game.RunUntil([&] { return !Player::Instance.Get() || player->GetPosition().z > 32.0f; }, 3.0f) &&
                 Player::Instance.Get())
        << "a runner that does not roll meets the barrier";
    EXPECT_FALSE(Player::Instance.Get());
}

TEST_F(RunnerMovementTest, SecondDownDuringADiveKeepsTheRollUnderAHighBarrier) {
    game.world.Instantiate(kHighBarrier, {0.0f, 0.0f, 14.0f}, kIdentityRotation);
    ASSERT_TRUE(game.RunUntil([&] { return player->GetPosition().z > 9.0f; }));
    game.Press(Key::Up);
    // Eight frames after the jump the runner is near z = 11 and still in the air, so the dive and
    // its roll begin just before the barrier at z = 14.
    game.Step(8);
    game.Press(Key::Down);
    ASSERT_TRUE(player->anim->IsInState("Roll"));
    // Still in the air: the second Down only dives again.
    ASSERT_FALSE(player->characterController->isGrounded());
    game.Press(Key::Down);
    EXPECT_TRUE(player->isRolling) << "the second dive ended the roll";
    EXPECT_TRUE(player->anim->IsInState("Roll"));
    // Had the second dive ended the roll, the overhead layer would collide again and the barrier
    // would stop the runner here.
    ASSERT_TRUE(game.RunUntil([&] { return !Player::Instance.Get() || player->GetPosition().z > 16.0f; }, 3.0f));
    EXPECT_TRUE(Player::Instance.Get()) << "the runner met the barrier it rolled under";
}

TEST_F(RunnerMovementTest, PausedInputIsTakenAndApproachedOnceTimeRuns) {
    // With time stopped, frames still run and read input, but nothing moves. The chosen lane is
    // remembered and the slide happens once the scale is restored.
    game.world.time.timeScale = 0.0f;
    const Vector3 before = player->GetPosition();
    game.Press(Key::Left);
    game.Step(10);
    EXPECT_EQ(player->desiredLane, 0);
    EXPECT_EQ(player->GetPosition(), before);
    game.world.time.timeScale = 1.4f;
    game.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), -3.0f);
}

TEST_F(RunnerMovementTest, BlobShadowSitsOnTheGroundOrAtAQuarterUnitOverAGap) {
    GameObject& shadow = *player->blobShadow;
    EXPECT_NEAR(shadow.transform.Position().y, 0.25f, 2e-3f);
    game.Press(Key::Up);
    game.Step(10);
    EXPECT_NEAR(shadow.transform.Position().y, 0.25f, 2e-3f) << "stays on the ground below the jump";

    // A raised platform below the runner catches the shadow ray.
    GameObject& ledge = game.world.CreateGameObject("Ledge");
    ledge.layer = kGroundLayer;
    AddSolidBox(ledge, {1.0f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.0f});
    // The ledge is one unit long and sits slightly ahead, so it is still below the runner after
    // the next frame has carried it about 0.22 units forward.
    ledge.transform.SetPosition(player->GetPosition() + Vector3{0.0f, -0.6f, 0.4f});
    game.Step();
    EXPECT_GT(shadow.transform.Position().y, 0.3f);

    // Past the end of the ground there is nothing to hit.
    GameTestWorld bare;
    // This world has no ground at all. The runner starts five units up and is still falling when
    // the shadow is read.
    Player& flying =
        *bare.world.Instantiate(kRunnerTemplates[0], {2.0f, 5.0f, 0.0f}, kIdentityRotation).GetComponent<Player>();
    bare.Step(2);
    const Vector3 p = flying.GetPosition();
    const Vector3 s = flying.blobShadow->transform.Position();
    // With no hit the shadow drops to a fixed height but still follows the runner sideways and
    // forwards.
    EXPECT_FLOAT_EQ(s.y, 0.25f);
    EXPECT_FLOAT_EQ(s.x, p.x);
    EXPECT_FLOAT_EQ(s.z, p.z);
}

TEST_F(RunnerMovementTest, DustFollowsTheGround) {
    ASSERT_TRUE(player->DustPS->isPlaying());
    EXPECT_FLOAT_EQ(player->DustPS->emission.rateOverTime, 5.0f);
    game.Press(Key::Up);
    game.Step(3);
    // Both effects must stop in the air, since neither makes sense without contact with the
    // ground.
    EXPECT_FLOAT_EQ(player->DustPS->emission.rateOverTime, 0.0f);
    EXPECT_FLOAT_EQ(player->DebrisPS->emission.rateOverTime, 0.0f);
    ASSERT_TRUE(game.Land(*player));
    // Gives the runner one more update after landing in which to switch the emission back on.
    game.Step();
    EXPECT_FLOAT_EQ(player->DebrisPS->emission.rateOverTime, 5.0f);
}

TEST_F(RunnerMovementTest, RunClipPlaysFootsteps) {
    // Drops whatever was recorded while the runner was being spawned.
    game.sounds.clear();
    game.RunSeconds(1.0f);
    int steps = 0;
    // Finding the prefix at position 0 means the clip name starts with it, whichever variation was
    // played.
    for (const std::string& clip : game.sounds) steps += clip.rfind("Footstep", 0) == 0 ? 1 : 0;
    // Two footfalls per 0.6 s run cycle, at 1.4 times speed.
    EXPECT_GE(steps, 3);
}

TEST(RunnerStartTest, NotStartedRunnerWaitsForSpaceOrATap) {
    RunTestWorld game;
    game.AddGround();
    Player& player = game.SpawnRunner();
    // A spawned runner is already started, so the flag is cleared to bring back the waiting state.
    // The same is done before the tap.
    player.isGameStarted = false;
    const float z = player.GetPosition().z;
    game.Step(10);
    EXPECT_FLOAT_EQ(player.GetPosition().z, z);
    game.Press(Key::Space);
    EXPECT_TRUE(player.isGameStarted);

    player.isGameStarted = false;
    game.input().QueuePointerDown({10.0f, 10.0f});
    game.Step();
    game.input().QueuePointerUp({10.0f, 10.0f});
    EXPECT_TRUE(player.isGameStarted);
}

// The dark skin is worn when it is selected and was bought; a selection alone is not enough.
TEST(RunnerSkinTest, StoredChoiceSelectsTheModelsSkin) {
    // Covers bought but not selected, both, and selected but not bought. Each pair gets its own
    // world, and both keys are stored before the runner is created.
    for (const auto& [selected, bought] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 0}}) {
        RunTestWorld game;
        game.AddGround();
        game.saved().Set(PlayerSkinSelectedKey(2), selected);
        game.saved().Set(PlayerSkinKey(2), bought);
        Player& player = game.SpawnRunner(Vectors::zero, 2);
        auto* model = player.gameObject().GetComponentInChildren<FootstepPlayer>();
        ASSERT_NE(model, nullptr);
        const Material& worn = model->myRenderer->sharedMaterial;
        EXPECT_EQ(worn, selected && bought ? model->darkSkinMat : model->defaultSkinMat) << selected << bought;
        // If both materials were the same, the comparison above would pass whatever skin was
        // chosen.
        EXPECT_NE(model->darkSkinMat, model->defaultSkinMat);
    }
}

}  // namespace

TEST_F(RunnerMovementTest, FootstepsNeverRepeatTheLastOneAndUseEveryVariation) {
    game.sounds.clear();
    // Ten seconds give about 46 footfalls, so all four variations have ample chance to appear. The
    // minimum of 20 keeps the checks below from passing on a nearly empty list.
    game.RunSeconds(10.0f);
    std::vector<std::string> steps;
    for (const std::string& clip : game.sounds) {
        if (clip.rfind("Footstep", 0) == 0) steps.push_back(clip);
    }
    ASSERT_GE(steps.size(), 20u);
    // Only neighbours are compared: a variation may return, but not directly after itself.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]) << i;
    for (const char* clip : {"Footstep1", "Footstep2", "Footstep3", "Footstep4"}) {
        EXPECT_NE(std::find(steps.begin(), steps.end(), clip), steps.end()) << clip;
    }
}

TEST_F(RunnerMovementTest, ALaneChangeSoundsOnlyWhenTheRunnerChangesLane) {
    game.sounds.clear();
    game.Press(Key::Left);
    game.Press(Key::Left);  // already in the left lane
    game.Press(Key::Right);
    // From the middle lane, the first press and the last one each change lane. The second has
    // nowhere to go and stays silent.
    EXPECT_EQ(game.SoundCount(player->laneChangeSFX), 2);
}
