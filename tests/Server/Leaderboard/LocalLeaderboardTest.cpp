/*
 * Checks when a game starts its own leaderboard and when it leaves the address to someone else.
 * StartIfNeeded is given settings, a folder and a note to fill; a board it returns is queried over
 * HTTP, and a null result must leave no folder behind. The last test runs the game itself as a
 * child process and reads its score from the database file.
 */
#include "Server/Leaderboard/LocalLeaderboard.h"
#include "Server/Leaderboard/Core/SqliteScoreStore.h"

#include "Platform/Settings/Settings.h"
#include "tests/Support/ChildProcess.h"
#include "tests/Support/LeaderboardTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Gives an address of this machine, the /lb/ path and both codes, which together are enough for a
// board to be served. The refusal cases alter single fields of it.
Settings LocalSettings(int port) {
    Settings settings;
    settings.leaderboardUrl = "http://127.0.0.1:" + std::to_string(port) + "/lb/";
    settings.leaderboardPrivateCode = kTestPrivateCode;
    settings.leaderboardPublicCode = kTestPublicCode;
    return settings;
}

TEST(LocalLeaderboardTest, ServesALocalAddressThatNothingAnswers) {
    TemporaryDirectory directory;
    const int port = ClosedPort();
    std::string note;
    // Keeps the board alive until the test ends. It is declared after the directory, so it is
    // destroyed first, while its database's folder still exists.
    const auto served = LocalLeaderboard::StartIfNeeded(LocalSettings(port), directory.path / "data", note);
    ASSERT_NE(served, nullptr) << note;
    EXPECT_NE(note.find("serving the leaderboard"), std::string::npos) << note;
    EXPECT_EQ(note.find(kTestPrivateCode), std::string::npos) << note;

    httplib::Client client("127.0.0.1", port);
    // Without this the client may re-encode the target; the "+" has to arrive as sent to be read
    // as the space in "Ann B".
    client.set_url_encode(false);
    const auto added = client.Get("/lb/" + kTestPrivateCode + "/add/Ann+B/120");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->body, "OK");
    const auto read = client.Get("/lb/" + kTestPublicCode + "/pipe/0/10");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, "Ann B|120\n");
    EXPECT_TRUE(std::filesystem::exists(directory.path / "data" / "leaderboard.db"));
}

TEST(LocalLeaderboardTest, LeavesTheBoardToWhoeverElseServesIt) {
    TemporaryDirectory directory;
    // A full service on a port of its own plays the part of whoever already answers. It is started
    // before ClosedPort() is called, so the two ports differ.
    const RunningLeaderboard running((directory.path / "running.db").string());
    const int closed = ClosedPort();
    Settings off = LocalSettings(closed);
    off.localLeaderboard = "off";
    Settings shared = LocalSettings(closed);
    shared.leaderboardUrl = "http://leaderboard.example/lb/";
    Settings https = LocalSettings(closed);
    https.leaderboardUrl = "https://127.0.0.1:" + std::to_string(closed) + "/lb/";
    Settings otherPath = LocalSettings(closed);
    otherPath.leaderboardUrl = "http://127.0.0.1:" + std::to_string(closed) + "/scores/";
    // Only "answered" meets a live server. The others are turned down for their settings: switched
    // off, another host, https, or a path that is not /lb/.
    const std::vector<std::pair<std::string, Settings>> cases = {{"answered", LocalSettings(running.Port())},
                                                                 {"off", off},
                                                                 {"shared", shared},
                                                                 {"https", https},
                                                                 {"other path", otherPath}};
    for (const auto& [name, settings] : cases) {
        std::string note;
        EXPECT_EQ(LocalLeaderboard::StartIfNeeded(settings, directory.path / name, note), nullptr) << name;
        // The case's name is also its folder, so a leftover shows which refusal wrote to disk.
        EXPECT_FALSE(std::filesystem::exists(directory.path / name)) << name;
    }
}

// A fresh headless run of the game, on a leaderboard address of this machine that nothing answers:
// its game over's upload lands on the board the game served itself, beside the saved game.
TEST(LocalLeaderboardGameTest, AFreshHeadlessRunUploadsToTheBoardItServes) {
    TemporaryDirectory directory;
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/lb/";
    const std::filesystem::path dump = directory.path / "dump.json";
    ChildProcess game({LANEDASH_EXECUTABLE, "--headless", "--scene", "2", "--seconds", "20", "--store",
                       (directory.path / "store.db").string(), "--dump", dump.string()},
                      {"XDG_DATA_HOME=" + directory.path.string(), "XDG_CONFIG_HOME=" + directory.path.string(),
                       "LANEDASH_LEADERBOARD_URL=" + url, "LANEDASH_LOCAL_LEADERBOARD=auto"},
                      {"LANEDASH_"});
    // The dump and the database are complete only once the game has exited, so nothing is read
    // before this.
    ASSERT_EQ(game.Wait(), 0);
    std::stringstream log;
    log << std::ifstream(dump).rdbuf();
    EXPECT_NE(log.str().find("serving the leaderboard at " + url), std::string::npos);
    EXPECT_EQ(log.str().find("Error uploading"), std::string::npos);

    // The game's data folder is the test directory itself, which puts the board's file next to
    // store.db.
    SqliteScoreStore board(directory.path / "leaderboard.db");
    const std::vector<LeaderboardEntry> top = board.Top(0, 10);
    // Stops the test on an empty board, where top[0] would be out of bounds.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, "Username");
    EXPECT_GT(top[0].score, 0);
}

}  // namespace
