#include <gtest/gtest.h>

#include "Platform/App/StoreCommitter.h"
#include "Platform/Store/Store.h"
#include "tests/Support/TemporaryDirectory.h"

namespace {

// A browser copies the saved game to lasting storage after each frame that wrote to it: it must
// hear of every such frame and of no other.
TEST(StoreCommitterTest, TellsOfEachFrameThatWroteChangesAndOfNoOther) {
    const TemporaryDirectory dir("lanedash-committer");
    Store store(dir / "store.db");
    StoreCommitter committer(store);
    int written = 0;
    committer.OnWritten([&written] { ++written; });

    committer.OnFramePhase(FramePhase::Commit);
    EXPECT_EQ(written, 0) << "a frame without changes";
    store.SetInt("Coins", 3);
    committer.OnFramePhase(FramePhase::Animation);
    EXPECT_EQ(written, 0) << "only the commit phase writes";
    committer.OnFramePhase(FramePhase::Commit);
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(store.HasPendingChanges());
    committer.OnFramePhase(FramePhase::Commit);
    EXPECT_EQ(written, 1) << "nothing new to write";
}

}  // namespace
