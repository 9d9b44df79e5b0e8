#pragma once
#include <optional>
#include <string>
#include <vector>

// How `lanedash-leaderboard` runs; the defaults come from the build's settings so that the game and the
// service agree out of the box.
struct LeaderboardOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 8765;  // 0 picks a free port
    std::string database;  // a file, or redis://host[:port][/n]
    std::string privateCode;  // opens adds
    std::string publicCode;  // opens reads
    int threads = 2;  // event loops, each serving many connections
    int maxConnections = 10000;
    int maxConnectionsPerAddress = 256;
    int idleMilliseconds = 30000;  // a connection with no request under way is closed after this
    int requestMilliseconds = 5000;  // a request must arrive whole within this of its first byte
    std::string webFolder;  // the game's web page, served beside /lb/; empty serves none
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    LeaderboardOptions options;
    std::string error;  // one line naming the problem; empty when the command line is usable
};

// `defaults` supplies the codes and the database; the arguments override them.
ParsedOptions ParseLeaderboardOptions(const std::vector<std::string>& arguments, LeaderboardOptions defaults);

// Codes and database from the build's settings and $XDG_DATA_HOME (default ~/.local/share). Problems
// with the settings file are added to `problems`.
LeaderboardOptions DefaultLeaderboardOptions(std::vector<std::string>& problems);

// Codes that are wrong for `options` (empty, unusable in a URL, equal, or the built-in ones on an
// address reachable from other machines), or nullopt when they may be served.
std::optional<std::string> CheckLeaderboardCodes(const LeaderboardOptions& options);

std::string LeaderboardUsage();
// "lanedash-leaderboard <version>".
std::string LeaderboardVersion();
