#pragma once
#include "Server/Leaderboard/LeaderboardServer.h"
#include "tests/Support/LeaderboardAddress.h"
#include "tests/Support/TemporaryDirectory.h"

#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline LeaderboardOptions TestLeaderboardOptions(const std::string& database) {
    LeaderboardOptions options;
    options.port = 0;
    options.database = database;
    options.privateCode = kTestPrivateCode;
    options.publicCode = kTestPublicCode;
    options.threads = 2;
    return options;
}

// A raw TCP connection to a service on loopback, for requests no HTTP client would send.
class RawConnection {
public:
    // From another loopback address (127.0.0.2) when `from` names one: another client, as the
    // service sees it.
    explicit RawConnection(int port, const char* from = nullptr) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (from) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, from, &local.sin_addr);
            bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
        }
    }
    ~RawConnection() { close(socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(std::string_view bytes) {
        return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    void CloseSending() { shutdown(socket, SHUT_WR); }

    // What the service sends until it closes the connection; nullopt when it is still open after `seconds`.
    std::optional<std::string> ReadUntilClosed(int seconds = 10) {
        std::string received;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{socket, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
            if (count <= 0) return received;
            received.append(buffer, static_cast<std::size_t>(count));
        }
    }

private:
    int socket;
};

// The server on a free loopback port, with its access log kept for inspection. `database` is a file
// or a redis:// address.
class RunningLeaderboard {
public:
    explicit RunningLeaderboard(const std::string& database) : RunningLeaderboard(TestLeaderboardOptions(database)) {}
    explicit RunningLeaderboard(const LeaderboardOptions& options) {
        server = std::make_unique<LeaderboardServer>(options, [this](std::string_view lines) {
            const std::lock_guard lock(logLock);
            for (std::size_t start = 0; start < lines.size();) {
                const std::size_t end = lines.find('\n', start);
                log.emplace_back(lines.substr(start, end - start));
                start = end + 1;
            }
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
        return Get("/lb/" + kTestPrivateCode + "/add/" + escapedName + "/" + score);
    }
    std::string Top(int offset = 0, int count = 10) const {
        const auto [status, body] =
            Get("/lb/" + kTestPublicCode + "/pipe/" + std::to_string(offset) + "/" + std::to_string(count));
        return status == 200 ? body : "<status " + std::to_string(status) + ">";
    }

    std::vector<std::string> Log() {
        server->FlushAccessLog();
        const std::lock_guard lock(logLock);
        return log;
    }

private:
    std::mutex logLock;
    std::vector<std::string> log;
    std::unique_ptr<LeaderboardServer> server;
};
