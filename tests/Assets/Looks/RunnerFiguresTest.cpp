/*
 * Checks the figures the runners are drawn with: which pose a state name selects, which parts a
 * pose yields for a character and skin, and how far those parts reach above and below the ground.
 * The tests call plain functions that fill a caller's vector of parts, so no world or window is
 * set up. A FigureMotion carries the pose, its time and an optional blend, and the results are
 * compared through each part's local matrix and colour.
 */
#include <gtest/gtest.h>

#include "Assets/Looks/RunnerFigures.h"

// Several state names share one pose, and a name without a pose of its own, such as "Wave" or the
// empty string, falls back to Idle.
TEST(Figure, StateNamesPickThePose) {
    const struct {
        std::string_view state;
        FigurePoseKind kind;
    } cases[] = {
        {"Run", FigurePoseKind::Run},    {"RunFast", FigurePoseKind::Run},
        {"Jump", FigurePoseKind::Jump},  {"Skooter_Jump", FigurePoseKind::Jump},
        {"Fall", FigurePoseKind::Fall},  {"GetDown", FigurePoseKind::Fall},
        {"Roll", FigurePoseKind::Roll},  {"Slide", FigurePoseKind::Roll},
        {"Drive", FigurePoseKind::Ride}, {"Ride", FigurePoseKind::Ride},
        {"Walk", FigurePoseKind::Walk},  {"Idle", FigurePoseKind::Idle},
        {"", FigurePoseKind::Idle},      {"Wave", FigurePoseKind::Idle},
    };
    for (const auto& c : cases) EXPECT_EQ(PoseKindOfState(c.state), c.kind) << c.state;
}

TEST(Figure, EveryCharacterIsBuiltInBothSkinsAndBlinks) {
    for (int index = 0; index < 3; ++index) {
        ASSERT_TRUE(IsFigureName(FigureName(index)));
        std::vector<FigurePart> light, dark, blinking;
        // One motion, stopped at 0.3 seconds, serves all three builds, so any difference between
        // the part lists comes from the material alone.
        FigureMotion running;
        running.kind = FigurePoseKind::Run;
        running.time = 0.3f;
        PoseFigure(FigureName(index), FigureMaterial(index, false), running, light);
        PoseFigure(FigureName(index), FigureMaterial(index, true), running, dark);
        PoseFigure(FigureName(index), BlinkMaterial(FigureMaterial(index, false)), running, blinking);
        EXPECT_GT(light.size(), 20u);
        EXPECT_EQ(light.size(), dark.size());
        // The dark skin changes the outfit colour; blinking flattens the eyes.
        bool colourDiffers = false, eyesDiffer = false;
        for (size_t i = 0; i < light.size() && i < blinking.size(); ++i) {
            colourDiffers = colourDiffers || !(light[i].color == dark[i].color);
            eyesDiffer = eyesDiffer || light[i].local != blinking[i].local;
        }
        EXPECT_TRUE(colourDiffers) << FigureName(index);
        EXPECT_TRUE(eyesDiffer) << FigureName(index);
    }
    // A name that is no figure leaves the list empty instead of falling back to some default body.
    std::vector<FigurePart> none;
    PoseFigure("Box", Material{}, FigureMotion{}, none);
    EXPECT_TRUE(none.empty());
}

TEST(Figure, PosesMoveTheBodyAndStayNearTheGround) {
    // Returns the lowest and the highest part origin. Column 3 of a glm matrix is the translation,
    // so part sizes are not counted. The starting values of 100 and -100 lie far outside a figure,
    // so the first part replaces both.
    auto lowest = [](FigurePoseKind kind, float time) {
        std::vector<FigurePart> parts;
        FigureMotion motion;
        motion.kind = kind;
        motion.time = time;
        PoseFigure("Boy", FigureMaterial(0, false), motion, parts);
        float low = 100.0f, high = -100.0f;
        for (const FigurePart& part : parts) {
            low = std::min(low, part.local[3].y);
            high = std::max(high, part.local[3].y);
        }
        return std::pair{low, high};
    };
    const auto [standLow, standHigh] = lowest(FigurePoseKind::Idle, 0.0f);
    EXPECT_NEAR(standLow, 0.0f, 0.15f);  // feet on the ground
    EXPECT_GT(standHigh, 1.4f);  // head up high
    const auto [rollLow, rollHigh] = lowest(FigurePoseKind::Roll, 0.5f);
    EXPECT_LT(rollHigh, standHigh - 0.4f);  // tucked into a ball
    EXPECT_GT(rollLow, -0.4f);
    // A blend half way between two poses lies between them.
    std::vector<FigurePart> run, jump, half;
    // The same motion is changed step by step: both pure poses are built first, then nextKind and
    // blend are set on top of Run.
    FigureMotion motion;
    motion.kind = FigurePoseKind::Run;
    PoseFigure("Girl", Material{}, motion, run);
    motion.kind = FigurePoseKind::Jump;
    PoseFigure("Girl", Material{}, motion, jump);
    motion.kind = FigurePoseKind::Run;
    motion.nextKind = FigurePoseKind::Jump;
    motion.blend = 0.5f;
    PoseFigure("Girl", Material{}, motion, half);
    // Parts are matched by position in the list, so a blend must yield as many as the pose it
    // starts from.
    ASSERT_EQ(half.size(), run.size());
    EXPECT_NE(half.back().local, run.back().local);
    EXPECT_NE(half.back().local, jump.back().local);
}
