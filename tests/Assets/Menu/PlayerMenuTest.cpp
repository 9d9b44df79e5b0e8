/*
 * Checks the figure that strolls between two points in the menu, hiding its model during pauses.
 * Stroll builds the scene and turns the model's visibility over time into a list of stretch
 * lengths, from which the tests read pauses and walks by index. The random seed decides the length
 * of the pauses, so the first test repeats itself over several seeds.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "Assets/Scripts/PlayerMenu.h"
#include "tests/Support/GameTestWorld.h"

#include <gtest/gtest.h>

namespace {

// A stroll from x = 0 to x = 12 at 6 units a second, with pauses of 3 to 4 seconds.
struct Stroll {
    // The seed is set before anything is built, so that a stroll with the same seed repeats the
    // same pauses.
    explicit Stroll(bool isHero, uint64_t seed = 1) {
        game.world.random.Seed(seed);
        Build(isHero);
    }
    void Build(bool isHero) {
        World& world = game.world;
        GameObject& a = world.CreateGameObject("A");
        GameObject& b = world.CreateGameObject("B");
        b.transform.localPosition = {12.0f, 0.0f, 0.0f};
        model = &world.CreateGameObject("Model");
        // A depth of 2 instead of 1 shows that turning round flips the sign of the scale and keeps
        // its size.
        model->transform.localScale = {1.0f, 1.0f, 2.0f};
        PlayerMenu& walker = world.CreateGameObject("Stroll").AddComponent<PlayerMenu>();
        walker.playerModel = *model;
        walker.pointA = a;
        walker.pointB = b;
        walker.minTime = 3.0f;
        walker.maxTime = 4.0f;
        walker.isHero = isHero;
    }
    // Lengths of the hidden and the walking stretches, in seconds, in the order they came.
    std::vector<float> Stretches(float seconds) {
        // A stretch is added only when visibility changes, so the one still running at the end is
        // left out. The first entry covers the time from this call to the first change.
        std::vector<float> lengths;
        bool hidden = !model->activeSelf();
        float length = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds / GameTestWorld::kFrame); ++frame) {
            game.Step();
            length += GameTestWorld::kFrame;
            if (!model->activeSelf() != hidden) {
                lengths.push_back(length);
                length = 0.0f;
                hidden = !hidden;
            }
        }
        return lengths;
    }

    GameTestWorld game;
    GameObject* model = nullptr;
};

TEST(PlayerMenuTest, TheFirstPauseLastsOneOrTwoSecondsThenWalksTakeTwoSecondsAndPausesTheirBounds) {
    for (uint64_t seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        Stroll stroll(false, seed);
        // Twenty seconds are ample for five stretches: even the longest first pause, two walks and
        // a 4 second pause take about 10.
        const std::vector<float> stretches = stroll.Stretches(20.0f);
        // The first frame already begins a pause: hidden 1 or 2 s, walking 2 s, hidden 3 to 4 s, ...
        ASSERT_GE(stretches.size(), 5u);
        // Entry 0 is the short visible moment before the first pause, so entry 1 is that pause.
        // From there, even entries are walks and odd ones pauses.
        const float first = stretches[1];
        EXPECT_TRUE(std::abs(first - 1.0f) < 0.05f || std::abs(first - 2.0f) < 0.05f) << first;
        // 12 units at 6 units a second take 2 seconds; the tolerance covers lengths being counted
        // in whole frames.
        for (size_t i = 2; i < stretches.size(); i += 2) EXPECT_NEAR(stretches[i], 2.0f, 0.05f) << i;
        for (size_t i = 3; i < stretches.size(); i += 2) {
            EXPECT_GE(stretches[i], 3.0f - 0.05f) << i;
            EXPECT_LE(stretches[i], 4.0f + 0.05f) << i;
        }
    }
}

TEST(PlayerMenuTest, AHeroDrawsEveryPauseItsFirstIncludedFromItsBounds) {
    Stroll stroll(true);
    const std::vector<float> stretches = stroll.Stretches(8.0f);
    // Entry 1 is again the first pause. For a hero it already lies between minTime and maxTime
    // instead of lasting 1 or 2 seconds.
    ASSERT_GE(stretches.size(), 2u);
    EXPECT_GE(stretches[1], 3.0f - 0.05f);
    EXPECT_LE(stretches[1], 4.0f + 0.05f);
}

TEST(PlayerMenuTest, TheModelFacesTheOtherWayWalkingBack) {
    Stroll stroll(false);
    GameTestWorld& game = stroll.game;
    GameObject* model = stroll.model;
    const auto walking = [&] { return model->activeSelf(); };
    const auto pausing = [&] { return !model->activeSelf(); };
    // The order of these waits matters: the first pause, the walk to B, the pause there, then the
    // walk back.
    ASSERT_TRUE(game.RunUntil(pausing, 1.0f));
    ASSERT_TRUE(game.RunUntil(walking, 3.0f));
    game.Step();
    EXPECT_GT(model->transform.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(model->transform.localScale.z, 2.0f);
    ASSERT_TRUE(game.RunUntil(pausing, 3.0f));
    // The walk ends exactly on point B, with no overshoot left from the last frame.
    EXPECT_FLOAT_EQ(model->transform.Position().x, 12.0f);
    // The pause at B can last up to 4 seconds, so the limit is 5.
    ASSERT_TRUE(game.RunUntil(walking, 5.0f));
    game.Step();
    EXPECT_LT(model->transform.Position().x, 12.0f);
    EXPECT_FLOAT_EQ(model->transform.localScale.z, -2.0f);
}

}  // namespace
