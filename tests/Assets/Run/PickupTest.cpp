/*
 * Runs a real runner along a flat track and checks what rings, gems, hearts and power-ups do to
 * it. Tests place objects from their templates, advance the simulation frame by frame and then
 * read the runner's fields, the saved store, achievement progress, the recorded sounds and the
 * live objects. The ground must exist before the runner is spawned, and spawning already runs
 * three frames. At the starting time scale of 1.4 the runner covers about 13.3 units per second,
 * which decides the distances and waiting times used here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Assets/Prefabs/PickupPrefabs.h"
#include "Assets/Scripts/Magnet.h"
#include "Assets/Scripts/Ring.h"
#include "Assets/Scripts/Skooter.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/RecordingAudioOutput.h"
#include "Platform/Particles/ParticleSystem.h"
#include "tests/Assets/Run/RunTestWorld.h"

namespace {

class PickupTest : public ::testing::Test {
protected:
    void SetUp() override { game.AddGround(); }

    // The returned reference stays usable after a plain pickup, because collecting deactivates the
    // object instead of destroying it. A ring that may be destroyed has to be watched through a
    // Ref.
    GameObject& Place(std::string_view pickup, const Vector3& at) {
        return game.world.Instantiate(pickup, at, kIdentityRotation);
    }
    // Counts by object name and leaves out objects waiting to be destroyed. Inactive objects still
    // count, so a collected pickup is not the same as a removed one.
    int Alive(std::string_view name) const { return game.Alive(name); }

    RunTestWorld game;
};

TEST_F(PickupTest, RunnerCollectsWhatItRunsThrough) {
    game.AddAchievements();
    Player& player = game.SpawnRunner();
    GameObject& ring = Place(kRingTemplate, {0.0f, 1.0f, 6.0f});
    GameObject& gem = Place(kGemShardTemplate, {0.0f, 1.0f, 9.0f});
    GameObject& heart = Place(kHeartTemplate, {0.0f, 1.0f, 12.0f});
    GameObject& beside = Place(kRingTemplate, {3.0f, 1.0f, 8.0f});
    // The bursts are counted in the frame their pickup disappears, before further time passes. The
    // gem at z = 9 is reached after about 0.7 seconds, well inside the limit.
    ASSERT_TRUE(game.RunUntil([&] { return !gem.activeSelf(); }, 2.0f));
    EXPECT_EQ(Alive(kGemBurst), 1);
    ASSERT_TRUE(game.RunUntil([&] { return !heart.activeSelf(); }, 2.0f));
    EXPECT_EQ(Alive(kHeartBurst), 1);
    // Another half second carries the runner over six units past the heart, so the ring beside the
    // track at z = 8 has had its chance and a second collection would show in the counts below.
    game.RunSeconds(0.5f);

    EXPECT_EQ(player.rings, 1);
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_TRUE(beside.activeSelf()) << "in the next lane";
    EXPECT_FALSE(gem.activeSelf());
    EXPECT_FALSE(heart.activeSelf());
    EXPECT_EQ(game.saved().Get(SavedKeys::Gems), 1);
    // A fresh store holds one heart: a picked-up heart makes two.
    EXPECT_EQ(game.saved().Get(SavedKeys::Heart), 2);
    EXPECT_EQ(game.SoundCount(player.ringSFX), 1);
    EXPECT_EQ(game.SoundCount(player.gemSFX), 1);
    EXPECT_EQ(game.SoundCount(player.heartSFX), 1);
}

TEST_F(PickupTest, MagnetHomesRingsWithinTenUnits) {
    Player& player = game.SpawnRunner();
    player.ActivateMagnet();
    EXPECT_EQ(game.SoundCount(player.magnetSFX), 1);
    EXPECT_TRUE(player.magnetPS->isPlaying());
    // In the left lane, out of reach of the runner's own trigger.
    GameObject& ring = Place(kRingTemplate, player.GetPosition() + Vector3{-3.0f, 1.0f, 14.0f});
    const Vector3 start = ring.transform.Position();
    // Two frames bring the runner only about 0.44 units closer, which leaves the ring nearly 14
    // units away.
    game.Step(2);
    EXPECT_EQ(ring.transform.Position(), start) << "more than 10 units away";
    ASSERT_TRUE(game.RunUntil([&] { return ring.GetComponent<Ring>()->isMoved; }, 2.0f));
    // The distance is read after the whole frame, when runner and ring may both have moved. The
    // extra 0.5 absorbs that, as the runner alone covers about 0.22 units per frame.
    EXPECT_LE(glm::distance(ring.transform.Position(), player.GetPosition()), 10.0f + 0.5f);
    // The runner never leaves the middle lane, so the ring can only be collected by coming to it.
    ASSERT_TRUE(game.RunUntil([&] { return !ring.activeSelf(); }, 2.0f));
    EXPECT_EQ(player.rings, 1);
}

TEST_F(PickupTest, MagnetSwitchesOffAfterTwentySecondsOfScaledTime) {
    Player& player = game.SpawnRunner();
    player.ActivateMagnet();
    // At scale 1 a frame is 1/60 second of scaled time, so 1199 frames end just short of 20
    // seconds. At 1.4 the magnet would run out after about 14.3 real seconds.
    game.world.time.timeScale = 1.0f;
    game.Step(1199);
    EXPECT_TRUE(player.isMagnetActivated);
    ASSERT_TRUE(game.RunUntil([&] { return !player.isMagnetActivated; }, 0.1f));
    EXPECT_FALSE(player.magnetPS->isPlaying());
}

TEST_F(PickupTest, TutorialRingNeverHomesButIsCollected) {
    Player& player = game.SpawnRunner();
    player.ActivateMagnet();
    // About 5.9 units away, so an ordinary ring would home from here.
    GameObject& aside = Place(kTutorialRingTemplate, player.GetPosition() + Vector3{-3.0f, 1.0f, 5.0f});
    GameObject& ahead = Place(kTutorialRingTemplate, player.GetPosition() + Vector3{0.0f, 1.0f, 8.0f});
    const Vector3 start = aside.transform.Position();
    game.RunSeconds(1.0f);
    EXPECT_EQ(aside.transform.Position(), start);
    EXPECT_FALSE(ahead.activeSelf());
    EXPECT_EQ(player.rings, 1);
}

TEST_F(PickupTest, HomingRingBurstsWhenTheRunnerDiesAndAWaitingRingStays) {
    Player& player = game.SpawnRunner();
    player.ActivateMagnet();
    // This offset is about 9.5 units long, just inside the magnet's range, while the ring 40 units
    // ahead stays outside it.
    GameObject& homing = Place(kRingTemplate, player.GetPosition() + Vector3{-3.0f, 1.0f, 9.0f});
    GameObject& waiting = Place(kRingTemplate, player.GetPosition() + Vector3{-3.0f, 1.0f, 40.0f});
    ASSERT_TRUE(game.RunUntil([&] { return homing.GetComponent<Ring>()->isMoved; }, 1.0f));
    // Taken while the ring is alive. Once it is destroyed the plain reference must not be used,
    // but the Ref can still be tested.
    Ref<GameObject> homingRef(homing);
    player.PlayDeathEffects();
    game.Step(2);
    EXPECT_FALSE(homingRef);
    EXPECT_EQ(Alive(kRingBurst), 1);
    EXPECT_TRUE(waiting.activeSelf());
    EXPECT_FALSE(waiting.IsDestroyPending());
}

TEST_F(PickupTest, OwnedMagnetItemKeepsTheAuraAndRemovesMagnetPickups) {
    // The item is stored and the pickup placed before the runner exists, so the frames inside
    // SpawnRunner are enough to remove the pickup. At z = 30 the runner cannot have collected it.
    game.saved().Set(SavedKeys::Magnet, 1);
    Place(kMagnetTemplate, {0.0f, 1.0f, 30.0f});
    Player& player = game.SpawnRunner();
    EXPECT_EQ(Alive(kMagnetTemplate), 0);
    EXPECT_TRUE(player.haveMagnetItem);
    // Twenty real seconds are 28 scaled ones, well past the point where a collected magnet
    // switches off.
    game.RunSeconds(20.0f);
    EXPECT_TRUE(player.isMagnetActivated);
    EXPECT_TRUE(player.magnetPS->isPlaying());
    EXPECT_EQ(game.SoundCount(player.magnetSFX), 0);
}

TEST_F(PickupTest, PowerUpsProgressPowerfulButTheScooterDoesNot) {
    game.AddAchievements();
    Player& player = game.SpawnRunner();
    Place(kMagnetTemplate, {0.0f, 1.0f, 5.0f});
    Place(kDoubleScoreTemplate, {0.0f, 1.0f, 9.0f});
    Place(kSkooterTemplate, {0.0f, 1.0f, 13.0f});
    // Covers about 20 units, past the last pickup at z = 13. All three take effect, yet only two
    // count as progress.
    game.RunSeconds(1.5f);
    EXPECT_TRUE(player.isMagnetActivated);
    EXPECT_TRUE(player.isDoubleScoreActive);
    EXPECT_TRUE(player.isDriving);
    EXPECT_EQ(game.Progress("ACH_POWERFUL"), 2);
}

TEST_F(PickupTest, MountingTheScooterEndsARoll) {
    Player& player = game.SpawnRunner();
    game.Press(Key::Down);
    ASSERT_TRUE(player.isRolling);
    player.StartDriving();
    EXPECT_FALSE(player.isRolling);
    // A roll turns this layer pair off. If mounting did not restore it, the rider would go on
    // passing through overhead obstacles.
    EXPECT_FALSE(game.physics().GetIgnoreLayerCollision(kRunnerLayer, kOverheadLayer));
    EXPECT_TRUE(player.isDriving);
    EXPECT_TRUE(player.skooter->activeSelf());
    EXPECT_TRUE(player.anim->GetBool("IsDriving"));
    EXPECT_EQ(game.SoundCount(player.drivingSFX), 1);
}

TEST_F(PickupTest, ScooterRideChangesOnlyTheJumpAndRollSounds) {
    Player& player = game.SpawnRunner();
    player.StartDriving();
    game.Press(Key::Up);
    EXPECT_EQ(game.SoundCount(player.skooterJumpSFX), 1);
    EXPECT_EQ(game.SoundCount(player.jumpSFX), 0);
    EXPECT_FLOAT_EQ(player.direction.y, player.jumpForce);
    // The roll is tested from the ground, so the jump has to finish first. Down in the air would
    // also start a dive.
    ASSERT_TRUE(game.Land(player));
    game.Step(30);
    game.Press(Key::Down);
    EXPECT_EQ(game.SoundCount(player.skooterSlideSFX), 1);
    EXPECT_EQ(game.SoundCount(player.rollSFX), 0);
}

TEST_F(PickupTest, ScooterPickupMadeWhileDrivingRemovesItself) {
    Player& player = game.SpawnRunner();
    GameObject& existing = Place(kSkooterTemplate, {0.0f, 1.0f, 10.0f});
    // The first pickup lives through a frame before the ride begins, which sets it apart from the
    // one placed during the ride.
    game.Step();
    player.StartDriving();
    Place(kSkooterTemplate, {3.0f, 1.0f, 20.0f});
    game.Step(2);
    EXPECT_EQ(Alive(kSkooterTemplate), 1);
    // One made before the ride can still be collected: the mount sound again, the ride unchanged.
    ASSERT_TRUE(game.RunUntil([&] { return !existing.activeSelf(); }, 2.0f));
    EXPECT_TRUE(player.isDriving);
    // One sound comes from the direct StartDriving call and one from the collected pickup.
    EXPECT_EQ(game.SoundCount(player.drivingSFX), 2);
}

}  // namespace

TEST_F(PickupTest, RingsInAQuickChainClimbInPitchKeepMovingPastTheOctaveAndStartLowAgainAfterAPause) {
    Player& player = game.SpawnRunner();
    const RecordingAudioOutput& recorder = *game.world.Server<AudioServer>().Recorder();
    std::vector<float> pitches, volumes;
    // Reads the newest recorded start before stepping, so no sound from a later frame can take the
    // ring's place.
    const auto ring = [&] {
        player.AddRing();
        pitches.push_back(recorder.Starts().back().pitch);
        volumes.push_back(recorder.Starts().back().volume);
        game.Step(5);  // rings 83 ms apart
    };
    for (int i = 0; i < 24; ++i) ring();
    // Waits slightly longer than the pause that ends a chain, so the next ring is the first of a
    // new one.
    game.RunSeconds(static_cast<float>(RingChain::kPauseSeconds) + 0.1f);
    ring();

    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    // Two semitones up is a factor of 2^(2/12), about 1.122. The eighth ring reaches a factor of
    // 2, one octave.
    EXPECT_NEAR(pitches[1], std::exp2(2.0f / 12.0f), 1e-4f);  // up the scale
    for (size_t i = 1; i < 8; ++i) EXPECT_GT(pitches[i], pitches[i - 1]) << i;
    EXPECT_NEAR(pitches[7], 2.0f, 1e-4f);
    // A long chain sparkles at and above the octave, never on one note.
    for (size_t i = 8; i < 24; ++i) {
        EXPECT_GE(pitches[i], 2.0f - 1e-4f) << i;
        EXPECT_NE(pitches[i], pitches[i - 1]) << i;
    }
    // Each ring a little softer, down to a floor that holds however long the chain.
    for (size_t i = 1; i < 24; ++i) EXPECT_LE(volumes[i], volumes[i - 1]) << i;
    EXPECT_LT(volumes[7], volumes[0]);
    EXPECT_FLOAT_EQ(volumes[23], RingChain::kQuietestVolume);
    EXPECT_FLOAT_EQ(pitches[24], 1.0f);  // after the pause it starts again, at full level
    EXPECT_FLOAT_EQ(volumes[24], volumes[0]);
}
