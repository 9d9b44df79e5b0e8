/*
 * Runs a leaderboard service over real connections and checks the status and body of what it
 * answers. Most tests share a fixture that starts a service on a temporary place, send adds as
 * `/lb/<code>/add/<name>/<score>` and reads as `/lb/<code>/pipe/<start>/<count>`, then compare the
 * whole board with an expected text of `name|score` lines. Tests of framing, odd methods and time
 * limits write their bytes through raw connections instead, where an HTTP client would tidy them
 * up. The later fixtures lower the limits or put services on a Redis that the test can stop and
 * start. Expected boards assume an empty one at the start of a test.
 */
#include "Server/Leaderboard/OpenScoreStore.h"

#include "Platform/Core/UrlEscape.h"
#include "tests/Support/LeaderboardTestSupport.h"
#include "tests/Support/RedisServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>
#include <tuple>

namespace {

// Every test of the service runs on both stores.
class LeaderboardServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // Members are built before SetUp runs, so the place and the service below are constructed
        // even when the store is missing. The skip only keeps the test body from running.
        if (TestBoardPlace::Missing(GetParam())) GTEST_SKIP() << kRedisMissing;
    }
    // The order of these four matters: the place needs the directory's path, the database text
    // comes from the place, and the service opens that database. Destruction runs backwards, so
    // the service is gone before its directory.
    TemporaryDirectory directory;
    TestBoardPlace place{GetParam(), directory.path / "leaderboard.db"};
    std::string database = place.Database();
    RunningLeaderboard leaderboard{database};
};
using LeaderboardRestartTest = LeaderboardServerTest;

TEST_P(LeaderboardServerTest, AddedScoresReadBackBestFirst) {
    EXPECT_EQ(leaderboard.Add("Bob", "95"), std::make_pair(200, std::string("OK")));
    // The name travels in its escaped form, where "+" stands for a space, so it reads back as "Ann
    // B". The scores go in as 95, 120, -40 and must come out sorted.
    EXPECT_EQ(leaderboard.Add("Ann+B", "120"), std::make_pair(200, std::string("OK")));
    EXPECT_EQ(leaderboard.Add("Cy", "-40"), std::make_pair(200, std::string("OK")));
    EXPECT_EQ(leaderboard.Top(), "Ann B|120\nBob|95\nCy|-40\n");
}

TEST_P(LeaderboardServerTest, KeepsOnlyTheBestScoreOfEachName) {
    // 50 is stored and 120 replaces it; 80 and -5 are lower and the second 120 is equal, so one
    // row with 120 remains.
    for (const char* score : {"50", "120", "80", "120", "-5"}) leaderboard.Add("Ann", score);
    EXPECT_EQ(leaderboard.Top(), "Ann|120\n");
}

TEST_P(LeaderboardServerTest, ListsTheTopTenAndPagesOnwards) {
    // Twelve players in shuffled order; two share a score, the one who reached it first ranks higher.
    const std::vector<std::pair<std::string, int>> sent = {{"p3", 300}, {"p11", 20}, {"p1", 500}, {"p7", 100},
                                                           {"p5", 200}, {"p10", 30}, {"p2", 400}, {"p8", 90},
                                                           {"p6", 200}, {"p12", 10}, {"p9", 50},  {"p4", 250}};
    // p5 is sent fifth and p6 ninth, both with 200, so p5 is listed first. Top() must stop after
    // ten rows, and Top(10, 10) skips those ten and returns the two that are left.
    for (const auto& [name, score] : sent) leaderboard.Add(name, std::to_string(score));
    EXPECT_EQ(leaderboard.Top(), "p1|500\np2|400\np3|300\np4|250\np5|200\np6|200\np7|100\np8|90\np9|50\np10|30\n");
    EXPECT_EQ(leaderboard.Top(10, 10), "p11|20\np12|10\n");
}

TEST_P(LeaderboardServerTest, AReadRepeatedAfterAnAddShowsTheAdd) {
    // Each read is asked twice, so the second may come from the replies kept in memory.
    const std::vector<std::tuple<std::string, std::string, std::string>> steps = {
        {"Ann", "120", "Ann|120\n"},
        {"Bob", "95", "Ann|120\nBob|95\n"},
        {"Bob", "130", "Bob|130\nAnn|120\n"},
        {"Ann", "50", "Bob|130\nAnn|120\n"},
    };
    // In the third step Bob rises from 95 to 130 and passes Ann, so a reply kept from before the
    // add would show the wrong order. In the fourth, 50 is below Ann's 120 and the board must not
    // change.
    for (const auto& [name, score, expected] : steps) {
        // Reads just the second row, a different range from Top() below. Asking before the add
        // gives that range a chance to be kept too, and the check after the loop fails if the add
        // left it stale.
        EXPECT_EQ(leaderboard.Top(1, 1), leaderboard.Top(1, 1));
        leaderboard.Add(name, score);
        EXPECT_EQ(leaderboard.Top(), expected) << name << " " << score;
        EXPECT_EQ(leaderboard.Top(), expected) << name << " " << score;
    }
    EXPECT_EQ(leaderboard.Top(1, 1), "Ann|120\n");
}

TEST_P(LeaderboardServerTest, AnEmptyTableIsAnEmptyReply) { EXPECT_EQ(leaderboard.Top(), ""); }

TEST_P(LeaderboardServerTest, UnknownCodesAreNotFoundAndStoreNothing) {
    // Differs only in its last character from the code written out in the escaped target below, so
    // a comparison that ended early would accept it.
    const std::string wrongCode = "test-write-code_0123456789abcdefghijklmnopqX";
    const std::vector<std::string> targets = {
        "/lb/" + wrongCode + "/add/Ann/1",
        "/lb/" + kTestPrivateCode.substr(0, 43) + "/add/Ann/1",  // a prefix of the right code
        "/lb/" + kTestPrivateCode + "x/add/Ann/1",
        "/lb/" + kTestPublicCode + "/add/Ann/1",  // the public code never writes
        "/lb//add/Ann/1",
        "/lb/" + kTestPrivateCode + "/remove/Ann/1",
        "/lb/" + kTestPrivateCode,
        "/other/" + kTestPrivateCode + "/add/Ann/1",
        "/lb/%74est-write-code_0123456789abcdefghijklmnopqr/add/Ann/1",  // an escaped code is not the code
        "/lb/" + kTestPrivateCode + "/pipe/0/10",  // the private code does not read
    };
    // A wrong code, a code used for the other purpose and an unknown path get the same 404, so the
    // reply does not tell which part was wrong.
    for (const std::string& target : targets) EXPECT_EQ(leaderboard.Get(target).first, 404) << target;
    EXPECT_EQ(leaderboard.Top(), "");
}

TEST_P(LeaderboardServerTest, BadInputIsRejectedAndStoresNothing) {
    // 64 bytes is the longest name accepted, so adding one more "n" below makes 65 and must fail.
    // The two ten-digit scores lie one step outside the 32-bit range: 2147483647 + 1 and
    // -2147483648 - 1. Among the names are control bytes (%0a, %0d, %00, %1f, %7f), the "|" that
    // separates name from score in a reply, both raw and escaped, and escapes that are cut short
    // or not hexadecimal.
    const std::string longestName(64, 'n');
    const std::vector<std::pair<std::string, std::string>> cases = {
        // escaped name, score
        {"Ann", "abc"},
        {"Ann", ""},
        {"Ann", "1.5"},
        {"Ann", "+5"},
        {"Ann", "%205"},
        {"Ann", "5+"},
        {"Ann", "0x10"},
        {"Ann", "1e3"},
        {"Ann", "-"},
        {"Ann", "2147483648"},
        {"Ann", "-2147483649"},
        {"Ann", "99999999999999999999"},
        {"", "5"},
        {longestName + "n", "5"},
        {"a%0ab", "5"},
        {"a%0db", "5"},
        {"a%00b", "5"},
        {"a%1fb", "5"},
        {"a%7fb", "5"},
        {"a%7cb", "5"},
        {"a|b", "5"},
        {"a%7Cb", "5"},
        {"a%E2%80%AEb", "5"},  // a right-to-left override
        {"a%E2%81%A6b", "5"},  // a left-to-right isolate
        {"%zz", "5"},
        {"a%4", "5"},
        {"a%", "5"},
    };
    for (const auto& [name, score] : cases) {
        EXPECT_EQ(leaderboard.Add(name, score).first, 400) << "name " << name << " score " << score;
    }
    // The codes here are right for the action, so the answer is 400 and not 404. For reads, a
    // start of -1 and counts of 0 and 101 are out of range, while a count of 100 is used
    // successfully in ServesManyClientsAtOnce.
    const std::vector<std::string> malformed = {
        "/lb/" + kTestPrivateCode + "/add/a/b/5",  // an unescaped "/" in the name
        "/lb/" + kTestPrivateCode + "/add/Ann",   "/lb/" + kTestPrivateCode + "/add/Ann/5/",
        "/lb/" + kTestPublicCode + "/pipe/0",     "/lb/" + kTestPublicCode + "/pipe/-1/10",
        "/lb/" + kTestPublicCode + "/pipe/0/0",   "/lb/" + kTestPublicCode + "/pipe/0/101",
        "/lb/" + kTestPublicCode + "/pipe/x/10",
    };
    for (const std::string& target : malformed) EXPECT_EQ(leaderboard.Get(target).first, 400) << target;
    EXPECT_EQ(leaderboard.Top(), "");
}

TEST_P(LeaderboardServerTest, AcceptsTheLimitsOfNamesAndScores) {
    const std::string longestName(64, 'n');
    EXPECT_EQ(leaderboard.Add(longestName, "2147483647").first, 200);
    EXPECT_EQ(leaderboard.Add("low", "-2147483648").first, 200);
    // Leading zeros are allowed but not kept: the score is stored as a number, so "007" reads back
    // as 7.
    EXPECT_EQ(leaderboard.Add("zeros", "007").first, 200);
    EXPECT_EQ(leaderboard.Top(), longestName + "|2147483647\nzeros|7\nlow|-2147483648\n");
}

TEST_P(LeaderboardServerTest, EscapedNamesComeBackByteForByte) {
    const std::vector<std::string> names = {
        "Ann B", "a/b", "100% real", "@`\"&;:<>=?'\\!#+$,{}^[]", "Zo\xc3\xab \xf0\x9f\x8f\x83", "~()*-._", "  "};
    // Scores fall by one per name, from 1000 to 994 for the seven names, so the ranking equals the
    // sending order. The second loop counts down from 1000 again to build the same lines.
    int score = 1000;
    for (const std::string& name : names) {
        EXPECT_EQ(leaderboard.Add(EscapeURL(name), std::to_string(score--)).first, 200) << name;
    }
    std::string expected;
    score = 1000;
    for (const std::string& name : names) expected += name + "|" + std::to_string(score--) + "\n";
    EXPECT_EQ(leaderboard.Top(), expected);
}

TEST_P(LeaderboardRestartTest, ScoresSurviveStoppingTheService) {
    {
        // The inner scope ends this service before the next one starts, so the scores must come
        // from the store and not from memory. The fixture's own service stays up on the same
        // database meanwhile.
        RunningLeaderboard first(database);
        first.Add("Ann", "120");
        first.Add("Bob", "95");
    }
    RunningLeaderboard restarted(database);
    EXPECT_EQ(restarted.Top(), "Ann|120\nBob|95\n");
}

TEST_P(LeaderboardServerTest, AccessLogShowsRequestsButNeverACode) {
    leaderboard.Add("Ann", "120");
    leaderboard.Add(kTestPrivateCode, "1");  // a code sent as a name
    leaderboard.Add("Ann", "oops");
    leaderboard.Top();
    // The code sits in the query here, outside the path segment where a code belongs, and must
    // still stay out of the log.
    leaderboard.Get("/lb/" + kTestPublicCode + "/pipe/0/10?" + kTestPrivateCode);
    leaderboard.Get("/lb/guess/add/Ann/1");
    const std::vector<std::string> log = leaderboard.Log();
    // An assertion rather than an expectation, because the checks at the end index up to log[5].
    // The requests run one after another, so line n of the log belongs to request n.
    ASSERT_EQ(log.size(), 6u);
    for (const std::string& line : log) {
        EXPECT_EQ(line.find(kTestPrivateCode), std::string::npos) << line;
        EXPECT_EQ(line.find(kTestPublicCode), std::string::npos) << line;
        // The segment after /lb/ is masked whatever it holds: the wrong code "guess" must appear
        // as *** as well.
        EXPECT_NE(line.find(" GET /lb/***/"), std::string::npos) << line;
        EXPECT_NE(line.find("ms"), std::string::npos) << line;
    }
    EXPECT_NE(log[0].find("/add/Ann/120 200 "), std::string::npos) << log[0];
    EXPECT_NE(log[2].find(" 400 "), std::string::npos) << log[2];
    EXPECT_NE(log[5].find(" 404 "), std::string::npos) << log[5];
}

TEST_P(LeaderboardServerTest, OnlyGetIsServed) {
    httplib::Client client("127.0.0.1", leaderboard.Port());
    // The target would be a valid add if sent with GET, so the empty board afterwards shows that
    // the method alone stopped it.
    const httplib::Result result = client.Post("/lb/" + kTestPrivateCode + "/add/Ann/1", "", "text/plain");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 405);
    EXPECT_EQ(leaderboard.Top(), "");
}

TEST_P(LeaderboardServerTest, ServesManyClientsAtOnce) {
    // 8 clients with 10 names each make 80 rows, which fit in the single read of 100 below. Scores
    // are client * 100 + i, so no two tie, and the highest is 7 * 100 + 9 = 709 for c7n9.
    constexpr int kClients = 8;
    constexpr int kNamesEach = 10;
    std::vector<std::thread> clients;
    // One counter per thread: a thread changes only its own element, so no lock is needed, and the
    // counters are read after the joins.
    std::vector<int> failures(kClients, 0);
    for (int client = 0; client < kClients; ++client) {
        // `client` is captured by value because the loop goes on changing it while the thread
        // runs. The rest is captured by reference, which holds because the threads are joined
        // before those locals go away.
        clients.emplace_back([&, client] {
            for (int i = 0; i < kNamesEach; ++i) {
                std::string name = "c";  // appended: `"c" + std::to_string(…)` trips GCC 12's -Wrestrict
                name += std::to_string(client) + "n" + std::to_string(i);
                if (leaderboard.Add(name, std::to_string(client * 100 + i)).first != 200) ++failures[client];
                // Text starting with "<status" counts as a failed read; board lines here start
                // with a "c" name.
                if (leaderboard.Top().starts_with("<status")) ++failures[client];
            }
        });
    }
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), kClients);
    const std::string all = leaderboard.Top(0, 100);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), kClients * kNamesEach);
    EXPECT_TRUE(all.starts_with("c7n9|709\n")) << all.substr(0, 40);
}

TEST_P(LeaderboardServerTest, ASecondServiceCannotTakeTheSamePort) {
    LeaderboardOptions options;
    options.port = leaderboard.Port();
    // A database of its own leaves the port as the only thing the two services contend for.
    options.database = directory.path / "second.db";
    options.privateCode = kTestPrivateCode;
    options.publicCode = kTestPublicCode;
    // Construction has to succeed, since only Start() is inside the EXPECT_THROW: the port is
    // taken when the service starts, not when it is built.
    LeaderboardServer second(options, nullptr);
    EXPECT_THROW(second.Start(), std::runtime_error);
}

TEST(LeaderboardStoreTest, ADatabaseThatCannotBeOpenedIsAClearError) {
    TemporaryDirectory directory;
    const auto notADatabase = directory.path / "scores.db";
    {
        // The scope closes the stream, so the text is on disk before the store tries to open the
        // file.
        std::ofstream file(notADatabase);
        file << "these are not the scores you are looking for, not at all, no sir, not one of them";
    }
    try {
        LeaderboardStore store(OpenScoreStore(notADatabase.string()));
        FAIL() << "opened a file that is not a database";
    } catch (const std::runtime_error& error) {
        // The message must contain the file's path, so whoever reads it knows which database was
        // refused.
        EXPECT_NE(std::string(error.what()).find(notADatabase.string()), std::string::npos) << error.what();
    }
}

TEST_P(LeaderboardServerTest, NamesThatAreNotWholeUtf8CharactersAreRefused) {
    // In order: a byte that never occurs in UTF-8, a lead byte with nothing after it, an overlong
    // form of zero, the surrogate U+D800, U+110000 just past the last code point, the control
    // character U+009B, and a three-byte character missing its last byte. The U+009B one is
    // well-formed UTF-8 and is refused all the same.
    for (const std::string name : {"%ff", "Ann%c3", "%c0%80", "%ed%a0%80", "%f4%90%80%80", "a%c2%9bb", "%e2%82"}) {
        EXPECT_EQ(leaderboard.Add(name, "5").first, 400) << name;
    }
    EXPECT_EQ(leaderboard.Top(), "");
}

TEST_P(LeaderboardServerTest, HeadAndOtherMethodsAreRefusedAndStoreNothing) {
    // BREW is not a standard HTTP method: an unknown one must get the same 405 as a known one.
    for (const std::string method : {"HEAD", "POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "BREW"}) {
        RawConnection client(leaderboard.Port());
        // "Connection: close" makes the service end the connection after its reply, which is what
        // ReadUntilClosed waits for. The score is the length of the method's name, so HEAD would
        // store 4 if it were let through.
        client.Send(method + " /lb/" + kTestPrivateCode + "/add/Ann/" + std::to_string(method.size()) +
                    " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const std::optional<std::string> reply = client.ReadUntilClosed();
        ASSERT_TRUE(reply) << method;
        EXPECT_TRUE(reply->starts_with("HTTP/1.1 405")) << method << ": " << reply->substr(0, 40);
        EXPECT_NE(reply->find("Allow: GET"), std::string::npos) << method;
        // With no body, the reply ends at the blank line that closes its headers. Body bytes after
        // it would be taken by a client for the start of the next reply.
        if (method == "HEAD") {
            EXPECT_TRUE(reply->ends_with("\r\n\r\n")) << "a HEAD reply has no body";
        }
    }
    EXPECT_EQ(leaderboard.Top(), "");
}

TEST_P(LeaderboardServerTest, AClientThatStopsSendingAfterItsRequestStillGetsTheReply) {
    RawConnection client(leaderboard.Port());
    client.Send("GET /lb/" + kTestPrivateCode + "/add/Ann/120 HTTP/1.1\r\nHost: x\r\n\r\n");
    // Closes just the sending side. The service must take the end of input as "no more requests"
    // and not as a client that has left, or the reply would be lost. The request does not ask for
    // a close, so the end of input is also what lets ReadUntilClosed finish.
    client.CloseSending();
    const std::optional<std::string> reply = client.ReadUntilClosed();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->starts_with("HTTP/1.1 200")) << *reply;
    EXPECT_TRUE(reply->ends_with("\r\n\r\nOK")) << *reply;
    EXPECT_EQ(leaderboard.Top(), "Ann|120\n");
}

TEST_P(LeaderboardServerTest, RequestsSentTogetherOrInPiecesAreAnsweredInOrder) {
    RawConnection client(leaderboard.Port());
    const std::string add = "GET /lb/" + kTestPrivateCode + "/add/Ann/120 HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string read = "GET /lb/" + kTestPublicCode + "/pipe/0/10 HTTP/1.1\r\nHost: x\r\n\r\n";
    // A GET with a five-byte body. The service has to consume the "hello" sent later, or those
    // bytes would be read as the beginning of the next request line.
    const std::string withBody = "GET /lb/" + kTestPublicCode + "/pipe/0/1 HTTP/1.1\r\nContent-Length: 5\r\n\r\n";
    client.Send(add + read);  // the read waits for the add it follows
    for (const char byte : read) client.Send(std::string(1, byte));
    client.Send(withBody);
    client.Send("hello" + read.substr(0, read.size() - 1));  // the last request's body, and most of a request
    // The first "\n" completes the blank line held back from the previous send. The request after
    // it has no leaderboard path, so its body is the "No such leaderboard" text, and it asks for
    // the close that ends the exchange.
    client.Send("\n" + std::string("GET / HTTP/1.1\r\nConnection: close\r\n\r\n"));
    client.CloseSending();
    const std::optional<std::string> replies = client.ReadUntilClosed();
    ASSERT_TRUE(replies);
    const std::vector<std::string> bodies = {"OK",        "Ann|120\n", "Ann|120\n",
                                             "Ann|120\n", "Ann|120\n", "No such leaderboard\n"};
    // `at` marks where the next reply starts. Each round finds the blank line after the headers,
    // compares the body 4 bytes further on, and moves past it: for "OK" that is headEnd + 4 + 2.
    // The last check demands that no bytes follow the sixth reply.
    std::size_t at = 0;
    for (const std::string& body : bodies) {
        const std::size_t headEnd = replies->find("\r\n\r\n", at);
        ASSERT_NE(headEnd, std::string::npos) << "missing the reply " << body << " in " << *replies;
        EXPECT_EQ(replies->substr(headEnd + 4, body.size()), body);
        at = headEnd + 4 + body.size();
    }
    EXPECT_EQ(at, replies->size()) << replies->substr(at);
}

TEST_P(LeaderboardServerTest, TheAccessLogShowsNoControlBytesFromRequests) {
    // The targets carry a line break with a made-up log entry behind it, terminal escape
    // sequences, and a backslash. The third literal is split in two because a \x escape takes in
    // as many hex digits as follow, and would swallow the "31".
    const std::vector<std::string> targets = {
        "/lb/x/add/Ann\r\n2026-01-01T00:00:00.000Z GET /forged 200/1",
        "/lb/x/add/\x1b[2J\x1b]0;owned\x07/1",
        "/lb/x/add/\x9b"
        "31m/1",  // a terminal's one-byte escape
        "/lb/x/add/back\\slash/1",
    };
    for (const std::string& target : targets) {
        RawConnection client(leaderboard.Port());
        client.Send("GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(client.ReadUntilClosed()) << target;
    }
    const std::vector<std::string> log = leaderboard.Log();
    // One line per request: more would mean that a line break in a target had started a log line
    // of its own.
    EXPECT_EQ(log.size(), targets.size());
    for (const std::string& line : log) {
        for (const char byte : line) {
            // Holds whether char is signed or not: a byte such as 0x9b is either negative and
            // fails the first test, or 155 and fails the second.
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f)
                << "byte " << static_cast<int>(static_cast<unsigned char>(byte)) << " in " << line;
        }
        EXPECT_EQ(line.find("/forged"), std::string::npos) << line;
    }
}

TEST_P(LeaderboardServerTest, SlowClientsHoldingConnectionsDoNotStallOthers) {
    // Far more slow clients than the service has threads, each part-way through its headers.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(leaderboard.Port()));
        // The blank line that ends the headers is left out, so the service keeps waiting for the
        // rest. The vector keeps all 200 connections open while the add and the read below go
        // through.
        slow.back()->Send("GET /lb/" + kTestPublicCode + "/pipe/0/10 HTTP/1.1\r\nHost: x\r\n");
    }
    EXPECT_EQ(leaderboard.Add("Ann", "120"), std::make_pair(200, std::string("OK")));
    EXPECT_EQ(leaderboard.Top(), "Ann|120\n");
}

// Limits small enough to watch them act.
class LeaderboardLimitsTest : public ::testing::Test {
protected:
    static LeaderboardOptions Options(const std::filesystem::path& database) {
        LeaderboardOptions options = TestLeaderboardOptions(database.string());
        // Limits of 300 ms let the test see both cut-offs quickly. Four connections are enough for
        // the idle, slow and oversized ones plus the client of the final read.
        options.idleMilliseconds = 300;
        options.requestMilliseconds = 300;
        options.maxConnections = 4;
        return options;
    }
    TemporaryDirectory directory;
    RunningLeaderboard leaderboard{Options(directory.path / "leaderboard.db")};
};

TEST_F(LeaderboardLimitsTest, IdleSlowAndOversizedRequestsAreCutOff) {
    RawConnection idle(leaderboard.Port());
    RawConnection slow(leaderboard.Port());
    slow.Send("GET /lb/" + kTestPublicCode + "/pipe/0/10 HTTP/1.1\r\n");
    // An empty string means that the connection was closed without any reply, both for the client
    // that sent nothing and for the one that stopped after its request line.
    EXPECT_EQ(idle.ReadUntilClosed(), "");
    EXPECT_EQ(slow.ReadUntilClosed(), "");

    RawConnection oversized(leaderboard.Port());
    // A single header of 9000 bytes in an otherwise complete request. Unlike the two timeouts,
    // this gets an answer, 431, before the connection closes.
    oversized.Send("GET /lb/" + kTestPublicCode + "/pipe/0/10 HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n");
    const std::optional<std::string> refused = oversized.ReadUntilClosed();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->starts_with("HTTP/1.1 431")) << refused->substr(0, 40);
    EXPECT_EQ(leaderboard.Top(), "");  // and others are still served
}

TEST(LeaderboardConnectionLimitTest, ConnectionsBeyondTheLimitAreClosedAtOnce) {
    TemporaryDirectory directory;
    LeaderboardOptions options = TestLeaderboardOptions((directory.path / "leaderboard.db").string());
    options.maxConnections = 4;
    RunningLeaderboard leaderboard(options);
    std::vector<std::unique_ptr<RawConnection>> held;
    // These four send nothing; being open is enough to use up the limit. The fifth sends a
    // complete request, so its empty result shows that it was turned away and not that it was
    // still being waited for.
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawConnection>(leaderboard.Port()));
    RawConnection beyond(leaderboard.Port());
    beyond.Send("GET /lb/" + kTestPublicCode + "/pipe/0/10 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(beyond.ReadUntilClosed(), "");
}

// One address that opens and holds connections gets its share; another address is still served.
TEST(LeaderboardConnectionLimitTest, OneAddressCannotTakeEveryConnection) {
    TemporaryDirectory directory;
    LeaderboardOptions options = TestLeaderboardOptions((directory.path / "leaderboard.db").string());
    options.maxConnections = 8;
    options.maxConnectionsPerAddress = 3;
    RunningLeaderboard leaderboard(options);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawConnection>(leaderboard.Port(), "127.0.0.2"));
    // The service answers only once it has taken a connection: the held ones are all counted now.
    EXPECT_EQ(leaderboard.Add("Ann", "1"), std::make_pair(200, std::string("OK")));
    // Three held connections and one new one at a time stay well under the total of 8, so these
    // closings come from the share of 3 per address.
    for (int i = 0; i < 5; ++i) {
        RawConnection beyond(leaderboard.Port(), "127.0.0.2");
        beyond.Send("GET /lb/" + kTestPublicCode + "/pipe/0/10 HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(beyond.ReadUntilClosed(), "") << "past its share";
    }
    EXPECT_EQ(leaderboard.Top(), "Ann|1\n") << "another address is served";
}

class SharedRedisTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!redis) GTEST_SKIP() << kRedisMissing;
    }
    // Left empty when no Redis is installed, and SetUp then skips the test. That is why the tests
    // can use `redis->` without checking.
    std::optional<RedisServer> redis = RedisServer::Installed() ? std::make_optional<RedisServer>() : std::nullopt;
};

TEST_F(SharedRedisTest, TwoServicesOnOneRedisShareOneBoard) {
    RunningLeaderboard first(redis->Address());
    RunningLeaderboard second(redis->Address());
    // These reads also let both services see an empty board first, so any reply they keep is out
    // of date once the other service adds a score.
    ASSERT_EQ(first.Top(), "");
    ASSERT_EQ(second.Top(), "");
    first.Add("Ann", "120");
    second.Add("Bob", "95");
    second.Add("Ann", "80");  // below Ann's best, which the other service stored
    first.Add("Cy", "120");  // ties with Ann, who reached it first
    const std::string expected = "Ann|120\nCy|120\nBob|95\n";
    // Each service learns of the other's adds through Redis a moment after they are acknowledged.
    for (int wait = 0; wait < 500 && (first.Top() != expected || second.Top() != expected); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(first.Top(), expected);
    EXPECT_EQ(second.Top(), expected);
}

// After a restart of Redis the service's old connections are dead: the next add and read go
// through on new ones.
TEST_F(SharedRedisTest, AfterARedisRestartTheFirstAddAndReadGoThrough) {
    RunningLeaderboard service(redis->Address());
    // The add and the read make the service use its connections to Redis before the restart, so
    // that there are old ones to find dead.
    ASSERT_EQ(service.Add("Ann", "120").first, 200);
    ASSERT_EQ(service.Top(), "Ann|120\n");
    redis->Stop();
    redis->Start();
    EXPECT_EQ(service.Add("Bob", "95").first, 200);
    // Asks once and looks at the status, so a first read that failed would show here. The full
    // board after it also needs Ann's score to have outlived the restart.
    EXPECT_EQ(service.Get("/lb/" + kTestPublicCode + "/pipe/0/10").first, 200);
    EXPECT_EQ(service.Top(), "Ann|120\nBob|95\n");
}

// With Redis gone an add cannot be known stored: the answer says to try again, within the time a
// request may take, and the same add sent again once Redis is back is stored once.
TEST_F(SharedRedisTest, WithRedisStoppedAnAddIsAskedToTryAgainInTime) {
    RunningLeaderboard service(redis->Address());
    redis->Stop();
    const auto started = std::chrono::steady_clock::now();
    const auto refused = service.Add("Ann", "120");
    EXPECT_EQ(refused.first, 503);
    EXPECT_NE(refused.second.find("try again"), std::string::npos) << refused.second;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    redis->Start();
    // Sent twice on purpose: an equal score for the same name leaves one row, so repeating an add
    // whose outcome is unknown does no harm.
    EXPECT_EQ(service.Add("Ann", "120").first, 200);
    EXPECT_EQ(service.Add("Ann", "120").first, 200);
    EXPECT_EQ(service.Top(), "Ann|120\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);
// GoogleTest goes by the suite name written in the macro, so the alias is a suite of its own and
// needs its own instantiation for its test to run.
INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardRestartTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);

}  // namespace
