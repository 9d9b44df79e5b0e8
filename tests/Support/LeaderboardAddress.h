#pragma once
// Where a test puts a leaderboard on this machine: the codes it opens with, and a loopback port.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

inline const std::string kTestPrivateCode = "test-write-code_0123456789abcdefghijklmnopqr";
inline const std::string kTestPublicCode = "0123456789abcdef01234567";

// A port on loopback that nothing listens on: the leaderboard as a player meets it when it is down.
inline int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// The environment assignment that gives one test's launches a board of their own: the game serves
// it itself on a port that no other test's launches use, so tests running side by side never
// answer, fill or stop each other's board.
inline std::string OwnLeaderboardEnvironment(int port) {
    return "LANEDASH_LEADERBOARD_URL='http://127.0.0.1:" + std::to_string(port) + "/lb/' ";
}
