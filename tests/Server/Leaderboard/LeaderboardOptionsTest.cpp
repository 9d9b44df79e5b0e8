/*
 * Checks how the leaderboard server reads its command line, judges its access codes and hides them
 * in request paths. The functions are called directly, with no server running. Parsing starts from
 * the defaults handed in, changes what the arguments name and reports a problem as text in error.
 * CheckLeaderboardCodes is a separate step on the finished options, since its answer depends on
 * the bind address as well as the codes.
 */
#include "Server/Leaderboard/Core/HttpMessage.h"
#include "Server/Leaderboard/Core/LeaderboardOptions.h"
#include "Server/Leaderboard/Core/LeaderboardRequest.h"

#include "Platform/Settings/Settings.h"

#include <gtest/gtest.h>

namespace {

LeaderboardOptions Defaults() {
    LeaderboardOptions defaults;
    defaults.database = "/data/leaderboard.db";
    defaults.privateCode = "write-code";
    defaults.publicCode = "read-code";
    return defaults;
}

TEST(LeaderboardOptionsTest, ArgumentsOverrideTheDefaults) {
    const ParsedOptions parsed =
        ParseLeaderboardOptions({"--port", "9000", "--bind", "0.0.0.0", "--db", "/srv/lanedash/board.db", "--private-code", "w2",
                                 "--public-code", "r2", "--threads", "4", "--web", "/usr/share/lanedash/web"},
                                Defaults());
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.port, 9000);
    EXPECT_EQ(parsed.options.bindAddress, "0.0.0.0");
    EXPECT_EQ(parsed.options.database, "/srv/lanedash/board.db");
    EXPECT_EQ(parsed.options.privateCode, "w2");
    EXPECT_EQ(parsed.options.publicCode, "r2");
    EXPECT_EQ(parsed.options.threads, 4);
    EXPECT_EQ(parsed.options.webFolder, "/usr/share/lanedash/web");
    EXPECT_FALSE(parsed.options.help);

    const ParsedOptions none = ParseLeaderboardOptions({}, Defaults());
    EXPECT_EQ(none.options.port, 8765);
    EXPECT_EQ(none.options.bindAddress, "127.0.0.1");
    EXPECT_EQ(none.options.privateCode, "write-code");
    EXPECT_EQ(none.options.webFolder, "");
    EXPECT_TRUE(ParseLeaderboardOptions({"--help"}, Defaults()).options.help);
    EXPECT_TRUE(ParseLeaderboardOptions({"-h"}, Defaults()).options.help);
    EXPECT_TRUE(ParseLeaderboardOptions({"--version"}, Defaults()).options.version);
    // A value may also be joined to its option with an equals sign.
    EXPECT_EQ(ParseLeaderboardOptions({"--port=9001", "--db=/data/other.db"}, Defaults()).options.port, 9001);
}

TEST(LeaderboardOptionsTest, BadArgumentsAreNamed) {
    // The cases sit at the edges: 65536 is one above the highest port and 0 one below the fewest
    // threads. In "--port -1" the second word is taken as the value, not as another option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--port"}, "--port needs a number"},
        {{"--port", "http"}, "--port expects a number from 0 to 65535"},
        {{"--port=65536"}, "--port expects a number from 0 to 65535"},
        {{"--port", "-1"}, "--port expects a number from 0 to 65535"},
        {{"--threads", "0"}, "--threads expects a number from 1 to 1024"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"8765"}, "unknown option 8765"},
        {{"--bind", "localhost"}, "--bind expects a numeric IPv4 or IPv6 address"},
        {{"--bind", "300.1.1.1"}, "--bind expects a numeric IPv4 or IPv6 address"},
    };
    for (const auto& [arguments, expected] : cases) {
        // Only the start of the message is compared, so it may go on with more help for the
        // reader.
        EXPECT_TRUE(ParseLeaderboardOptions(arguments, Defaults()).error.starts_with(expected)) << expected;
    }
}

// The colons of an IPv6 address would otherwise run into the one that sets off the port in a URL.
TEST(LeaderboardOptionsTest, AnIPv6AddressIsBracketedInAnAddressToVisit) {
    EXPECT_EQ(UrlHost("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(UrlHost("::1"), "[::1]");
    EXPECT_EQ(UrlHost("fe80::1%2"), "[fe80::1%2]");
}

TEST(LeaderboardOptionsTest, TheBuiltInCodesStayOnThisMachine) {
    // The steps build on one another. Built-in codes pass on the default loopback address, fail
    // once the server listens on every interface, and still fail with only the read code replaced;
    // both must change before it passes.
    LeaderboardOptions options = Defaults();
    const Settings builtIn = Settings::Defaults();
    options.privateCode = builtIn.leaderboardPrivateCode;
    options.publicCode = builtIn.leaderboardPublicCode;
    EXPECT_EQ(CheckLeaderboardCodes(options), std::nullopt);
    options.bindAddress = "0.0.0.0";
    EXPECT_NE(CheckLeaderboardCodes(options), std::nullopt);
    options.publicCode = "another-read-code";
    EXPECT_NE(CheckLeaderboardCodes(options), std::nullopt);
    options.privateCode = "another-write-code";
    EXPECT_EQ(CheckLeaderboardCodes(options), std::nullopt);
}

TEST(LeaderboardOptionsTest, CodesMustBeUsableAndDistinct) {
    // Codes travel as one segment of the request path, so a slash would split them and a space
    // would break the request line.
    for (const auto& [write, read] : std::vector<std::pair<std::string, std::string>>{
             {"same", "same"}, {"", "read"}, {"write", ""}, {"has/slash", "read"}, {"write", "has space"}}) {
        LeaderboardOptions options = Defaults();
        options.privateCode = write;
        options.publicCode = read;
        const auto problem = CheckLeaderboardCodes(options);
        ASSERT_NE(problem, std::nullopt) << write << " " << read;
        // An empty code is skipped because searching for an empty string always finds it at
        // position 0.
        if (!write.empty()) {
            EXPECT_EQ(problem->find(write), std::string::npos) << "a code was quoted";
        }
    }
}

TEST(LeaderboardRequestTest, CodesMatchOnlyWhenEqual) {
    EXPECT_TRUE(CodesMatch("abc", "abc"));
    EXPECT_FALSE(CodesMatch("abd", "abc"));
    EXPECT_FALSE(CodesMatch("ab", "abc"));
    EXPECT_FALSE(CodesMatch("abcd", "abc"));
    EXPECT_FALSE(CodesMatch("", "abc"));
    EXPECT_FALSE(CodesMatch("", ""));  // an unset code opens nothing
}

TEST(LeaderboardRequestTest, MaskingHidesTheCodeSegmentAndEveryCode) {
    const LeaderboardCodes codes{"secret-write", "secret-read"};
    // The segment after /lb/ is masked by its place, whatever it holds, so a mistyped code stays
    // hidden too. Elsewhere, as in a query or under another path, the known codes are masked by
    // value.
    EXPECT_EQ(MaskLeaderboardTarget("/lb/secret-write/add/Ann/5", codes), "/lb/***/add/Ann/5");
    EXPECT_EQ(MaskLeaderboardTarget("/lb/guessed/add/Ann/5", codes), "/lb/***/add/Ann/5");
    EXPECT_EQ(MaskLeaderboardTarget("/lb/secret-read?secret-write", codes), "/lb/***?***");
    EXPECT_EQ(MaskLeaderboardTarget("/x/secret-read/pipe", codes), "/x/***/pipe");
}

}  // namespace
