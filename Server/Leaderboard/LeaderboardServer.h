#pragma once
#include "Server/Leaderboard/Core/LeaderboardHandler.h"
#include "Server/Leaderboard/Core/LeaderboardOptions.h"
#include "Server/Leaderboard/HttpFront.h"
#include "Server/Leaderboard/WebFiles.h"

#include <memory>
#include <string>

// The leaderboard web service: the wire format's answers over an event-driven HTTP front, scores in
// the store that the options name (a SQLite file, or Redis for a board that several services share),
// and with a web folder the game's page beside them on the same port.
class LeaderboardServer {
public:
    using AccessLogSink = AccessLog::Sink;

    // Opens the database and the web folder; throws std::runtime_error when either cannot be.
    LeaderboardServer(LeaderboardOptions options, AccessLogSink accessLog);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Listens and serves on threads of its own; throws std::runtime_error when the address is taken.
    void Start();
    // Finishes the replies under way and closes the port. Also done by the destructor.
    void Stop();
    int Port() const { return port; }

    // Hands what the access log holds to its sink now.
    void FlushAccessLog() { handler.FlushAccessLog(); }
    // A line for the operator when acknowledged scores could be lost in a crash; empty when they cannot.
    std::string DurabilityWarning() const { return handler.DurabilityWarning(); }

private:
    LeaderboardOptions options;
    std::unique_ptr<WebFiles> web;  // null without a web folder
    // Declared before the handler so that it outlives it: the store's last answers go out through it.
    std::unique_ptr<HttpFront> front;
    LeaderboardHandler handler;
    int port = 0;
};
