#pragma once
#include "Server/Leaderboard/LeaderboardOptions.h"
#include "Server/Leaderboard/LeaderboardRequest.h"
#include "Server/Leaderboard/LeaderboardStore.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The leaderboard web service: the wire format over an httplib server with a thread pool, scores in a
// LeaderboardStore. One access log line per request (time, method, target with the codes masked,
// status, handling time); the sink is called under a lock, one line at a time.
class LeaderboardServer {
public:
    using AccessLog = std::function<void(const std::string& line)>;

    // Opens the database; throws std::runtime_error when it cannot.
    LeaderboardServer(LeaderboardOptions options, AccessLog accessLog);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Listens and serves on a thread of its own; throws std::runtime_error when the address is taken.
    void Start();
    // Finishes the requests under way and closes the port. Also done by the destructor.
    void Stop();
    int Port() const { return port; }

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    void Serve(const httplib::Request& request, httplib::Response& response);
    void WriteAccessLog(const httplib::Request& request, int status, double milliseconds);

    LeaderboardOptions options;
    LeaderboardCodes codes;
    LeaderboardStore store;
    AccessLog accessLog;
    std::mutex accessLogLock;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::atomic<bool> listenerEnded{false};
    int port = 0;
};
