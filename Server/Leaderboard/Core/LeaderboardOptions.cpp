/*
 * Builds the service's options from settings, environment and command line, then judges them.
 * DefaultLeaderboardOptions gives the starting values, ParseLeaderboardOptions lays the arguments
 * over them, and CheckLeaderboardCodes decides whether the resulting codes may be served.
 * LeaderboardCommandLine holds the one table of options that parsing, help and the version line
 * share. Its entries write straight into the LeaderboardOptions it was given, so that object must
 * outlive the table's use.
 */
#include "Server/Leaderboard/Core/LeaderboardOptions.h"

#include "Platform/Core/CommandLineParser.h"
#include "Platform/Core/ParseNumber.h"
#include "Platform/Core/UserFolders.h"
#include "Platform/Settings/Settings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A whole number from lowest to highest into `into`, times `scale`.
CommandLineParser::Apply Number(int lowest, int highest, int& into, int scale = 1) {
    // Captures `into` by reference and runs later, during parsing. A value that is refused leaves
    // `into` as it was.
    return [lowest, highest, &into, scale](const std::string& value) {
        const std::optional<int> number = ParseNumber<int>(value);
        // The range applies to the number as typed, before scaling: with a scale of 1000, "30" is
        // checked as 30 and stored as 30000. The largest seconds value, 3600, gives 3600000, which
        // fits an int.
        if (!number || *number < lowest || *number > highest) return false;
        into = *number * scale;
        return true;
    };
}

CommandLineParser::Apply Text(std::string& into) {
    return [&into](const std::string& value) {
        into = value;
        return !value.empty();
    };
}

bool IsNumericAddress(const std::string& address) {
    // Sized for an IPv6 address, the larger of the two, so the same buffer serves both attempts.
    // The bytes are not used; what counts is the result 1, because inet_pton returns 0 for text
    // that is no address and -1 for an unknown family.
    unsigned char bytes[sizeof(in6_addr)];
    return inet_pton(AF_INET, address.c_str(), bytes) == 1 || inet_pton(AF_INET6, address.c_str(), bytes) == 1;
}

bool IsLoopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.starts_with("127.");
}

// One event loop per core the service may run on (taskset and cgroups included).
int CoresAvailable() {
    cpu_set_t cores;
    // When the affinity cannot be read, fall back to 2, the same number LeaderboardOptions starts
    // with.
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 2;
    // This caps just the default: with 96 cores it is 64, while --threads accepts up to 1024.
    return std::clamp(CPU_COUNT(&cores), 1, 64);
}

// With no data folder known, the database goes in the current directory.
std::string DefaultDatabase() { return (UserFolder(UserFolderKind::Data).value_or(".") / "leaderboard.db").string(); }

CommandLineParser LeaderboardCommandLine(LeaderboardOptions& options) {
    CommandLineParser line("lanedash-leaderboard", ProjectVersion());
    line.Option("--port", "N", "port to listen on (default 8765; 0 picks a free one)", "a number from 0 to 65535",
                Number(0, 65535, options.port));
    line.Option("--bind", "ADDR", "address to listen on (default 127.0.0.1)", "an address", Text(options.bindAddress));
    line.Option("--db", "FILE|URL",
                "SQLite database (default $XDG_DATA_HOME/lanedash/leaderboard.db), or redis://host[:port][/n] for a "
                "board that several services share (Redis with appendonly yes and appendfsync always)",
                "a file path or a redis:// address", Text(options.database));
    // Never echoed: it is a secret.
    line.Option(
        "--private-code", "C", "private code (default: the game's settings)", "a code",
        [&options](const std::string& v) {
            // Unlike Text, this accepts an empty code and leaves the verdict to
            // CheckLeaderboardCodes, which sees the final values wherever they came from.
            options.privateCode = v;
            return true;
        },
        true);
    line.Option("--public-code", "C", "public code (default: the game's settings)", "a code",
                [&options](const std::string& v) {
                    options.publicCode = v;
                    return true;
                });
    line.Option("--threads", "N", "event-loop threads, each serving many connections (default: one per core)",
                "a number from 1 to 1024", Number(1, 1024, options.threads));
    line.Option("--max-connections", "N", "connections served at once; more are closed at once (default 10000)",
                "a number from 1 to 1000000", Number(1, 1000000, options.maxConnections));
    line.Option("--max-connections-per-address", "N",
                "connections one client address may hold at once; more are closed at once (default 256)",
                "a number from 1 to 1000000", Number(1, 1000000, options.maxConnectionsPerAddress));
    // Typed in seconds but kept in milliseconds, hence the scale of 1000 here and for
    // --request-seconds.
    line.Option("--idle-seconds", "S", "a connection waiting for its next request is closed after S (default 30)",
                "a number of seconds from 1 to 3600", Number(1, 3600, options.idleMilliseconds, 1000));
    line.Option("--request-seconds", "S", "a request must arrive whole, and its reply go out, within S (default 5)",
                "a number of seconds from 1 to 3600", Number(1, 3600, options.requestMilliseconds, 1000));
    line.Option("--web", "DIR",
                "also serve the game's web page from DIR on the same port, beside /lb/ (default "
                "$LANEDASH_LEADERBOARD_WEB; none when unset)",
                "a folder", Text(options.webFolder));
    return line;
}

}  // namespace

LeaderboardOptions DefaultLeaderboardOptions(std::vector<std::string>& problems) {
    const Settings settings = Settings::Load(problems);
    LeaderboardOptions options;
    // These values stand unless an argument replaces them, so the result is usable even with an
    // empty command line.
    options.database = DefaultDatabase();
    options.threads = CoresAvailable();
    options.privateCode = settings.leaderboardPrivateCode;
    options.publicCode = settings.leaderboardPublicCode;
    // As the codes, from the units' environment file.
    if (const char* web = std::getenv("LANEDASH_LEADERBOARD_WEB")) options.webFolder = web;
    return options;
}

ParsedOptions ParseLeaderboardOptions(const std::vector<std::string>& arguments, LeaderboardOptions defaults) {
    ParsedOptions parsed{std::move(defaults), {}};
    // The table must write into the copy that is returned; `defaults` has already been moved from.
    LeaderboardOptions& options = parsed.options;
    const CommandLineParser::Result result = LeaderboardCommandLine(options).Parse(arguments);
    options.help = result.outcome == CommandLineParser::Outcome::Help;
    options.version = result.outcome == CommandLineParser::Outcome::Version;
    // An error from the command line is kept and the address check is then skipped, so the first
    // problem found is the one reported.
    parsed.error = result.error;
    // The service listens on an address, never resolves a name: say so rather than fail at the bind.
    if (parsed.error.empty() && !IsNumericAddress(options.bindAddress)) {
        parsed.error = "--bind expects a numeric IPv4 or IPv6 address such as 127.0.0.1 or ::1, not \"" +
                       options.bindAddress + "\"";
    }
    return parsed;
}

std::string LeaderboardVersion() {
    // The table needs an object to refer to, although nothing is parsed into it here.
    LeaderboardOptions unused;
    return LeaderboardCommandLine(unused).VersionLine();
}

std::optional<std::string> CheckLeaderboardCodes(const LeaderboardOptions& options) {
    if (!IsValidLeaderboardCode(options.privateCode) || !IsValidLeaderboardCode(options.publicCode)) {
        return "the codes must be letters, digits, \"-\" and \"_\"";
    }
    // With one code for both, whoever may read the board could also add scores to it.
    if (options.privateCode == options.publicCode) return "the private and public codes must differ";
    // Compared with the built-in defaults and not the loaded settings, so codes set in the
    // settings file count as the operator's own.
    const Settings builtIn = Settings::Defaults();
    const bool builtInCodes =
        options.privateCode == builtIn.leaderboardPrivateCode || options.publicCode == builtIn.leaderboardPublicCode;
    if (builtInCodes && !IsLoopback(options.bindAddress)) {
        return "the built-in codes are for this machine only: give --private-code and --public-code to listen on " +
               options.bindAddress;
    }
    return std::nullopt;
}

std::string LeaderboardUsage() {
    LeaderboardOptions unused;
    // The option list between the two literals is generated from the table, so a new option shows
    // up in it without an edit here. The request forms above it are written by hand and must
    // follow the parser.
    return R"(Usage: lanedash-leaderboard [options]
Serves Lanedash's online high-score table over HTTP:
  GET /lb/<private code>/add/<escaped name>/<score>   stores a score (one entry per name, the best kept)
  GET /lb/<public code>/pipe/<offset>/<count>         lists scores best first, one "name|score" a line
  GET /<file>                                        with --web, the game's web page and its files

)" + LeaderboardCommandLine(unused).OptionsHelp() +
           R"(
The settings come from $XDG_CONFIG_HOME/lanedash/settings.json (default ~/.config) and the variables
LANEDASH_LEADERBOARD_WRITE_CODE and LANEDASH_LEADERBOARD_READ_CODE, as in the game.
)";
}
