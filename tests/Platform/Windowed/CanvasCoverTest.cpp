/*
 * Tests the arithmetic for leaving out what an opaque box will hide, using numbers alone and no
 * window. CutAround splits a rectangle into the pieces around a hole, and OpaqueInterior shrinks a
 * rounded box to the whole pixels it surely fills. The first test proves an exact tiling from
 * three facts together: the pieces stay in the box, touch neither each other nor the hole, and add
 * up to the remaining area.
 */
#include <gtest/gtest.h>

#include "Platform/Windowed/CanvasCover.h"

namespace {

long AreaOf(const std::pair<Vector2, Vector2>& piece) {
    const Vector2 size = piece.second - piece.first;
    return static_cast<long>(size.x * size.y);
}

// The comparisons are strict, so two pieces that merely share an edge, one ending at x 50 and the
// next starting there, do not overlap.
bool Overlap(const std::pair<Vector2, Vector2>& a, const std::pair<Vector2, Vector2>& b) {
    return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
}

}  // namespace

// Each pixel of the box outside the hole is drawn by exactly one piece, and none inside it.
TEST(CanvasCover, CutAroundLeavesEveryPixelOutsideTheHoleToOnePiece) {
    struct Case {
        const char* name;
        PixelBox hole;
        size_t pieces;
    };
    const Vector2 min(0.0f), max(200.0f, 100.0f);
    const std::vector<Case> cases = {
        {"inside: a frame of four", {{50, 20}, {150, 80}}, 4},
        {"against the top: three", {{50, -10}, {150, 80}}, 3},
        {"across the whole width: two bands", {{-5, 20}, {300, 80}}, 2},
        {"apart: the box stays whole", {{300, 20}, {400, 80}}, 1},
        {"empty: the box stays whole", {{50, 50}, {50, 80}}, 1},
        {"over all of it: nothing", {{-1, -1}, {201, 101}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = CutAround(min, max, c.hole);
        ASSERT_EQ(pieces.size(), c.pieces);
        // The hole is clipped to the box first, since only that part is missing from the area:
        // {50, -10} to {150, 80} becomes {50, 0} to {150, 80}, which is 8000 of 20000.
        const glm::ivec2 holeMin = glm::max(c.hole.min, glm::ivec2(min));
        const glm::ivec2 holeMax = glm::min(c.hole.max, glm::ivec2(max));
        const PixelBox inside{holeMin, holeMax};
        long area = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            area += AreaOf(pieces[i]);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(pieces[i].first, min)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(pieces[i].second, max)));
            // The Empty() test is needed because a hole of no width at x 50 still passes the
            // strict comparisons against the whole box.
            EXPECT_FALSE(Overlap(pieces[i], {Vector2(inside.min), Vector2(inside.max)}) && !inside.Empty());
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(pieces[i], pieces[j]));
        }
        // The hole that lies apart is not empty itself but clips to x from 300 to 200, so this
        // also relies on Area() giving 0 for an inverted box.
        EXPECT_EQ(area, 200 * 100 - (c.hole.Empty() ? 0 : inside.Area()));
    }
}

// Only whole pixels well inside the rounding and the smoothed edge count, wherever the box sits.
TEST(CanvasCover, OpaqueInteriorKeepsClearOfTheRoundingAndTheEdge) {
    const PixelBox box = OpaqueInterior({10.5f, 20.25f, 100.0f, 60.0f}, 8.0f);
    EXPECT_EQ(box.min, glm::ivec2(21, 31));  // 10.5 + 10 rounded up, 20.25 + 10 rounded up
    EXPECT_EQ(box.max, glm::ivec2(100, 70));  // 110.5 - 10 and 80.25 - 10, rounded down
    // The inset is the radius plus 2, as above: here 16 from each side of 30 leaves 16 to 14, and
    // below 2 from each side of 3 leaves 2 to 1.
    EXPECT_TRUE(OpaqueInterior({0.0f, 0.0f, 30.0f, 30.0f}, 14.0f).Empty());
    EXPECT_TRUE(OpaqueInterior({0.0f, 0.0f, 3.0f, 300.0f}, 0.0f).Empty());
}
