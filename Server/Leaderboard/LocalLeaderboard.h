#pragma once
#include "Server/Leaderboard/LeaderboardServer.h"

#include <filesystem>
#include <memory>
#include <string>

struct Settings;

// The leaderboard a player has out of the box: when the settings point at a leaderboard on this
// machine and nothing answers there, the game serves it itself, on threads of its own, from a database
// in the game's data folder. A service that answers at that address (`lanedash-leaderboard`, or a game
// already serving it) is left to do it, and a shared service on another machine is never stood in for.
class LocalLeaderboard {
public:
    // Null when there is nothing to stand in for; `note` then says why, or names what is served.
    static std::unique_ptr<LocalLeaderboard> StartIfNeeded(const Settings& settings,
                                                           const std::filesystem::path& dataFolder, std::string& note);

    explicit LocalLeaderboard(const LeaderboardOptions& options) : server(options, nullptr) { server.Start(); }

private:
    LeaderboardServer server;
};
