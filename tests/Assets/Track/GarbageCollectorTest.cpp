/*
 * A track part removes itself three scaled seconds after the runner enters its collector trigger,
 * and these tests pin down when that countdown starts, ends or comes to nothing. The fixture makes
 * the runner first and then the part, because the collector looks for its runner only once,
 * shortly after the part appears. Tests then move the runner by setting its position, step the
 * world so that the trigger notices, and advance scaled time around the deadline.
 */
#include <gtest/gtest.h>

#include "tests/Assets/Track/TrackTestWorld.h"

namespace {

// One part at the origin (collector trigger at z = 29) and a runner that is already about; the
// collector finds it 0.25 s after the part appears.
class GarbageCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        track.RegisterPart("Part", 30.0f);
        runner = &track.MakeRunner({0.0f, 1.0f, 0.0f});
        part = track.world.Instantiate("Part", Vectors::zero, kIdentityRotation);
        // Gets past the 0.25 s look-up, so the collector already holds its runner when a test
        // begins.
        track.StepScaled(0.3);
    }
    void EnterTrigger() {
        runner->transform().SetPosition({0.0f, 1.0f, 29.0f});
        // Setting the position alone triggers nothing; the step is what lets the world notice the
        // entry.
        track.Step();
    }
    void LeaveTrigger() {
        runner->transform().SetPosition({0.0f, 1.0f, 40.0f});
        track.Step();
    }
    // A part already marked for destruction counts as gone.
    bool PartExists() const { return part && !part->IsDestroyPending(); }

    TrackTestWorld track;
    Player* runner = nullptr;
    Ref<GameObject> part;
};

TEST_F(GarbageCollectorTest, RemovesThePartThreeScaledSecondsAfterTheRunnerEntered) {
    // Running at scale 1 and 4 shows that the delay follows scaled time. The two waits add up to
    // 3.1 s and so enclose the 3 s deadline.
    for (const float timeScale : {1.0f, 4.0f}) {
        SCOPED_TRACE(timeScale);
        TrackTestWorld fresh;
        fresh.RegisterPart("Part", 30.0f);
        Player& freshRunner = fresh.MakeRunner({0.0f, 1.0f, 0.0f});
        Ref<GameObject> freshPart = fresh.world.Instantiate("Part", Vectors::zero, kIdentityRotation);
        fresh.StepScaled(0.3);
        fresh.world.time.timeScale = timeScale;
        freshRunner.transform().SetPosition({0.0f, 1.0f, 29.0f});
        fresh.Step();

        fresh.StepScaled(2.9);
        EXPECT_TRUE(freshPart) << "still there just before 3 s";
        fresh.StepScaled(0.2);
        EXPECT_FALSE(freshPart) << "gone with its children";
        EXPECT_TRUE(fresh.world.Find("EndPosition") == nullptr);
        EXPECT_TRUE(fresh.world.Find("Collector") == nullptr);
    }
}

TEST_F(GarbageCollectorTest, TwoEntriesWithinThreeSecondsRemoveThePartOnceAtTheFirstDeadline) {
    EnterTrigger();
    track.StepScaled(1.0);
    LeaveTrigger();
    EnterTrigger();
    // Just over 3 s since the first entry but only about 2 s since the second, so a countdown
    // restarted by the second entry would still be running.
    track.StepScaled(2.0);
    EXPECT_FALSE(PartExists());
    // Runs past the second entry's deadline as well; the empty log shows that it passes without
    // complaint.
    track.StepScaled(2.0);
    EXPECT_TRUE(track.world.log.Lines().empty());
}

TEST_F(GarbageCollectorTest, ARunnerThatDiesMeanwhileLeavesThePartInPlace) {
    EnterTrigger();
    track.StepScaled(1.0);
    // The runner goes 1 s into the countdown, and the wait that follows runs well past the
    // deadline.
    track.world.Destroy(runner->gameObject());
    track.StepScaled(3.0);
    EXPECT_TRUE(PartExists());
}

TEST_F(GarbageCollectorTest, OnlyTheRunnerCounts) {
    // The collector recognises the runner by its tag, so the same object without it sets nothing
    // off.
    runner->gameObject().tag = "Untagged";
    EnterTrigger();
    track.StepScaled(3.5);
    EXPECT_TRUE(PartExists());
}

TEST_F(GarbageCollectorTest, APartThatFoundNoRunnerIsNeverRemoved) {
    track.world.Destroy(runner->gameObject());
    track.Step();
    Ref<GameObject> late = track.world.Instantiate("Part", {0.0f, 0.0f, 100.0f}, kIdentityRotation);
    // Longer than the 0.25 s look-up, which therefore ends without a runner. The newcomer then
    // stands at z = 129, inside the trigger of a part placed at 100, since 100 + 29 = 129.
    track.StepScaled(0.5);
    // A runner that turns up after the look-up is not the collector's.
    Player& newcomer = track.MakeRunner({0.0f, 1.0f, 129.0f});
    track.Step();
    track.StepScaled(3.5);
    EXPECT_TRUE(late);
    (void)newcomer;

    GarbageCollector* collector = late->GetComponentInChildren<GarbageCollector>();
    ASSERT_NE(collector, nullptr);
    collector->CollectGarbage();
    track.StepScaled(3.5);
    EXPECT_TRUE(late) << "a collector without its runner removes nothing, however it is asked";
}

TEST_F(GarbageCollectorTest, CollectGarbageCountsDownLikeAnEntry) {
    GarbageCollector* collector = part->GetComponentInChildren<GarbageCollector>();
    ASSERT_NE(collector, nullptr);
    // The runner is still at the start and has entered nothing, so this call alone begins the
    // countdown.
    collector->CollectGarbage();
    track.StepScaled(2.9);
    EXPECT_TRUE(PartExists());
    track.StepScaled(0.2);
    EXPECT_FALSE(PartExists());
}

}  // namespace
