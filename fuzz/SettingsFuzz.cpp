/*
 * Reads arbitrary text as settings and checks that the result is usable whatever went in: both
 * leaderboard codes are valid and neither wait is negative.
 */
#include "Platform/Settings/Settings.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const Settings settings = Settings::FromText(FuzzText(data, size), "settings file", problems);
    FUZZ_REQUIRE(IsValidLeaderboardCode(settings.leaderboardPrivateCode));
    FUZZ_REQUIRE(IsValidLeaderboardCode(settings.leaderboardPublicCode));
    FUZZ_REQUIRE(settings.luckyChestWaitSeconds >= 0 && settings.everydayRewardWaitSeconds >= 0);
    for (const std::string& problem : problems) {
        // One line each, naming the file, never quoting a code.
        FUZZ_REQUIRE(problem.find_first_of("\r\n") == std::string::npos);
        // The prefix is the name passed to FromText above, so the two strings must match.
        FUZZ_REQUIRE(problem.starts_with("settings file"));
    }
    return 0;
}
