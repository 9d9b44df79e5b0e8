// Kills the game with SIGKILL at random moments of play, again and again on one store: after every
// kill the store opens, passes SQLite's integrity check, and no counter that only grows has gone
// back. LANEDASH_CRASH_KILLS sets the kills per store and LANEDASH_EXECUTABLE the game to kill
// (scripts/crash-test runs any number against the release build).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/TemporaryDirectory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int KillsPerStore() {
    const char* kills = std::getenv("LANEDASH_CRASH_KILLS");
    return kills && *kills ? std::atoi(kills) : 10;
}

std::string Executable() {
    const char* overridden = std::getenv("LANEDASH_EXECUTABLE");
    return overridden && *overridden ? overridden : LANEDASH_EXECUTABLE;
}

// Counters the game only ever raises while it plays by itself (the bot spends nothing).
bool OnlyGrows(const std::string& key) {
    return key == "PlayCount" || key == "HighScore" || key == "Rings" || key == "Gems" ||
           key == "RatingPrompt.Launches" || key.ends_with("_CURRENT") || key.ends_with("_UNLOCKED");
}

struct Checked {
    bool intact = false;
    std::string problem;
    std::map<std::string, long long> counters;
};

// Opens the store as the next launch would (read-write, so a journal left by the kill is rolled
// in) and reads the counters.
Checked CheckStore(const fs::path& store) {
    Checked checked;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        checked.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return checked;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        checked.problem = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        checked.intact = checked.problem == "ok";
    } else {
        checked.problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT key, value FROM entries WHERE kind = 'int'", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (OnlyGrows(key)) checked.counters[key] = sqlite3_column_int64(statement, 1);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return checked;
}

// The run items of the store, by key.
std::map<std::string, long long> ItemCounts(const fs::path& store) {
    std::map<std::string, long long> items;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT key, value FROM entries WHERE key IN"
                           " ('Magnet', 'RingMultiplier', 'ScoreMultiplier')",
                           -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            items[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] = sqlite3_column_int64(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return items;
}

// The game running headless on the store: the bot playing run after run, or the given arguments.
class Game {
public:
    Game(const fs::path& store, const fs::path& home, const fs::path& trace, int seed)
        : Game(home, {"--scene", "2", "--autoplay", "--seconds", "100000", "--seed", std::to_string(seed), "--store",
                      store.string(), "--trace", trace.string()}) {}
    Game(const fs::path& home, std::vector<std::string> options) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string executable = Executable();
        std::vector<std::string> arguments{executable, "--headless"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The game's settings and default files stay in the test's own folder.
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() { Kill(); }

    bool Started() const { return pid > 0; }

    void Kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
};

// A run is under way once the game traces a frame past the run scene's first ones, whose commit
// saved the raised play count. The game holds its store exclusively while it runs, so the trace,
// not the store, is where another process sees it.
bool WaitForARunToStart(const fs::path& trace) {
    static const std::regex laterFrame("\"frame\":([3-9]|[1-9][0-9]+)[,}]");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream records(trace);
        for (std::string line; std::getline(records, line);) {
            if (std::regex_search(line, laterFrame)) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class CrashTest : public testing::TestWithParam<int> {};

TEST_P(CrashTest, KilledAtRandomMomentsOfPlayTheStoreStaysWholeAndNoCounterGoesBack) {
    const TemporaryDirectory home("lanedash-crash");
    const fs::path store = home / "store.db";
    // A fixed seed per store: every run kills at the same moments after the run scene loads.
    std::mt19937 random(static_cast<unsigned>(GetParam()) * 7919u + 17u);
    std::uniform_int_distribution<int> killAfterMs(0, 600);

    std::map<std::string, long long> before;
    const int kills = KillsPerStore();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill + 1 << " of " << kills);
        {
            const fs::path trace = home / ("trace-" + std::to_string(kill) + ".jsonl");
            Game game(store, home.path, trace, GetParam() * 1000 + kill);
            ASSERT_TRUE(game.Started()) << Executable();
            ASSERT_TRUE(WaitForARunToStart(trace)) << "no run started within a minute";
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
            game.Kill();
        }
        const Checked after = CheckStore(store);
        ASSERT_TRUE(after.intact) << after.problem;
        for (const auto& [key, value] : before) {
            const auto now = after.counters.find(key);
            ASSERT_NE(now, after.counters.end()) << key << " vanished";
            EXPECT_GE(now->second, value) << key << " went back";
        }
        before = after.counters;
    }
    EXPECT_GT(before["PlayCount"], 0) << "no kill landed after a run had started";
}

// A saved game with plenty to spend and nothing bought yet.
void SeedRichStore(const fs::path& store) {
    sqlite3* db = nullptr;
    sqlite3_open(store.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),"
                 " value NOT NULL);"
                 "INSERT INTO entries VALUES('Rings', 'int', 100000), ('Gems', 'int', 1000), ('WelcomReward', 'int', 1),"
                 " ('IsUsernameSet', 'int', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A second copy of the game shops on the saved game while the first plays on it, and both are
// killed at random moments: the store stays whole, nothing is bought, and no counter goes back.
TEST(TwoCopiesCrashTest, ASecondCopyShoppingWhileTheFirstPlaysTakesNothing) {
    const TemporaryDirectory home("lanedash-crash");
    const fs::path store = home / "store.db";
    SeedRichStore(store);
    std::string shopping = "0.3 click ShopButton\n";
    for (int i = 0; i < 20; ++i) {
        const std::string at = std::to_string(0.5 + 0.1 * i);
        shopping += at + " click BuyMagnetButton\n" + at + " click BuyOneHeartButton\n" + at +
                    " click BuyOneDoubleRingButton\n" + at + " click BuyDoubleScoreButton\n";
    }
    std::ofstream(home / "shopping.input") << shopping;

    std::mt19937 random(4242u);
    std::uniform_int_distribution<int> killAfterMs(0, 600);
    std::map<std::string, long long> before = CheckStore(store).counters;
    const int kills = std::max(KillsPerStore() / 2, 1);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill + 1 << " of " << kills);
        {
            const fs::path trace = home / ("first-" + std::to_string(kill) + ".jsonl");
            Game first(store, home.path, trace, 7000 + kill);
            ASSERT_TRUE(WaitForARunToStart(trace)) << "no run started within a minute";
            Game second(home.path, {"--scene", "1", "--seconds", "5", "--store", store.string(), "--input",
                                    (home / "shopping.input").string()});
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
            second.Kill();  // first, so that it never has the store to itself
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
            first.Kill();
        }
        const Checked after = CheckStore(store);
        ASSERT_TRUE(after.intact) << after.problem;
        for (const auto& [key, value] : before) {
            const auto now = after.counters.find(key);
            ASSERT_NE(now, after.counters.end()) << key << " vanished";
            EXPECT_GE(now->second, value) << key << " went back: something was paid for";
        }
        before = after.counters;
        const std::map<std::string, long long> items = ItemCounts(store);
        for (const char* item : {"Magnet", "RingMultiplier", "ScoreMultiplier"}) {
            EXPECT_EQ(items.count(item) ? items.at(item) : 0, 0) << item << " was given";
        }
    }
}

// Five stores, each its own test, so the suite runs them side by side.
INSTANTIATE_TEST_SUITE_P(Stores, CrashTest, testing::Range(1, 6));

}  // namespace
