/*
 * Checks in which order a background job makes clips, that a clip is made once even when two
 * threads need it, and that destroying the preparer finishes the clip in hand. A making log
 * records each finished clip, and a gate stops the job inside one clip, so the tests can queue
 * more work or start another thread at a known moment.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Audio/ClipPreparer.h"

namespace {

// Clips whose making is written down, in the order it happens.
struct MakingLog {
    // The job and the test thread can both finish clips, so appending needs the lock. The tests
    // read the list after waiting for idle.
    std::mutex mutex;
    std::vector<std::string> made;

    AudioClipPtr Clip(const std::string& name, std::function<void()> whileMaking = {}) {
        return std::make_shared<const AudioClip>(name, 48000, 1, 4, 0, [this, name, whileMaking] {
            // The hook runs before the lock is taken, so a held clip does not block others from
            // being logged, and a clip is logged when it finishes rather than when it starts.
            if (whileMaking) whileMaking();
            const std::lock_guard lock(mutex);
            made.push_back(name);
            return std::vector<float>(4, 0.5f);
        });
    }
};

// Holds the job inside a clip until released, so what is handed over meanwhile is the job's
// choice afterwards and not a race with it.
struct Gate {
    // A promise can be set only once, so a gate holds a single clip.
    std::promise<void> started;
    std::promise<void> release;
    // Must stay declared after release, since members are initialised in order and this one takes
    // its future.
    std::shared_future<void> released = release.get_future().share();

    AudioClipPtr HeldClip(MakingLog& log, const std::string& name) {
        return log.Clip(name, [this] {
            started.set_value();
            released.wait();
        });
    }
    void WaitUntilHeld() { started.get_future().wait(); }
    void Release() { release.set_value(); }
};

}  // namespace

TEST(ClipPreparer, MakesWantedClipsFirstThenTheOnesAheadEachOnce) {
    MakingLog log;
    Gate gate;
    const AudioClipPtr first = gate.HeldClip(log, "first");
    ClipPreparer preparer;
    preparer.Ahead(first);
    gate.WaitUntilHeld();

    const AudioClipPtr ahead = log.Clip("ahead");
    const AudioClipPtr wanted = log.Clip("wanted");
    const AudioClipPtr alsoWanted = log.Clip("alsoWanted");
    const AudioClipPtr madeOnTheLoop = log.Clip("madeOnTheLoop");
    preparer.Ahead(ahead);
    preparer.Want(wanted);
    preparer.Ahead(madeOnTheLoop);
    preparer.Want(alsoWanted);
    preparer.Want(ahead);  // wanted after all: its place ahead is then passed over
    // Made on this thread while the job is still held, so it is logged before "first".
    madeOnTheLoop->Prepare();  // played before its turn came
    gate.Release();
    preparer.WaitUntilIdle();

    // After "first" the job takes wanted clips in the order they were wanted, "ahead" last; both
    // entries left in the ahead queue are already made and add nothing.
    EXPECT_EQ(log.made, (std::vector<std::string>{"madeOnTheLoop", "first", "wanted", "alsoWanted", "ahead"}));
    for (const AudioClipPtr& clip : {first, ahead, wanted, alsoWanted, madeOnTheLoop}) EXPECT_TRUE(clip->IsPrepared());
}

TEST(ClipPreparer, TheLoopNeedingAClipBeingMadeWaitsForItRatherThanMakingItAgain) {
    MakingLog log;
    Gate gate;
    const AudioClipPtr music = gate.HeldClip(log, "music");
    ClipPreparer preparer;
    preparer.Want(music);
    gate.WaitUntilHeld();
    // This thread may ask before or after the release; either way the log must show one making.
    std::thread loop([&music] { EXPECT_EQ(music->Samples()[0], 0.5f); });
    gate.Release();
    loop.join();
    preparer.WaitUntilIdle();
    EXPECT_EQ(log.made, std::vector<std::string>{"music"});
}

TEST(ClipPreparer, GoingAwayWhileMakingAClipFinishesItFirst) {
    MakingLog log;
    Gate gate;
    const AudioClipPtr current = gate.HeldClip(log, "current");
    std::thread releaser;
    {
        ClipPreparer preparer;
        preparer.Want(current);
        gate.WaitUntilHeld();
        preparer.Want(log.Clip("queued"));
        // The preparer's destructor waits for the held clip and blocks this thread at the closing
        // brace, so the release has to come from another one.
        releaser = std::thread([&gate] { gate.Release(); });
    }
    releaser.join();
    EXPECT_TRUE(current->IsPrepared());
}
