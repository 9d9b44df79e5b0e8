// The leaderboard client against the real leaderboard service on a free loopback port, and against
// a port nothing listens on.
#include "Assets/Scripts/ScoreBoard/DisplayHighscores.h"
#include "Assets/Scripts/ScoreBoard/HighScores.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "Platform/Settings/Settings.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "tests/Support/FlowTestWorld.h"
#include "tests/Support/LeaderboardTestSupport.h"
#include "tests/Support/PlatformWorld.h"

namespace {

using namespace std::chrono_literals;

// Runs the client, its table and a service with an empty database of its own. Requests complete in
// real time while the world advances only when stepped, so tests wait through WaitForRequests and
// then look at the table, the log and the recorded trace.
class HighScoresTest : public ::testing::Test {
protected:
    HighScoresTest() : service(directory.path / "leaderboard.db") {
        // UploadScore is static and reaches its client through shared state, so that state is
        // cleared before and after each test to keep a client of one test out of the next.
        ResetRegisteredStatics();
        world.log.SetEcho(false);
        // Keeps the trace records in memory; Requests and ExpectNoCodeAnywhere read them from
        // there.
        world.trace.SetSink([this](const nlohmann::json& record) { records.push_back(record); });
        PointAt(service.Port());
        // Once the service has answered, it is serving: stopping it earlier can leave its listener
        // thread waiting in accept for good.
        service.Get("/lb/");
    }
    ~HighScoresTest() override { ResetRegisteredStatics(); }

    // Points the client's settings at a port on this machine. Tests that need another address or
    // code change the settings before they build the client.
    void PointAt(int port) {
        Settings& settings = world.Server<Settings>();
        settings.leaderboardUrl = "http://127.0.0.1:" + std::to_string(port) + "/lb/";
        settings.leaderboardPrivateCode = kTestPrivateCode;
        settings.leaderboardPublicCode = kTestPublicCode;
    }

    // The client and its table of `rows` rows, built as a scene builds them; scores start as "-".
    HighScores& Leaderboard(int rows, bool withTable = true) {
        // Held until the function returns, so it covers the client, the table and all its rows.
        World::ConstructionScope scope(world);
        GameObject& root = world.CreateGameObject("Leaderboard");
        HighScores& client = root.AddComponent<HighScores>();
        // `display` stays null in this case, so Name and Score must not be used.
        if (!withTable) return client;
        DisplayHighscores& table = root.AddComponent<DisplayHighscores>();
        for (int i = 0; i < rows; ++i) {
            Text& name = world.CreateGameObject("Name" + std::to_string(i), &root.transform).AddComponent<Text>();
            Text& score = world.CreateGameObject("Score" + std::to_string(i), &root.transform).AddComponent<Text>();
            score.text = "-";
            table.rNames.emplace_back(name);
            table.rScores.emplace_back(score);
        }
        display = &table;
        return client;
    }
    // Rows count from 0 here, while the texts shown to the player count from 1.
    std::string Name(int row) const { return display->rNames[static_cast<size_t>(row)]->text; }
    std::string Score(int row) const { return display->rScores[static_cast<size_t>(row)]->text; }

    // Completed requests of one kind ("leaderboard add" or "leaderboard read"), by masked address.
    std::vector<std::string> Requests(std::string_view kind) const {
        std::vector<std::string> urls;
        for (const auto& record : records) {
            // Other trace records may lack these keys; the default value makes them fail the
            // comparison instead of throwing.
            if (record.value("event", "") == "request" && record.value("kind", "") == kind) {
                urls.push_back(record.value("url", ""));
            }
        }
        return urls;
    }
    // Frames until `count` requests of that kind have completed, or 5 s of real time.
    bool WaitForRequests(std::string_view kind, size_t count) {
        // Measured on the steady clock, not in game time, because the replies come from a real
        // service. A timeout returns false, which callers assert on.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // More completed requests than asked for also end the wait, so tests that need an exact
        // number compare the size themselves.
        while (Requests(kind).size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Stepping the world is what lets finished requests be handled; the short sleep leaves
            // the service time to answer.
            world.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Neither code may show up in a log line or in a trace record. Records are searched as dumped
    // text, so every field is covered, including the address, where the code is masked as ***.
    void ExpectNoCodeAnywhere() const {
        for (const LogLine& line : world.log.Lines()) {
            EXPECT_EQ(line.text.find(kTestPrivateCode), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(kTestPublicCode), std::string::npos) << line.text;
        }
        for (const auto& record : records) {
            EXPECT_EQ(record.dump().find(kTestPrivateCode), std::string::npos) << record.dump();
            EXPECT_EQ(record.dump().find(kTestPublicCode), std::string::npos) << record.dump();
        }
    }

    // Declared before the service, so it is destroyed after it: the database file lies in this
    // directory.
    TemporaryDirectory directory;
    RunningLeaderboard service;
    PlatformWorld world;
    std::vector<nlohmann::json> records;
    DisplayHighscores* display = nullptr;
};

TEST_F(HighScoresTest, EveryUploadSendsTheEscapedNameAndTheServiceKeepsTheBest) {
    Leaderboard(0, false);
    HighScores::UploadScore("Ann B", 120);
    HighScores::UploadScore("Username", 0);  // nothing typed on the loading screen
    HighScores::UploadScore("Ann B", 120);  // the same high score again: sent again
    ASSERT_TRUE(WaitForRequests("leaderboard add", 3));
    const std::string base = "http://127.0.0.1:" + std::to_string(service.Port()) + "/lb/***/add/";
    std::vector<std::string> sent = Requests("leaderboard add");
    // Sorted so that the comparison does not depend on which upload finishes first.
    std::sort(sent.begin(), sent.end());
    // The space in the name travels as a plus sign, and the repeated score is sent again rather
    // than skipped.
    EXPECT_EQ(sent, (std::vector<std::string>{base + "Ann+B/120", base + "Ann+B/120", base + "Username/0"}));
    // The service keeps one entry per name: the two uploads of 120 give a single line, with the
    // space restored.
    EXPECT_EQ(service.Top(), "Ann B|120\nUsername|0\n");
    EXPECT_FALSE(world.log.Contains("Error uploading"));
    ExpectNoCodeAnywhere();
}

TEST_F(HighScoresTest, TheTableShowsFetchingUntilTheReplyThenTheTopEntries) {
    service.Add("Ann", "120");
    service.Add("Bob", "95");
    service.Add("Cy", "40");
    Leaderboard(10);
    // One frame is enough for the placeholders to appear.
    world.Step(1.0f / 60.0f);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(Name(row), std::to_string(row + 1) + ". Fetching...");
    ASSERT_TRUE(WaitForRequests("leaderboard read", 1));
    EXPECT_EQ(Name(0), "Ann");
    EXPECT_EQ(Score(0), "120");
    EXPECT_EQ(Name(1), "Bob");
    EXPECT_EQ(Score(1), "95");
    EXPECT_EQ(Name(2), "Cy");
    EXPECT_EQ(Score(2), "40");
    for (int row = 3; row < 10; ++row) {
        EXPECT_EQ(Name(row), "—") << "a row without an entry reads as empty, not as a player";
        EXPECT_EQ(Score(row), "");
    }
    // The read uses the public code, which is masked in the trace just as the private one is.
    EXPECT_EQ(Requests("leaderboard read")[0],
              "http://127.0.0.1:" + std::to_string(service.Port()) + "/lb/***/pipe/0/10");
    ExpectNoCodeAnywhere();
}

TEST_F(HighScoresTest, TheTableAsksAgainEveryThirtySecondsOfScaledTime) {
    Leaderboard(3);
    ASSERT_TRUE(WaitForRequests("leaderboard read", 1));
    // Added only after the first reply, so the name can reach the table through a second read
    // alone.
    service.Add("Dee", "7");
    world.time.timeScale = 10.0f;  // 1/6 s of game time a frame
    // 29 s are 174 frames at this scale. Stopping one second early leaves room for the game time
    // already spent on the first reply.
    const double start = world.time.time;
    while (world.time.time - start < 29.0) world.Step(1.0f / 60.0f);
    EXPECT_EQ(Requests("leaderboard read").size(), 1u);
    EXPECT_EQ(Name(0), "—");
    ASSERT_TRUE(WaitForRequests("leaderboard read", 2));
    EXPECT_EQ(Name(0), "Dee");
    EXPECT_EQ(Score(0), "7");
}

TEST_F(HighScoresTest, AClosedPortOnlyLogsAndTheTableKeepsWhatItShows) {
    // Redirected before the client is built, so that the table's own first read also goes to the
    // closed port.
    PointAt(ClosedPort());
    Leaderboard(2);
    HighScores::UploadScore("Ann", 5);
    // A failed request counts as completed too, so the same wait works here.
    ASSERT_TRUE(WaitForRequests("leaderboard add", 1));
    ASSERT_TRUE(WaitForRequests("leaderboard read", 1));
    // The message follows the prefix without a separator, and reads use the same "Error uploading"
    // prefix as uploads.
    EXPECT_EQ(world.log.Count("Error uploadingCould not connect"), 2) << "one for the add, one for the read";
    EXPECT_EQ(Name(0), "1. Fetching...");
    EXPECT_EQ(Name(1), "2. Fetching...");
    ExpectNoCodeAnywhere();
}

TEST_F(HighScoresTest, AnHttpErrorIsLoggedWithItsStatusLine) {
    world.Server<Settings>().leaderboardPublicCode = "wrong-code";  // the service answers 404
    Leaderboard(1);
    ASSERT_TRUE(WaitForRequests("leaderboard read", 1));
    EXPECT_TRUE(world.log.Contains("Error uploadingHTTP/1.1 404"));
    // An error reply leaves the placeholder in place; it is not taken for an empty list.
    EXPECT_EQ(Name(0), "1. Fetching...");
}

TEST_F(HighScoresTest, AnUploadWithoutAClientDoesNothing) {
    // No client exists yet, so the static call has nothing to send through and must return
    // quietly.
    HighScores::UploadScore("Ann", 5);
    HighScores& client = Leaderboard(0, false);
    world.Destroy(client.gameObject());
    // Lets the destruction take effect, so the next upload meets a client that is gone rather than
    // one that never was.
    world.Step(1.0f / 60.0f);
    HighScores::UploadScore("Ann", 5);
    // Half a second of game time in which a stray request would show up.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Requests("leaderboard add").empty());
    EXPECT_EQ(service.Top(), "");
}

TEST_F(HighScoresTest, AMalformedReplyIsDroppedWholeAndTheListStaysAsItWas) {
    HighScores& client = Leaderboard(3);
    // A good list of two entries to start from, so that a reply applied in part would show.
    ASSERT_TRUE(client.OrganizeInfo("Ann|120\nBob|95\n"));
    // In turn: a later line without separator, letters after the digits, no score, a space before
    // the score, an empty name with a signed score, a number too large for a 32-bit int, and a
    // line without separator or line end. The first reply starts with a valid line, which must not
    // be kept either.
    const std::vector<std::string> malformed{"Ann|120\nBob\n", "Ann|12x\n",         "Ann|\n", "Ann| 5\n",
                                             "|+5\n",          "Ann|99999999999\n", "Ann"};
    for (const std::string& reply : malformed) {
        EXPECT_FALSE(client.OrganizeInfo(reply)) << reply;
        // Asserted, since the next line reads the first entry.
        ASSERT_EQ(client.scoreList.size(), 2u) << reply;
        EXPECT_EQ(client.scoreList[0].username, "Ann");
    }
}

TEST_F(HighScoresTest, RepliesAreReadLineByLine) {
    HighScores& client = Leaderboard(2);
    // Joins name and score, so one comparison covers the order, the count and both fields.
    const auto names = [&] {
        std::vector<std::string> read;
        for (const PlayerScore& entry : client.scoreList)
            read.push_back(entry.username + "=" + std::to_string(entry.score));
        return read;
    };
    ASSERT_TRUE(client.OrganizeInfo("Ann|120\n\nBob|95"));  // empty lines are dropped
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann=120", "Bob=95"}));
    // Carriage returns are dropped and negative scores accepted. Bob is gone afterwards: a good
    // reply replaces the list instead of adding to it.
    ASSERT_TRUE(client.OrganizeInfo("Ann|120|2024-01-01|x\r\nNeg|-3\r\n"));  // further fields ignored
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann=120", "Neg=-3"}));
    // An empty reply is valid and clears the list, unlike a malformed one, which leaves it alone.
    ASSERT_TRUE(client.OrganizeInfo(""));
    EXPECT_TRUE(client.scoreList.empty());

    // More entries than rows: the rows show the first ones.
    display->SetScoresToMenu({{"A", 3}, {"B", 2}, {"C", 1}});
    // The table has two rows, so the third entry is left out and the last row shows the second
    // one.
    EXPECT_EQ(Name(1), "B");
    EXPECT_EQ(Score(1), "2");
}

// The menu's own table: the player finds their entry at a glance.
TEST(LeaderboardTableTest, ThePlayersOwnRowStandsOutAndEmptyRowsHaveNoScore) {
    FlowTestWorld game;
    // Saved before the launch, so the menu starts with the player's name already known.
    game.saved().Set(SavedKeys::Username, "Bob");
    game.saved().Set(SavedKeys::IsUsernameSet, 1);
    game.Launch(1);
    game.Step(2);
    DisplayHighscores& table = *game.world.FindObjectOfType<DisplayHighscores>();
    const auto backing = [&](int row) { return table.rBackings[static_cast<size_t>(row)]->color; };
    // The colour of an unmarked row, taken before any entry is set, to compare with once the mark
    // has moved away.
    const Color plain = backing(1);

    // Fills the rows directly, without a reply from a service. Object names count from 1 and
    // backings from 0, so Bob is in Row2 and backing(1).
    table.SetScoresToMenu({{"Ann", 120}, {"Bob", 95}});
    EXPECT_EQ(game.TextOf("Row2/Name"), "Bob");
    EXPECT_EQ(game.TextOf("Row3/Name"), "—");
    EXPECT_EQ(game.TextOf("Row3/Score"), "");
    EXPECT_EQ(backing(1), table.ownRowColor);
    EXPECT_NE(backing(0), table.ownRowColor);
    EXPECT_NE(backing(2), table.ownRowColor);

    // Bob moves from second to first, so the old row has to get its plain colour back as well as
    // the new one its mark.
    table.SetScoresToMenu({{"Bob", 130}, {"Ann", 120}});
    EXPECT_EQ(backing(0), table.ownRowColor);
    EXPECT_EQ(backing(1), plain) << "the mark moves with the entry";
}

}  // namespace
