// Drives the built lanedash-leaderboard executable: the acknowledged score must outlive a SIGKILL.
#include "tests/Support/LeaderboardTestSupport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

// The service as a child process; its stdout is read for the line that names the port.
class ServiceProcess {
public:
    ServiceProcess(const std::vector<std::string>& arguments, const std::filesystem::path& configHome) {
        std::vector<std::string> argumentStore = {LANEDASH_LEADERBOARD_EXECUTABLE};
        argumentStore.insert(argumentStore.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environmentStore = {"XDG_CONFIG_HOME=" + configHome.string()};
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            if (!entry.starts_with("LANEDASH_LEADERBOARD_") && !entry.starts_with("XDG_CONFIG_HOME=")) {
                environmentStore.push_back(entry);
            }
        }
        std::vector<char*> argv = Pointers(argumentStore);
        std::vector<char*> envp = Pointers(environmentStore);

        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output = pipeEnds[0];
        if (failed != 0) throw std::runtime_error(std::string("cannot start the service: ") + std::strerror(failed));
    }
    ~ServiceProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
        close(output);
    }

    // The port from "serving http://ADDR:PORT/lb/ ...", or 0 when the service said nothing of it in time.
    int ServingPort() {
        const std::string marker = "serving http://127.0.0.1:";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::size_t at = text.find(marker);
            if (at != std::string::npos && text.find("/lb/", at) != std::string::npos) {
                return std::stoi(text.substr(at + marker.size()));
            }
            if (!ReadSome(deadline)) return 0;
        }
        return 0;
    }

    int Signal(int signal) {
        kill(pid, signal);
        return Wait();
    }

    // The exit status, or 128 + the signal that ended it; a service still running after 20 s is killed.
    int Wait() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(10'000);
        }
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (std::string& string : strings) pointers.push_back(string.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        pollfd ready{output, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return false;
        char buffer[512];
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t pid = -1;
    int output = -1;
    std::string text;
};

std::pair<int, std::string> Get(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);
    const httplib::Result result = client.Get(target);
    if (!result) return {-1, ""};
    return {result->status, result->body};
}

class LeaderboardProcessTest : public ::testing::Test {
protected:
    std::vector<std::string> Arguments() const {
        return {"--port", "0", "--db", (directory.path / "scores.db").string(), "--private-code", kTestWriteCode,
                "--public-code", kTestReadCode};
    }
    TemporaryDirectory directory;
};

TEST_F(LeaderboardProcessTest, AnAcknowledgedScoreSurvivesSigkill) {
    {
        ServiceProcess service(Arguments(), directory.path);
        const int port = service.ServingPort();
        ASSERT_GT(port, 0);
        ASSERT_EQ(Get(port, "/lb/" + kTestWriteCode + "/add/Ann+B/120"), std::make_pair(200, std::string("OK")));
        EXPECT_EQ(service.Signal(SIGKILL), 128 + SIGKILL);
    }
    ServiceProcess restarted(Arguments(), directory.path);
    const int port = restarted.ServingPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(Get(port, "/lb/" + kTestReadCode + "/pipe/0/10"), std::make_pair(200, std::string("Ann B|120\n")));
    EXPECT_EQ(restarted.Signal(SIGTERM), 0);  // a stop request ends it cleanly
}

TEST_F(LeaderboardProcessTest, RefusesBadCommandLines) {
    const std::string database = (directory.path / "scores.db").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "many"},
        {"--bogus"},
        {"--db", database, "--bind", "0.0.0.0", "--port", "0"},  // the built-in codes beyond loopback
        {"--db", database, "--private-code", "same", "--public-code", "same"},
    };
    for (const auto& arguments : cases) {
        ServiceProcess service(arguments, directory.path);
        EXPECT_EQ(service.Wait(), 2) << arguments[0];
    }
    ServiceProcess help({"--help"}, directory.path);
    EXPECT_EQ(help.Wait(), 0);
}

}  // namespace
