/*
 * Checks how the track ahead of the runner is grown from part templates. Building the generator
 * places one part at the end of the start part, and from then on each tick adds at most one more
 * while the runner is closer than 100 to the end of the chain. The generator's lastEndPosition
 * carries the state between ticks: a new part starts there and moves it on by its own length.
 * Which template comes next is a random draw that avoids repeating the last index. Tests queue
 * numbers in the world's random source where the outcome of a draw matters.
 */
#include <gtest/gtest.h>

#include "tests/Assets/Track/TrackTestWorld.h"

namespace {

class LevelGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each part is 30 long, which the expected positions below build on.
        for (const char* name : {"PartA", "PartB", "PartC", "PartD"}) track.RegisterPart(name, 30.0f);
    }
    // Counts the first two templates alone, so a test that streams PartC or PartD cannot rely on
    // it.
    int PartCount() const { return static_cast<int>(track.Roots("PartA").size() + track.Roots("PartB").size()); }

    TrackTestWorld track;
};

TEST_F(LevelGeneratorTest, CreationSpawnsOnePartAtTheStartPartsEndAndWaitsForTheRunner) {
    LevelGenerator& generator = track.BuildGenerator({"PartA"}, 20.0f);

    // Before any frame: the start part and one random part.
    ASSERT_EQ(PartCount(), 1);
    // The start part ends at 20, so the first part stands there and the chain then ends at 20 + 30
    // = 50.
    EXPECT_EQ(track.Roots("PartA")[0]->transform.Position(), Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(generator.lastEndPosition, Vector3(0.0f, 0.0f, 50.0f));

    track.Step(30);
    EXPECT_EQ(PartCount(), 1) << "no runner, no streaming";
}

// The runner's distance to the chain's end decides, in all three axes; exactly 100 spawns nothing.
TEST_F(LevelGeneratorTest, SpawnsWhileTheRunnerIsCloserThanTheLookAheadDistance) {
    struct Case {
        const char* what;
        Vector3 runner;  // relative to the chain's end
        int partsAfterOneTick;
    };
    // The offsets of 3 show that the distance is taken in a straight line: the root of 99.99
    // squared plus 3 squared is about 100.04, just out of reach, although the distance along z
    // alone would be within it.
    const Case cases[] = {
        {"exactly 100 behind", {0.0f, 0.0f, -100.0f}, 1},
        {"99.99 behind", {0.0f, 0.0f, -99.99f}, 2},
        {"99.99 behind but 3 up in a jump", {0.0f, 3.0f, -99.99f}, 1},
        {"99.99 behind but one lane over", {3.0f, 0.0f, -99.99f}, 1},
        {"far behind", {0.0f, 0.0f, -300.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so parts from the previous one are not counted.
        TrackTestWorld fresh;
        fresh.RegisterPart("PartA", 30.0f);
        LevelGenerator& generator = fresh.BuildGenerator({"PartA"});
        // Placed after the generator is built, because the first part has already moved the end of
        // the chain.
        generator.player = fresh.MakeRunner(generator.lastEndPosition + c.runner);
        fresh.Step();
        EXPECT_EQ(fresh.Roots("PartA").size(), static_cast<size_t>(c.partsAfterOneTick));
    }
}

TEST_F(LevelGeneratorTest, GrowsOnePartPerTickUntilTheEndIsOutOfReach) {
    LevelGenerator& generator = track.BuildGenerator({"PartA", "PartB"}, 20.0f);
    Player& runner = track.MakeRunner({0.0f, 0.0f, 0.0f});
    generator.player = runner;

    // The chain ends at 50; parts of 30 reach 110 (>= 100 from the runner) after two more.
    track.Step();
    EXPECT_EQ(PartCount(), 2);
    EXPECT_EQ(generator.lastEndPosition.z, 80.0f);
    track.Step();
    EXPECT_EQ(PartCount(), 3);
    // At 110 the end is out of reach of a runner at 0, so further ticks must change nothing.
    track.Step(10);
    EXPECT_EQ(PartCount(), 3);
    EXPECT_EQ(generator.lastEndPosition.z, 110.0f);

    // The runner moves on: each part joins the previous one's end.
    runner.transform().SetPosition({0.0f, 0.0f, 41.0f});
    // From 41 the end at 110 is 69 away and the next at 140 is 99 away, still under 100, so two
    // parts follow. At 170 it is 129 away and the third tick adds none.
    track.Step(3);
    EXPECT_EQ(generator.lastEndPosition.z, 170.0f);
    std::vector<float> starts;
    for (const char* name : {"PartA", "PartB"}) {
        for (GameObject* part : track.Roots(name)) starts.push_back(part->transform.Position().z);
    }
    // The parts were gathered by template name, and which template was drawn is random, so their
    // starts need sorting first.
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<float>{20.0f, 50.0f, 80.0f, 110.0f, 140.0f}));
}

TEST_F(LevelGeneratorTest, StopsWhenTheRunnerIsDestroyed) {
    LevelGenerator& generator = track.BuildGenerator({"PartA"});
    Player& runner = track.MakeRunner({0.0f, 0.0f, 0.0f});
    generator.player = runner;
    track.Step(5);
    const int parts = PartCount();
    track.world.Destroy(runner.gameObject());
    // Lets the destruction take effect before the end of the chain is moved, so that the ticks
    // after it run without a runner.
    track.Step();
    generator.lastEndPosition = {0.0f, 0.0f, 1.0f};  // would be within reach of where it stood
    track.Step(5);
    EXPECT_EQ(PartCount(), parts);
}

TEST_F(LevelGeneratorTest, ChoosesAnotherTemplateThanLastTime) {
    LevelGenerator& generator = track.BuildGenerator({"PartA", "PartB", "PartC"});
    // Overrides the index left by the draw made while building, so the queued numbers meet a known
    // state.
    generator.lastRandomLevelPart = 1;
    track.world.random.QueueInt(1);
    track.world.random.QueueInt(1);
    track.world.random.QueueInt(2);
    EXPECT_EQ(generator.GenerateRandomLevelPart(), 2) << "the repeated index is drawn again";
    EXPECT_EQ(generator.lastRandomLevelPart, 2);

    // The first choice of a scene takes any index, also the last one of a previous scene.
    generator.lastRandomLevelPart = 999;
    track.world.random.QueueInt(0);
    EXPECT_EQ(generator.GenerateRandomLevelPart(), 0);
}

TEST_F(LevelGeneratorTest, TwoTemplatesAlternateAndOneTemplateRepeats) {
    LevelGenerator& two = track.BuildGenerator({"PartA", "PartB"});
    // Building the generator has already drawn once, so the first choice here must differ from
    // that part.
    int previous = two.lastRandomLevelPart;
    for (int i = 0; i < 20; ++i) {
        const int chosen = two.GenerateRandomLevelPart();
        EXPECT_NE(chosen, previous);
        previous = chosen;
    }

    LevelGenerator& one = track.BuildGenerator({"PartA"});
    // With one template there is no other index to draw, so the repeat has to be allowed or the
    // choice would never end.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GenerateRandomLevelPart(), 0);
}

TEST_F(LevelGeneratorTest, EachTemplateOfTheOthersIsAsLikely) {
    LevelGenerator& generator = track.BuildGenerator({"PartA", "PartB", "PartC", "PartD"});
    int counts[4] = {};
    for (int i = 0; i < 12000; ++i) {
        // Reset each time so index 0 is barred in each draw and the 12000 draws split into about
        // 4000 for each of the other three. The spread is about 52, so 250 leaves ample room for
        // chance.
        generator.lastRandomLevelPart = 0;
        ++counts[generator.GenerateRandomLevelPart()];
    }
    EXPECT_EQ(counts[0], 0);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(counts[i], 4000, 250) << "index " << i;
}

TEST_F(LevelGeneratorTest, APartWithoutEndMarkerIsReportedAndTheChainGoesOn) {
    track.world.templates.Register("NoEnd", [](World& w) -> GameObject& { return w.CreateGameObject("NoEnd"); });
    LevelGenerator& generator = track.BuildGenerator({"NoEnd"}, 20.0f);
    EXPECT_TRUE(track.world.log.Contains("has no EndPosition"));
    // With no marker to read, the chain's end stays where it was instead of jumping to some
    // default.
    EXPECT_EQ(generator.lastEndPosition, Vector3(0.0f, 0.0f, 20.0f));
}

}  // namespace
