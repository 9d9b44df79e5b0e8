#pragma once
#include <string>
#include <string_view>
#include <variant>

// The two requests of the wire format, read from the raw request target (before any decoding, so an
// escaped "/" in a name stays inside its segment):
//   <base><private code>/add/<escaped name>/<score>
//   <base><public code>/pipe/<offset>/<count>
struct AddScoreRequest {
    std::string name;
    int score = 0;
};
struct ReadScoresRequest {
    int offset = 0;
    int count = 0;
};
struct RejectedRequest {
    int status = 400;
    std::string reason;  // the reply text; never quotes the request
};
using LeaderboardRequest = std::variant<AddScoreRequest, ReadScoresRequest, RejectedRequest>;

struct LeaderboardCodes {
    std::string privateCode;
    std::string publicCode;
};

inline constexpr std::string_view kLeaderboardBasePath = "/lb/";
inline constexpr int kLongestPlayerName = 64;  // bytes
inline constexpr int kMostScoresPerRead = 100;

// Whether the board answers `target` ("/lb" and everything under "/lb/"), rather than a web page
// served beside it.
bool IsLeaderboardTarget(std::string_view target);

// A code that is not this leaderboard's (or the wrong one for the action) is a 404 before anything
// else is looked at; bad input under the right code is a 400.
LeaderboardRequest ParseLeaderboardRequest(std::string_view target, const LeaderboardCodes& codes);

// A name may be stored when it cannot break the reply's "name|score" lines: 1 to 64 bytes of valid
// UTF-8, no control characters and no "|".
bool IsStorablePlayerName(std::string_view name);

// Compares a code without an early exit, so the reply time does not tell how much of it was right.
bool CodesMatch(std::string_view given, std::string_view expected);

// The target as an access log may show it: the code segment, and any code anywhere, read "***".
std::string MaskLeaderboardTarget(std::string_view target, const LeaderboardCodes& codes);
