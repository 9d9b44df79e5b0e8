/*
 * Hands arbitrary text to the leaderboard's request parser and checks what each kind of result
 * promises: a storable name, a read within bounds, or a rejection with a 4xx status.
 */
#include "Server/Leaderboard/Core/LeaderboardRequest.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fixed codes, so a kept input parses against the same ones when replayed.
    static const LeaderboardCodes codes{"local-lanedash-write-code-not-for-servers-01", "10ca1ead0000000000000001"};
    const LeaderboardRequest request = ParseLeaderboardRequest(FuzzText(data, size), codes);
    if (const auto* add = std::get_if<AddScoreRequest>(&request)) FUZZ_REQUIRE(IsStorablePlayerName(add->name));
    if (const auto* read = std::get_if<ReadScoresRequest>(&request)) {
        FUZZ_REQUIRE(read->offset >= 0 && read->count >= 0 && read->count <= kMostScoresPerRead);
    }
    if (const auto* rejected = std::get_if<RejectedRequest>(&request)) {
        FUZZ_REQUIRE(rejected->status >= 400 && rejected->status < 500);
    }
    return 0;
}
