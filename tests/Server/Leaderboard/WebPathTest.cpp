/*
 * Checks the pure string side of serving pages, without a server or files: turning a request
 * target into a relative path or a refusal, telling board targets from page targets, and cutting
 * out the query.
 */
#include "Server/Leaderboard/WebPath.h"

#include "Server/Leaderboard/Core/LeaderboardRequest.h"

#include <gtest/gtest.h>

namespace {

// Query and fragment are dropped, a closing slash gains index.html, and escapes are decoded before
// names are judged, so "%2e%2e" is refused just like "..". Empty, dotted or badly escaped names
// give no path, as do targets that don't start with a slash.
TEST(WebPathTest, TargetsNameOnlyPlainFilesUnderTheFolder) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/", "index.html"},
        {"/?seed=7&autoplay=1", "index.html"},
        {"/lanedash.wasm", "lanedash.wasm"},
        {"/lanedash.js?v=3#top", "lanedash.js"},
        {"/fonts/", "fonts/index.html"},
        {"/fonts/Noto%20Sans.ttf", "fonts/Noto Sans.ttf"},
        {"/a+b.txt", "a+b.txt"},  // a path, not a form: "+" stays
        {"/..", std::nullopt},
        {"/../etc/passwd", std::nullopt},
        {"/fonts/../../etc/passwd", std::nullopt},
        {"/%2e%2e/etc/passwd", std::nullopt},
        {"/%2E%2E%2Fetc%2Fpasswd", std::nullopt},
        {"/fonts%2f..%2f..%2fetc", std::nullopt},  // an escaped "/" would make a path of one name
        {"/fonts%5c..%5cx", std::nullopt},
        {"/index.html%00.png", std::nullopt},
        {"/.git/config", std::nullopt},
        {"/fonts/.hidden", std::nullopt},
        {"/./index.html", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"/fonts//x", std::nullopt},
        {"/bad%2", std::nullopt},
        {"/bad%zz", std::nullopt},
        {"index.html", std::nullopt},
        {"http://example.com/index.html", std::nullopt},
        {"*", std::nullopt},
    };
    for (const auto& [target, expected] : cases) {
        const std::optional<std::filesystem::path> file = WebFilePath(target);
        // The path is turned into an optional string so that a refusal and a name compare, and
        // print, alike.
        EXPECT_EQ(file ? std::optional<std::string>(file->string()) : std::nullopt, expected) << target;
    }
}

TEST(WebPathTest, TheBoardKeepsItsOwnTargets) {
    // "/lb" must end there or be followed by "/" or "?"; "/lbx" and "/lb.html" therefore belong to
    // the page.
    for (const char* target : {"/lb/", "/lb", "/lb?x", "/lb/code/pipe/0/10"}) EXPECT_TRUE(IsLeaderboardTarget(target)) << target;
    for (const char* target : {"/", "/lbx", "/lb.html", "/web/lb/"}) EXPECT_FALSE(IsLeaderboardTarget(target)) << target;
    EXPECT_EQ(TargetQuery("/x?v=1&y=2#f"), "v=1&y=2");
    EXPECT_EQ(TargetQuery("/x"), "");
}

}  // namespace
