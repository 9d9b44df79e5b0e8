// lanedash-leaderboard: the game's online high-score table as a small HTTP service.
#include "Server/Leaderboard/Core/HttpMessage.h"
#include "Server/Leaderboard/LeaderboardServer.h"
#include "Server/Leaderboard/OpenScoreStore.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// Flushed at once because stdout is fully buffered when it goes to a pipe or file, and a line
// could otherwise stay unseen while the service runs.
void WriteLine(std::FILE* stream, const std::string& line) {
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

}  // namespace

// Exits with 0 after a requested stop or an informational option, 2 when the arguments or codes
// are unusable, and 1 when the service cannot open its storage or listen.
int main(int argc, char** argv) {
    // Ctrl-C and SIGTERM are taken by sigwait below, so every worker thread must inherit the block.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::vector<std::string> problems;
    LeaderboardOptions defaults = DefaultLeaderboardOptions(problems);
    // Problems in the settings are reported but do not prevent the start.
    for (const std::string& problem : problems) WriteLine(stderr, "lanedash-leaderboard: " + problem);

    const ParsedOptions parsed = ParseLeaderboardOptions(std::vector<std::string>(argv + 1, argv + argc), defaults);
    if (!parsed.error.empty()) {
        WriteLine(stderr, "lanedash-leaderboard: " + parsed.error);
        return 2;
    }
    const LeaderboardOptions& options = parsed.options;
    if (options.help) {
        std::fputs(LeaderboardUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        WriteLine(stdout, LeaderboardVersion());
        return 0;
    }
    // Checked after help and version, so that both work even with unusable codes.
    if (const auto problem = CheckLeaderboardCodes(options)) {
        WriteLine(stderr, "lanedash-leaderboard: " + *problem);
        return 2;
    }

    try {
        std::error_code ignored;
        const std::filesystem::path file(options.database);
        if (!IsRedisAddress(options.database) && file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ignored);
        }
        // The view need not end in a null character, so it is written by length, and no newline is
        // added.
        LeaderboardServer server(options, [](std::string_view lines) {
            std::fwrite(lines.data(), 1, lines.size(), stdout);
            std::fflush(stdout);
        });
        if (const std::string warning = server.DurabilityWarning(); !warning.empty()) {
            WriteLine(stderr, "lanedash-leaderboard: " + warning);
        }
        server.Start();
        // Printed after Start because Port() is 0 until then; with --port 0 this line is where the
        // operator learns the chosen port.
        WriteLine(stdout, "lanedash-leaderboard: serving http://" + UrlHost(options.bindAddress) + ":" +
                              std::to_string(server.Port()) + "/lb/ from " + options.database);
        if (!options.webFolder.empty()) {
            WriteLine(stdout, "lanedash-leaderboard: serving the web page http://" + options.bindAddress + ":" +
                                  std::to_string(server.Port()) + "/ from " + options.webFolder);
        }
        int signal = 0;
        // The main thread sleeps here while the server's own threads do the work. The signals were
        // blocked before any of those threads existed, so one that arrived during startup is still
        // pending and ends the wait at once.
        sigwait(&stopSignals, &signal);
        WriteLine(stdout, "lanedash-leaderboard: stopping");
        server.Stop();
    } catch (const std::exception& error) {
        WriteLine(stderr, std::string("lanedash-leaderboard: ") + error.what());
        return 1;
    }
    return 0;
}
