// The generator's numbers depend on the seed alone, never on the standard library it is built with:
// the browser build must replay a native run draw for draw.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Platform/Core/Random.h"

namespace {

TEST(Random, GivesTheSameNumbersOnEveryStandardLibrary) {
    // Drawn once by the native build; the same numbers wherever the game is built.
    Random random(7);
    std::vector<int> lanes;
    for (int i = 0; i < 8; ++i) lanes.push_back(random.Range(0, 3));
    EXPECT_EQ(lanes, (std::vector<int>{2, 2, 0, 2, 0, 0, 2, 2}));
}

#if defined(__GLIBCXX__)
TEST(Random, DrawsAsGccsDistributionsDoSoNativeRunsStayAsTheyWere) {
    Random random(11);
    std::mt19937_64 engine(11);
    const int spans[][2] = {{0, 3}, {-5, 5}, {0, 1000}, {10, 11}, {-2147483647, 2147483647}};
    for (int i = 0; i < 20000; ++i) {
        const auto& span = spans[i % 5];
        ASSERT_EQ(random.Range(span[0], span[1]), std::uniform_int_distribution<int>(span[0], span[1] - 1)(engine)) << i;
        const uint32_t step = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine);
        ASSERT_EQ(random.Range(0.0f, 1.0f), static_cast<float>(step) / static_cast<float>(1u << 24)) << i;
    }
}
#endif

}  // namespace
