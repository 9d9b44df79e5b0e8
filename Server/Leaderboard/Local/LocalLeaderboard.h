#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct Settings;

// The leaderboard a player has out of the box: when the settings point at a leaderboard on this
// machine and nothing answers there, the game serves it itself, on threads of its own, from a database
// in the game's data folder. A service that answers at that address (`lanedash-leaderboard`, or a game
// already serving it) is left to do it, and a shared service on another machine is never stood in for.
// All the game sees of it: nothing here names the service's HTTP front or its stores.
class LocalLeaderboard {
public:
    // Null when there is nothing to stand in for; `note` then says why, or names what is served.
    static std::unique_ptr<LocalLeaderboard> StartIfNeeded(const Settings& settings,
                                                           const std::filesystem::path& dataFolder, std::string& note);

    virtual ~LocalLeaderboard() = default;
    // Finishes the replies under way and closes the port. Also done when the board is destroyed.
    virtual void Stop() = 0;
};
