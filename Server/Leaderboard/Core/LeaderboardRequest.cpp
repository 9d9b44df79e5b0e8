/*
 * Parses a raw request target into an add, a read or a rejection, and hides the codes in targets
 * that are to be logged. The path after the base is split into code, action and arguments. The
 * action decides which code is required, and the arguments are not examined until that code has
 * matched.
 */
#include "Server/Leaderboard/Core/LeaderboardRequest.h"

#include "Platform/Core/ParseNumber.h"
#include "Platform/Core/UrlEscape.h"
#include "Platform/Core/Utf8.h"
#include "Platform/Settings/Settings.h"

#include <optional>
#include <vector>

namespace {

// Empty segments are kept: "a/" gives "a" and "", and an empty path gives one empty segment. The
// views point into `path`, so they are valid no longer than its text.
std::vector<std::string_view> SplitSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return segments;
        start = slash + 1;
    }
}

RejectedRequest NotFound() { return {404, "No such leaderboard"}; }
RejectedRequest BadRequest(std::string reason) { return {400, std::move(reason)}; }

LeaderboardRequest ParseAdd(const std::vector<std::string_view>& segments) {
    // Code, action, name and score. A slash typed unescaped in the name makes a fifth segment and
    // is refused.
    if (segments.size() != 4) return BadRequest("An add request is add/<escaped name>/<score>");
    // Unescaped after the split, so "%2F" in a name becomes a slash without acting as a separator.
    const std::optional<std::string> name = UnescapeURL(segments[2]);
    if (!name) return BadRequest("The name has a broken %-escape");
    if (!IsStorablePlayerName(*name)) {
        return BadRequest("A name is 1 to " + std::to_string(kLongestPlayerName) +
                          " bytes of UTF-8 without control characters or \"|\"");
    }
    const std::optional<int> score = ParseNumber<int>(segments[3]);
    if (!score) return BadRequest("A score is a whole number from -2147483648 to 2147483647");
    return AddScoreRequest{*name, *score};
}

LeaderboardRequest ParseRead(const std::vector<std::string_view>& segments) {
    if (segments.size() != 4) return BadRequest("A read request is pipe/<offset>/<count>");
    const std::optional<int> offset = ParseNumber<int>(segments[2]);
    const std::optional<int> count = ParseNumber<int>(segments[3]);
    // Both numbers must have parsed before either is dereferenced, so these tests come first.
    if (!offset || !count || *offset < 0 || *count < 1 || *count > kMostScoresPerRead) {
        return BadRequest("A read is pipe/<offset from 0>/<count from 1 to " + std::to_string(kMostScoresPerRead) +
                          ">");
    }
    return ReadScoresRequest{*offset, *count};
}

}  // namespace

LeaderboardRequest ParseLeaderboardRequest(std::string_view target, const LeaderboardCodes& codes) {
    const std::string_view path = target.substr(0, target.find('?'));
    if (!path.starts_with(kLeaderboardBasePath)) return NotFound();
    const std::vector<std::string_view> segments = SplitSegments(path.substr(kLeaderboardBasePath.size()));
    // The code and the action are read by index below, so both must exist.
    if (segments.size() < 2) return NotFound();
    const std::string_view code = segments[0];
    const std::string_view action = segments[1];
    // A wrong code gets the same 404 as an unknown path, so the answer does not reveal which it
    // was. The public code does not open an add.
    if (action == "add") return CodesMatch(code, codes.privateCode) ? ParseAdd(segments) : NotFound();
    if (action == "pipe") return CodesMatch(code, codes.publicCode) ? ParseRead(segments) : NotFound();
    return NotFound();
}

bool IsStorablePlayerName(std::string_view name) {
    // The limit counts bytes, not characters: "é" takes two in UTF-8.
    if (name.empty() || name.size() > static_cast<std::size_t>(kLongestPlayerName)) return false;
    // Replies are UTF-8 text: a name is shown as it was typed, so it must be whole characters.
    return name.find('|') == std::string_view::npos && CleanTypedText(name) == name;
}

bool CodesMatch(std::string_view given, std::string_view expected) {
    // A difference in length is recorded and the loop still runs over all of `given`, so the time
    // taken does not show where the first wrong byte is.
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // The remainder keeps the index in range when `given` is longer. An empty code is handled
        // apart, as a remainder by zero is undefined, and the return below refuses it.
        const char expectedByte = expected.empty() ? '\0' : expected[i % expected.size()];
        // Equal bytes give 0 and the OR keeps any set bit: 'a' against 'c' is 0x61 ^ 0x63 = 0x02,
        // which later matches cannot clear.
        difference |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(expectedByte);
    }
    return difference == 0 && !expected.empty();
}

std::string MaskLeaderboardTarget(std::string_view target, const LeaderboardCodes& codes) {
    std::string masked(target);
    if (masked.starts_with(kLeaderboardBasePath)) {
        const std::size_t codeStart = kLeaderboardBasePath.size();
        const std::size_t codeEnd = masked.find_first_of("/?", codeStart);
        masked.replace(codeStart, codeEnd == std::string::npos ? std::string::npos : codeEnd - codeStart, "***");
    }
    // Most targets hold no code beyond the segment masked above.
    const bool holdsACode =
        masked.find(codes.privateCode) != std::string::npos || masked.find(codes.publicCode) != std::string::npos;
    return holdsACode ? MaskLeaderboardCodes(masked, codes.privateCode, codes.publicCode) : masked;
}

bool IsLeaderboardTarget(std::string_view target) {
    const std::string_view path = target.substr(0, target.find_first_of("?#"));
    // The base path without its final slash counts too, so "/lb" is answered as a leaderboard
    // request and not by the web page, while "/lbx" is not.
    return path.starts_with(kLeaderboardBasePath) || path == kLeaderboardBasePath.substr(0, kLeaderboardBasePath.size() - 1);
}
