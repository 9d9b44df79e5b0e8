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
    std::mutex mutex;
    std::vector<std::string> made;

    AudioClipPtr Clip(const std::string& name, std::function<void()> whileMaking = {}) {
        return std::make_shared<const AudioClip>(name, 48000, 1, 4, 0, [this, name, whileMaking] {
            if (whileMaking) whileMaking();
            const std::lock_guard lock(mutex);
            made.push_back(name);
            return std::vector<float>(4, 0.5f);
        });
    }
};

}  // namespace

TEST(ClipPreparer, MakesWantedClipsFirstThenTheOnesAheadEachOnce) {
    MakingLog log;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The job is held inside the first clip while the others are handed over, so the order
    // below is the job's choice and not a race with it.
    const AudioClipPtr first = log.Clip("first", [&started, released] {
        started.set_value();
        released.wait();
    });
    ClipPreparer preparer;
    preparer.Ahead(first);
    started.get_future().wait();

    const AudioClipPtr ahead = log.Clip("ahead");
    const AudioClipPtr wanted = log.Clip("wanted");
    const AudioClipPtr alsoWanted = log.Clip("alsoWanted");
    const AudioClipPtr madeOnTheLoop = log.Clip("madeOnTheLoop");
    preparer.Ahead(ahead);
    preparer.Want(wanted);
    preparer.Ahead(madeOnTheLoop);
    preparer.Want(alsoWanted);
    preparer.Want(ahead);  // wanted after all: its place ahead is then passed over
    madeOnTheLoop->Prepare();  // played before its turn came
    release.set_value();
    preparer.WaitUntilIdle();

    EXPECT_EQ(log.made, (std::vector<std::string>{"madeOnTheLoop", "first", "wanted", "alsoWanted", "ahead"}));
    for (const AudioClipPtr& clip : {first, ahead, wanted, alsoWanted, madeOnTheLoop}) EXPECT_TRUE(clip->IsPrepared());
}

TEST(ClipPreparer, TheLoopNeedingAClipBeingMadeWaitsForItRatherThanMakingItAgain) {
    MakingLog log;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const AudioClipPtr music = log.Clip("music", [&started, released] {
        started.set_value();
        released.wait();
    });
    ClipPreparer preparer;
    preparer.Want(music);
    started.get_future().wait();
    std::thread loop([&music] { EXPECT_EQ(music->Samples()[0], 0.5f); });
    release.set_value();
    loop.join();
    preparer.WaitUntilIdle();
    EXPECT_EQ(log.made, std::vector<std::string>{"music"});
}

TEST(ClipPreparer, GoingAwayWhileMakingAClipFinishesItFirst) {
    MakingLog log;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const AudioClipPtr current = log.Clip("current", [&started, released] {
        started.set_value();
        released.wait();
    });
    std::thread releaser;
    {
        ClipPreparer preparer;
        preparer.Want(current);
        started.get_future().wait();
        preparer.Want(log.Clip("queued"));
        releaser = std::thread([&release] { release.set_value(); });
    }
    releaser.join();
    EXPECT_TRUE(current->IsPrepared());
}
