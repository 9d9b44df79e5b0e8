/*
 * Builds the options the service runs with from the settings and the command line, and checks its
 * access codes. The defaults come first and the arguments are laid over them in order, so an
 * argument beats a setting and the last of a repeated option wins. CheckLeaderboardCodes is meant
 * for the merged result, since the codes and the bind address it weighs against each other may
 * come from different sources. Problems come back as text for the caller to print, and parsing
 * ends at the first one.
 */
#include "Server/Leaderboard/LeaderboardOptions.h"

#include "Platform/Core/ParseNumber.h"
#include "Platform/Core/UserFolders.h"
#include "Platform/Settings/Settings.h"

#include <sched.h>

#include <algorithm>

namespace {

// The value of a whole-number option into `into`; false, with the line naming the problem in
// `error`, when it is not a number from lowest to highest.
bool ReadNumber(const std::string& name, const std::string& value, int lowest, int highest, int& into,
                std::string& error) {
    const std::optional<int> number = ParseNumber<int>(value);
    if (!number || *number < lowest || *number > highest) {
        error = name + " must be a number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                ", not " + value;
        return false;
    }
    // Written only once the range check has passed, so a rejected value leaves the default in
    // place.
    into = *number;
    return true;
}

bool IsLoopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.starts_with("127.");
}

// One event loop per core the service may run on (taskset and cgroups included).
int CoresAvailable() {
    cpu_set_t cores;
    // The 0 stands for the calling thread. The call fails when the kernel's CPU mask is larger
    // than cpu_set_t, and two loops are then the fallback.
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 2;
    // A machine with 128 usable cores gets 64 loops by default; --threads may still ask for more.
    return std::clamp(CPU_COUNT(&cores), 1, 64);
}

// Without a user data folder the database lands in the working directory, as ./leaderboard.db.
std::string DefaultDatabase() { return (UserFolder(UserFolderKind::Data).value_or(".") / "leaderboard.db").string(); }

}  // namespace

LeaderboardOptions DefaultLeaderboardOptions(std::vector<std::string>& problems) {
    const Settings settings = Settings::Load(problems);
    LeaderboardOptions options;
    options.database = DefaultDatabase();
    options.threads = CoresAvailable();
    options.privateCode = settings.leaderboardPrivateCode;
    options.publicCode = settings.leaderboardPublicCode;
    return options;
}

ParsedOptions ParseLeaderboardOptions(const std::vector<std::string>& arguments, LeaderboardOptions defaults) {
    // An empty `error` means success; whatever no argument names keeps its default.
    ParsedOptions parsed{std::move(defaults), {}};
    LeaderboardOptions& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            // Parsing goes on after --help, so a later mistake still sets `error`: "--help --prot"
            // ends as an unknown option, because main looks at the error before the help flag.
            continue;
        }
        // A name added here also needs a branch of its own below, or its value would end up in
        // publicCode through the last else.
        const bool takesValue = name == "--port" || name == "--bind" || name == "--db" || name == "--private-code" ||
                                name == "--public-code" || name == "--threads" || name == "--max-connections" ||
                                name == "--idle-seconds" || name == "--request-seconds";
        if (!takesValue) {
            parsed.error = "unknown option " + name + " (see --help)";
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // Steps past the value so that the loop does not read it as an option. It is taken
        // whatever it looks like: "--db --port" names a database called "--port".
        const std::string& value = arguments[++i];
        if (name == "--port") {
            if (!ReadNumber(name, value, 0, 65535, options.port, parsed.error)) return parsed;
        } else if (name == "--threads") {
            if (!ReadNumber(name, value, 1, 1024, options.threads, parsed.error)) return parsed;
        } else if (name == "--max-connections") {
            if (!ReadNumber(name, value, 1, 1000000, options.maxConnections, parsed.error)) return parsed;
        } else if (name == "--idle-seconds" || name == "--request-seconds") {
            // The options hold milliseconds, so the seconds are read into a local first. The upper
            // limit of 3600 gives 3600000, well within an int.
            int seconds = 0;
            if (!ReadNumber(name, value, 1, 3600, seconds, parsed.error)) return parsed;
            (name == "--idle-seconds" ? options.idleMilliseconds : options.requestMilliseconds) = seconds * 1000;
        } else if (name == "--bind") {
            options.bindAddress = value;
        } else if (name == "--db") {
            options.database = value;
        } else if (name == "--private-code") {
            options.privateCode = value;  // never echoed: it is a secret
        } else {
            options.publicCode = value;
        }
    }
    return parsed;
}

std::optional<std::string> CheckLeaderboardCodes(const LeaderboardOptions& options) {
    if (!IsValidLeaderboardCode(options.privateCode) || !IsValidLeaderboardCode(options.publicCode)) {
        return "the codes must be letters, digits, \"-\" and \"_\"";
    }
    // Whoever may read the board would otherwise hold the code that stores scores too.
    if (options.privateCode == options.publicCode) return "the private and public codes must differ";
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
    // The defaults in this text are written by hand and must be changed along with the real ones.
    // It ends in a newline of its own, so it is printed without adding another.
    return R"(Usage: lanedash-leaderboard [options]
Serves Lanedash's online high-score table over HTTP:
  GET /lb/<private code>/add/<escaped name>/<score>   stores a score (one entry per name, the best kept)
  GET /lb/<public code>/pipe/<offset>/<count>         lists scores best first, one "name|score" a line

Options:
  --port N            port to listen on (default 8765; 0 picks a free one)
  --bind ADDR         address to listen on (default 127.0.0.1)
  --db FILE|URL       SQLite database (default $XDG_DATA_HOME/lanedash/leaderboard.db,
                      or ~/.local/share/lanedash/leaderboard.db), or redis://host[:port][/n]
                      for a board that several services share (Redis with appendonly yes and
                      appendfsync always)
  --private-code C    private code (default: the game's settings)
  --public-code C     public code (default: the game's settings)
  --threads N         event-loop threads, each serving many connections (default: one per core)
  --max-connections N connections served at once; more are closed at once (default 10000)
  --idle-seconds S    a connection waiting for its next request is closed after S (default 30)
  --request-seconds S a request must arrive whole, and its reply go out, within S (default 5)
  --help              show this text

The settings come from $XDG_CONFIG_HOME/lanedash/settings.json (default ~/.config) and the variables
LANEDASH_LEADERBOARD_WRITE_CODE and LANEDASH_LEADERBOARD_READ_CODE, as in the game.
)";
}
