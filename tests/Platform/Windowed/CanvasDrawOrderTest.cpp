/*
 * Checks how GroupIntoDraws gathers canvas quads into draws that share a program. One test
 * compares the exact order for small hand-made layouts. The other makes random layouts and checks
 * rules that hold for any of them, such as touching quads keeping their input order. Quads are
 * identified by their index in the input.
 */
#include <gtest/gtest.h>

#include <random>

#include "Platform/Windowed/CanvasDrawOrder.h"

namespace {

// A square with its min corner at x, y. The hand-made layouts count on the default size: At(0, 0,
// 0) ends at x = 10, exactly where At(1, 10, 0) begins.
CanvasQuad At(int program, float x, float y, float size = 10.0f) { return {program, {x, y}, {x + size, y + size}}; }

// The quads in the order the draws put them, with each draw's program.
std::vector<std::pair<int, size_t>> Order(const std::vector<CanvasDraw>& draws) {
    // Flattening drops the borders between draws, so two neighbouring draws of one program look
    // the same here as a single draw.
    std::vector<std::pair<int, size_t>> order;
    for (const CanvasDraw& draw : draws) {
        for (const size_t quad : draw.quads) order.emplace_back(draw.program, quad);
    }
    return order;
}

}  // namespace

TEST(CanvasDrawOrder, GroupsByProgramAsFarAsOverlapsAllow) {
    struct Case {
        const char* name;
        std::vector<CanvasQuad> quads;
        std::vector<std::pair<int, size_t>> expected;
    };
    // In the last of the overlap cases quad 4 spans 6 to 16 and quad 2 spans 4 to 14, so quad 4
    // must wait for quad 2 although program 1 already has a draw.
    const std::vector<Case> cases = {
        {"apart: one draw a program", {At(0, 0, 0), At(1, 20, 0), At(0, 40, 0), At(1, 60, 0)},
         {{0, 0}, {0, 2}, {1, 1}, {1, 3}}},
        {"stacked: each layer waits for the one below",
         {At(0, 0, 0), At(1, 2, 2), At(0, 4, 4)},
         {{0, 0}, {1, 1}, {0, 2}}},
        {"edges that meet keep their order", {At(0, 0, 0), At(1, 10, 0), At(0, 20, 0)},
         {{0, 0}, {1, 1}, {0, 2}}},
        {"moves ahead of what it does not cover", {At(0, 0, 0), At(1, 2, 2), At(0, 4, 4), At(1, 300, 0)},
         {{0, 0}, {1, 1}, {1, 3}, {0, 2}}},
        {"but not ahead of what it covers", {At(0, 0, 0), At(1, 2, 2), At(0, 4, 4), At(1, 300, 0), At(1, 6, 6)},
         {{0, 0}, {1, 1}, {1, 3}, {0, 2}, {1, 4}}},
        {"a third program starts its own draw", {At(0, 0, 0), At(2, 50, 0), At(0, 100, 0)},
         {{0, 0}, {0, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Order(GroupIntoDraws(c.quads)), c.expected) << c.name;
    }
}

// Whatever the layout, every quad is drawn once and any two that touch are drawn in the order given.
TEST(CanvasDrawOrder, EveryQuadOnceAndTouchingQuadsInTheirOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, 300.0f);
    std::uniform_real_distribution<float> size(2.0f, 60.0f);
    std::uniform_int_distribution<int> program(0, 2);
    for (int layout = 0; layout < 20; ++layout) {
        std::vector<CanvasQuad> quads;
        for (int q = 0; q < 200; ++q) quads.push_back(At(program(random), place(random), place(random), size(random)));
        const std::vector<CanvasDraw> draws = GroupIntoDraws(quads);
        // quads.size() is no valid position, so it marks a quad that has not been drawn yet.
        std::vector<size_t> position(quads.size(), quads.size());
        size_t next = 0;
        for (const CanvasDraw& draw : draws) {
            for (const size_t quad : draw.quads) {
                ASSERT_EQ(position[quad], quads.size()) << "quad " << quad << " drawn twice";
                EXPECT_EQ(draw.program, quads[quad].program);
                position[quad] = next++;
            }
        }
        // No quad was drawn twice, so a matching total means that none was left out.
        ASSERT_EQ(next, quads.size());
        for (size_t i = 0; i < quads.size(); ++i) {
            for (size_t j = i + 1; j < quads.size(); ++j) {
                // The comparisons include equality, so quads that only share an edge count as
                // touching.
                const bool touch = quads[i].min.x <= quads[j].max.x && quads[j].min.x <= quads[i].max.x &&
                                   quads[i].min.y <= quads[j].max.y && quads[j].min.y <= quads[i].max.y;
                if (touch) {
                    EXPECT_LT(position[i], position[j]) << "layout " << layout << ": " << i << " and " << j;
                }
            }
        }
        // One draw for each quad would pass the order checks, so this demands fewer than 100 draws
        // for 200 quads.
        EXPECT_LT(draws.size(), quads.size() / 2) << "layout " << layout;
    }
}
