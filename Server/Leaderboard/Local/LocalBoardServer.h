#pragma once
#include "Server/Leaderboard/Core/LeaderboardHandler.h"
#include "Server/Leaderboard/Core/LeaderboardOptions.h"
#include "Server/Leaderboard/Local/LocalLeaderboard.h"

#include <httplib.h>

#include <atomic>
#include <thread>

// The wire format over cpp-httplib's server, which the game has already for its own requests: a few
// threads of its own, each answering one connection at a time, from a SQLite file. Enough for the
// requests of the games on one machine; the service's own front is for the many.
class LocalBoardServer final : public LocalLeaderboard {
public:
    // Opens the database and listens at `options`' address and port, and serves; throws
    // std::runtime_error when either cannot be had.
    explicit LocalBoardServer(const LeaderboardOptions& options);
    ~LocalBoardServer() override;
    LocalBoardServer(const LocalBoardServer&) = delete;
    LocalBoardServer& operator=(const LocalBoardServer&) = delete;

    void Stop() override;

private:
    void Serve(const httplib::Request& request, httplib::Response& response);

    LeaderboardHandler handler;
    httplib::Server server;
    std::atomic<bool> listenerEnded{false};
    std::thread listener;
};
