/*
 * Decides whether the game has to serve the leaderboard itself and, if so, starts a
 * LocalBoardServer on the port named in the settings' URL. The checks run from the setting through
 * the address to a probe of the port, and the database is opened only after all of them. A null
 * result with `note` untouched means there was nothing to do; from the code check on, `note` tells
 * how the attempt went.
 */
#include "Server/Leaderboard/Local/LocalLeaderboard.h"

#include "Server/Leaderboard/Core/LeaderboardOptions.h"
#include "Server/Leaderboard/Core/LeaderboardRequest.h"
#include "Server/Leaderboard/Local/LocalBoardServer.h"

#include "Platform/Core/ParseNumber.h"
#include "Platform/Settings/Settings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace {

// Matched literally, so a URL with "localhost" is not taken for a local board.
constexpr std::string_view kLocalPrefix = "http://127.0.0.1:";

// The port of an address this service could answer on: http://127.0.0.1:PORT/lb/.
std::optional<int> LocalPort(std::string_view url) {
    if (!url.starts_with(kLocalPrefix) || !url.ends_with(kLeaderboardBasePath)) return std::nullopt;
    const std::string_view port =
        url.substr(kLocalPrefix.size(), url.size() - kLocalPrefix.size() - kLeaderboardBasePath.size());
    const std::optional<int> number = ParseNumber<int>(port);
    if (!number || *number < 1 || *number > 65535) return std::nullopt;
    return number;
}

bool SomethingAnswers(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without a socket the port counts as free; binding it later settles the matter.
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Only the connection is tried and no request is sent, so any program listening on the port
    // counts as an answer.
    const bool answered = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return answered;
}

}  // namespace

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::StartIfNeeded(const Settings& settings,
                                                                  const std::filesystem::path& dataFolder,
                                                                  std::string& note) {
    if (settings.localLeaderboard == "off" || dataFolder.empty()) return nullptr;
    const std::optional<int> port = LocalPort(settings.leaderboardUrl);
    if (!port) return nullptr;  // a shared service: nothing to stand in for
    if (SomethingAnswers(*port)) return nullptr;

    LeaderboardOptions options;
    options.port = *port;
    options.database = (dataFolder / "leaderboard.db").string();
    options.privateCode = settings.leaderboardPrivateCode;
    options.publicCode = settings.leaderboardPublicCode;
    if (const auto problem = CheckLeaderboardCodes(options)) {
        note = "cannot serve the leaderboard in the game: " + *problem;
        return nullptr;
    }
    try {
        std::error_code ignored;
        // A failure is not reported here: opening the database in a missing folder throws below,
        // and that reason reaches `note`.
        std::filesystem::create_directories(dataFolder, ignored);
        // The constructor returns only after the port is bound, so the note that follows names an
        // address already taken for this board.
        auto served = std::make_unique<LocalBoardServer>(options);
        note = "serving the leaderboard at " + settings.leaderboardUrl + " in the game, from " + options.database;
        return served;
    } catch (const std::exception& error) {
        // Another game may have taken the port a moment ago; then it serves the board.
        note = std::string("cannot serve the leaderboard in the game: ") + error.what();
        return nullptr;
    }
}
