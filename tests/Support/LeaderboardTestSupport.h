#pragma once
#include "Server/Leaderboard/LeaderboardServer.h"
#include "tests/Support/TemporaryDirectory.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

inline const std::string kTestWriteCode = "test-write-code_0123456789abcdefghijklmnopqr";
inline const std::string kTestReadCode = "0123456789abcdef01234567";

// A port on loopback that nothing listens on: the leaderboard as a player meets it when it is down.
inline int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// The server on a free loopback port, with its access log kept for inspection.
class RunningLeaderboard {
public:
    explicit RunningLeaderboard(const std::filesystem::path& database) {
        LeaderboardOptions options;
        options.port = 0;
        options.database = database;
        options.privateCode = kTestWriteCode;
        options.publicCode = kTestReadCode;
        options.threads = 8;
        server = std::make_unique<LeaderboardServer>(options, [this](const std::string& line) {
            const std::lock_guard lock(logLock);
            log.push_back(line);
        });
        server->Start();
    }

    int Port() const { return server->Port(); }

    // GET of a raw target, sent as it is; returns the status and body ("" and -1 when no reply came).
    std::pair<int, std::string> Get(const std::string& target) const {
        httplib::Client client("127.0.0.1", Port());
        client.set_url_encode(false);
        const httplib::Result result = client.Get(target);
        if (!result) return {-1, ""};
        return {result->status, result->body};
    }
    std::pair<int, std::string> Add(const std::string& escapedName, const std::string& score) const {
        return Get("/lb/" + kTestWriteCode + "/add/" + escapedName + "/" + score);
    }
    std::string Top(int offset = 0, int count = 10) const {
        const auto [status, body] =
            Get("/lb/" + kTestReadCode + "/pipe/" + std::to_string(offset) + "/" + std::to_string(count));
        return status == 200 ? body : "<status " + std::to_string(status) + ">";
    }

    std::vector<std::string> Log() {
        const std::lock_guard lock(logLock);
        return log;
    }

private:
    std::mutex logLock;
    std::vector<std::string> log;
    std::unique_ptr<LeaderboardServer> server;
};
