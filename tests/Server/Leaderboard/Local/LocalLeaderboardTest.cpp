/*
 * Checks the leaderboard that a game serves for itself when its configured address is on this
 * machine and nothing answers there. StartIfNeeded either returns a running board, which the tests
 * then query over HTTP, or returns null and leaves the disk alone; what it has to say goes into a
 * note. Further tests put two boards on one port, run the real game as a child process and open
 * the database it leaves behind, and search the executable's bytes for libraries it should not
 * contain.
 */
#include "Server/Leaderboard/Core/SqliteScoreStore.h"
#include "Server/Leaderboard/Local/LocalBoardServer.h"
#include "Server/Leaderboard/Local/LocalLeaderboard.h"

#include "Platform/Settings/Settings.h"
#include "tests/Support/ChildProcess.h"
#include "tests/Support/LeaderboardAddress.h"
#include "tests/Support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Settings for which a board is served as long as the port is free. Tests of the refusals start
// from these and change one thing.
Settings LocalSettings(int port) {
    Settings settings;
    settings.leaderboardUrl = "http://127.0.0.1:" + std::to_string(port) + "/lb/";
    settings.leaderboardPrivateCode = kTestPrivateCode;
    settings.leaderboardPublicCode = kTestPublicCode;
    return settings;
}

class LocalLeaderboardTest : public ::testing::Test {
protected:
    // The board a game starts with `settings`, from the folder `name` of the test's directory.
    std::unique_ptr<LocalLeaderboard> Start(const Settings& settings, const std::string& name) {
        // Emptied first, so that a failure message never shows text left from an earlier start.
        note.clear();
        return LocalLeaderboard::StartIfNeeded(settings, directory.path / name, note);
    }

    TemporaryDirectory directory;
    std::string note;  // what the last start said
};

TEST_F(LocalLeaderboardTest, ServesALocalAddressThatNothingAnswers) {
    const int port = ClosedPort();
    // The returned pointer owns the board, so it is kept in a local that lasts through the
    // requests below.
    const auto served = Start(LocalSettings(port), "data");
    ASSERT_NE(served, nullptr) << note;
    // The note names what is being served but must not give away the private code.
    EXPECT_NE(note.find("serving the leaderboard"), std::string::npos) << note;
    EXPECT_EQ(note.find(kTestPrivateCode), std::string::npos) << note;

    httplib::Client client("127.0.0.1", port);
    // Sends the targets exactly as written. With the client's own encoding on, the escapes in them
    // could reach the server changed.
    client.set_url_encode(false);
    const auto added = client.Get("/lb/" + kTestPrivateCode + "/add/Ann+B/120");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->body, "OK");
    // The name is read from the target as sent: an escaped "/" stays inside its segment.
    const auto slashed = client.Get("/lb/" + kTestPrivateCode + "/add/Bo%2FLee/95");
    ASSERT_TRUE(slashed);
    EXPECT_EQ(slashed->body, "OK");
    const auto read = client.Get("/lb/" + kTestPublicCode + "/pipe/0/10");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, "Ann B|120\nBo/Lee|95\n");
    // The folder "data" did not exist before: starting the board creates it along with the
    // database.
    EXPECT_TRUE(std::filesystem::exists(directory.path / "data" / "leaderboard.db"));
}

TEST_F(LocalLeaderboardTest, RefusesWhatTheServiceRefusesAndStoresNothing) {
    const int port = ClosedPort();
    const auto served = Start(LocalSettings(port), "data");
    ASSERT_NE(served, nullptr) << note;
    struct Case {
        std::string method;
        std::string target;
        int status;
        std::string body;
    };
    // A wrong code and the public code used for writing give the same 404, a bad score gives 400,
    // and a POST to a valid add target gives 405. The bodies are compared in full, so rewording a
    // message means changing it here too.
    const std::vector<Case> cases = {
        {"GET", "/lb/not-our-code/pipe/0/10", 404, "No such leaderboard\n"},
        {"GET", "/lb/" + kTestPublicCode + "/add/Ann/5", 404, "No such leaderboard\n"},
        {"GET", "/lb/" + kTestPrivateCode + "/add/Ann/lots", 400,
         "A score is a whole number from -2147483648 to 2147483647\n"},
        {"POST", "/lb/" + kTestPrivateCode + "/add/Ann/5", 405, "Only GET requests are served\n"},
    };
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);
    for (const Case& refused : cases) {
        // Built by hand because the method differs from case to case.
        httplib::Request request;
        request.method = refused.method;
        request.path = refused.target;
        const auto reply = client.send(request);
        ASSERT_TRUE(reply) << refused.method << " " << refused.target;
        EXPECT_EQ(reply->status, refused.status) << refused.method << " " << refused.target;
        EXPECT_EQ(reply->body, refused.body) << refused.method << " " << refused.target;
        // The Allow header belongs to the 405 reply alone; for the other cases the lookup must
        // come back empty.
        EXPECT_EQ(reply->get_header_value("Allow"), refused.status == 405 ? "GET" : "") << refused.method;
    }
    EXPECT_EQ(client.Get("/lb/" + kTestPublicCode + "/pipe/0/10")->body, "");
}

TEST_F(LocalLeaderboardTest, LeavesTheBoardToWhoeverElseServesIt) {
    const int serving = ClosedPort();
    const auto otherGame = Start(LocalSettings(serving), "serving");
    ASSERT_NE(otherGame, nullptr) << note;
    // Asked for after the other board is listening, so this cannot be the port it serves on.
    const int closed = ClosedPort();
    Settings off = LocalSettings(closed);
    off.localLeaderboard = "off";
    Settings shared = LocalSettings(closed);
    shared.leaderboardUrl = "http://leaderboard.example/lb/";
    Settings https = LocalSettings(closed);
    https.leaderboardUrl = "https://127.0.0.1:" + std::to_string(closed) + "/lb/";
    Settings otherPath = LocalSettings(closed);
    otherPath.leaderboardUrl = "http://127.0.0.1:" + std::to_string(closed) + "/scores/";
    // The first case fails because its port is already answered. The others use a free port, or a
    // host that is not this machine, and differ from working settings in one value: serving
    // switched off, a shared host, https, or a path other than /lb/. The name doubles as the
    // folder passed to Start.
    const std::vector<std::pair<std::string, Settings>> cases = {{"answered", LocalSettings(serving)},
                                                                 {"off", off},
                                                                 {"shared", shared},
                                                                 {"https", https},
                                                                 {"other path", otherPath}};
    for (const auto& [name, settings] : cases) {
        EXPECT_EQ(Start(settings, name), nullptr) << name;
        // A refusal has to come before anything is created, so not even the folder may exist.
        EXPECT_FALSE(std::filesystem::exists(directory.path / name)) << name;
    }
}

// Two games that both found the port free a moment ago: the second must not share it.
TEST_F(LocalLeaderboardTest, ASecondBoardCannotTakeTheSamePort) {
    LeaderboardOptions options;
    options.port = ClosedPort();
    options.database = (directory.path / "first.db").string();
    options.privateCode = kTestPrivateCode;
    options.publicCode = kTestPublicCode;
    // The constructor itself starts listening, so the second board's constructor is what must
    // throw.
    const LocalBoardServer first(options);
    // A different file, so that the clash can only be about the port.
    options.database = (directory.path / "second.db").string();
    try {
        const LocalBoardServer second(options);
        FAIL() << "two boards listen on port " << options.port;
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot listen on 127.0.0.1 port " + std::to_string(options.port)),
                  std::string::npos)
            << error.what();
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
    // Waits for the game to end before its dump and database are read; a failed run stops the test
    // here.
    ASSERT_EQ(game.Wait(), 0);
    std::stringstream log;
    // The dump is searched as plain text, so its JSON structure does not matter to the checks
    // below.
    log << std::ifstream(dump).rdbuf();
    EXPECT_NE(log.str().find("serving the leaderboard at " + url), std::string::npos);
    EXPECT_EQ(log.str().find("Error uploading"), std::string::npos);

    // Opens the file directly through the store instead of over HTTP, since the board stopped with
    // the game that served it.
    SqliteScoreStore board(directory.path / "leaderboard.db");
    const std::vector<LeaderboardEntry> top = board.Top(0, 10);
    // Must hold before top[0] is touched: one upload from one run gives one row.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, "Username");
    EXPECT_GT(top[0].score, 0);
}

// The game serves its board without the service's HTTP front or its Redis client: neither the
// library's name nor any of their code is in the executable.
TEST(LocalLeaderboardGameTest, TheGameCarriesNothingOfTheServicesOwnLibraries) {
    std::ifstream file(LANEDASH_EXECUTABLE, std::ios::binary);
    // Sized to the whole file up front so that a single read fills it; a short read fails the
    // assertion after it.
    std::string executable(std::filesystem::file_size(LANEDASH_EXECUTABLE), '\0');
    ASSERT_TRUE(file.read(executable.data(), static_cast<std::streamsize>(executable.size())));
    // The last two are C++ mangled names: N opens a nested name and each number is the length of
    // the part after it, so N5boost4asio stands for boost::asio. Such names remain in a binary as
    // symbols or type information when the code is linked in.
    for (const std::string trace : {"libhiredis", "redisConnect", "N5boost4asio", "N5boost5beast"}) {
        EXPECT_EQ(executable.find(trace), std::string::npos) << trace;
    }
}

}  // namespace
