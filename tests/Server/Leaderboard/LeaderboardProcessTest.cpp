// Drives the built lanedash-leaderboard executable: acknowledged scores must outlive a SIGKILL.
#include "tests/Support/ChildProcess.h"
#include "tests/Support/LeaderboardTestSupport.h"
#include "tests/Support/RedisServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// The service as a child process, on the settings of an empty config folder.
class ServiceProcess : public ChildProcess {
public:
    ServiceProcess(const std::vector<std::string>& arguments, const std::filesystem::path& configHome)
        : ChildProcess(WithExecutable(arguments), {"XDG_CONFIG_HOME=" + configHome.string()},
                       {"LANEDASH_LEADERBOARD_"}) {}

    // The port from "serving http://ADDR:PORT/lb/ ...", or 0 when the service said nothing of it in time.
    int ServingPort() {
        // The port is followed by "/lb/", so waiting for that text ensures all digits have
        // arrived. std::stoi stops at the slash: "45123/lb/" gives 45123.
        const std::string marker = "serving http://127.0.0.1:";
        const std::string& text = OutputUntil("/lb/");
        const std::size_t at = text.find(marker);
        return at == std::string::npos ? 0 : std::stoi(text.substr(at + marker.size()));
    }

private:
    // Static because it runs while the base class is still being constructed, before this object
    // exists.
    static std::vector<std::string> WithExecutable(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {LANEDASH_LEADERBOARD_EXECUTABLE};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }
};

// A request without a reply gives status -1 and an empty body, so a service killed halfway through
// can't be mistaken for one that answered "OK".
std::pair<int, std::string> Get(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    // Targets are written already escaped; encoding them again would change what the service
    // receives.
    client.set_url_encode(false);
    const httplib::Result result = client.Get(target);
    if (!result) return {-1, ""};
    return {result->status, result->body};
}

class LeaderboardProcessTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running.
        if (TestBoardPlace::Missing(GetParam())) GTEST_SKIP() << kRedisMissing;
    }
    std::vector<std::string> Arguments() const {
        // Port 0 lets the system pick a free port, which ServingPort() then reads from the output.
        return {"--port",       "0", "--db", place.Database(), "--private-code", kTestPrivateCode, "--public-code",
                kTestPublicCode};
    }
    // Must stay above place, whose initializer uses the path.
    TemporaryDirectory directory;
    TestBoardPlace place{GetParam(), directory.path / "scores.db"};
};

TEST_P(LeaderboardProcessTest, AnAcknowledgedScoreSurvivesSigkill) {
    {
        ServiceProcess service(Arguments(), directory.path);
        const int port = service.ServingPort();
        ASSERT_GT(port, 0);
        ASSERT_EQ(Get(port, "/lb/" + kTestPrivateCode + "/add/Ann+B/120"), std::make_pair(200, std::string("OK")));
        // A process ended by a signal is reported the way shells do it, as 128 plus the signal
        // number: 137 for SIGKILL. A service that handles SIGTERM itself exits with 0 instead.
        EXPECT_EQ(service.Signal(SIGKILL), 128 + SIGKILL);
    }
    ServiceProcess restarted(Arguments(), directory.path);
    const int port = restarted.ServingPort();
    ASSERT_GT(port, 0);
    // The "+" in the added name was read as a space, hence "Ann B".
    EXPECT_EQ(Get(port, "/lb/" + kTestPublicCode + "/pipe/0/10"), std::make_pair(200, std::string("Ann B|120\n")));
    EXPECT_EQ(restarted.Signal(SIGTERM), 0);  // a stop request ends it cleanly
}

TEST_P(LeaderboardProcessTest, NoAcknowledgedAddIsLostWhenKilledUnderLoad) {
    std::set<std::string> acknowledged;
    {
        ServiceProcess service(Arguments(), directory.path);
        const int port = service.ServingPort();
        ASSERT_GT(port, 0);
        constexpr int kClients = 4;
        // One list for each thread, so the threads need no lock. The lists are read after the
        // joins.
        std::vector<std::vector<std::string>> stored(kClients);
        std::atomic<int> total{0};
        std::vector<std::thread> clients;
        for (int client = 0; client < kClients; ++client) {
            clients.emplace_back([&, client] {
                for (int i = 0; i < 500; ++i) {
                    const std::string name = "c" + std::to_string(client) + "n" + std::to_string(i);
                    // The first request that fails, normally because of the kill, ends this
                    // client.
                    if (Get(port, "/lb/" + kTestPrivateCode + "/add/" + name + "/" + std::to_string(i)).second != "OK")
                        return;
                    // Noted after the "OK" has arrived, so the list holds nothing the service had
                    // not acknowledged.
                    stored[client].push_back(name);
                    ++total;
                }
            });
        }
        while (total < 200) std::this_thread::yield();
        EXPECT_EQ(service.Signal(SIGKILL), 128 + SIGKILL);  // in the middle of the adds under way
        for (std::thread& client : clients) client.join();
        for (const auto& names : stored) acknowledged.insert(names.begin(), names.end());
    }
    ServiceProcess restarted(Arguments(), directory.path);
    const int port = restarted.ServingPort();
    ASSERT_GT(port, 0);
    std::set<std::string> onTheBoard;
    // Reads pages of 100 until one comes back empty, as the number of stored names isn't known
    // beforehand.
    for (int offset = 0;; offset += 100) {
        const auto [status, page] = Get(port, "/lb/" + kTestPublicCode + "/pipe/" + std::to_string(offset) + "/100");
        ASSERT_EQ(status, 200);
        if (page.empty()) break;
        // Each line is "name|score\n". After the last newline start equals page.size(), which ends
        // the loop.
        for (std::size_t start = 0; start < page.size(); start = page.find('\n', start) + 1) {
            onTheBoard.insert(page.substr(start, page.find('|', start) - start));
        }
    }
    // The check goes one way on purpose: the board may hold extra names, whose adds were stored
    // but whose replies were lost in the kill.
    for (const std::string& name : acknowledged) EXPECT_EQ(onTheBoard.count(name), 1u) << name;
    EXPECT_GE(acknowledged.size(), 200u);
}

INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardProcessTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         StoreName);

TEST(LeaderboardCommandLineTest, RefusesBadCommandLines) {
    TemporaryDirectory directory;
    const std::string database = (directory.path / "scores.db").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "many"},
        {"--bogus"},
        {"--db", database, "--bind", "0.0.0.0", "--port", "0"},  // the built-in codes beyond loopback
        {"--db", database, "--private-code", "same", "--public-code", "same"},
    };
    for (const auto& arguments : cases) {
        ServiceProcess service(arguments, directory.path);
        // Exit status 2 stands for a refused command line, as opposed to 0 for --help. Wait() also
        // shows that the process ends by itself rather than starting to serve.
        EXPECT_EQ(service.Wait(), 2) << arguments[0];
    }
    ServiceProcess help({"--help"}, directory.path);
    EXPECT_EQ(help.Wait(), 0);
}

}  // namespace
