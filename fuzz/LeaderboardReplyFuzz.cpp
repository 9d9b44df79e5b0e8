/*
 * Feeds arbitrary replies to one HighScores component that lives across inputs.
 */
#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "fuzz/FuzzInput.h"
#include "tests/Support/PlatformWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlatformWorld world;
    static HighScores& client = world.CreateGameObject("Leaderboard").AddComponent<HighScores>();
    const std::vector<PlayerScore> before = client.scoreList;
    if (!client.OrganizeInfo(std::string(FuzzText(data, size)))) {
        FUZZ_REQUIRE(client.scoreList.size() == before.size());  // a refused reply changes nothing
    }
    // The world outlives this input, so its log would otherwise grow with every run.
    world.log.Clear();
    return 0;
}
