#pragma once
#include "tests/Support/ChildProcess.h"
#include "tests/Support/LeaderboardTestSupport.h"
#include "tests/Support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A redis-server of the test's own on a free loopback port, its files in a temporary directory,
// writing every change to disk before it answers. Stopped with the object.
class RedisServer {
public:
    static bool Installed() {
        return std::filesystem::exists("/usr/bin/redis-server") ||
               std::filesystem::exists("/usr/local/bin/redis-server");
    }

    RedisServer() : port(ClosedPort()) { Start(); }

    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(port); }

    // Killed, as a crash or an operator would stop it; Start brings it back on the same port and files.
    void Stop() { process.reset(); }
    void Start() {
        process.emplace(std::vector<std::string>{"redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1",
                                                 "--dir", directory.path.string(), "--save", "", "--appendonly", "yes",
                                                 "--appendfsync", "always", "--daemonize", "no"},
                        std::vector<std::string>{});
        process->OutputUntil("Ready to accept connections");
    }

private:
    TemporaryDirectory directory{"lanedash-redis"};
    int port;
    std::optional<ChildProcess> process;
};

inline constexpr const char* kRedisMissing = "redis-server is not installed (scripts/setup installs it)";

enum class StoreKind { Sqlite, Redis };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

// Where a test's board lives: the SQLite file given, or a redis-server of the test's own. Without
// redis-server installed a Redis place falls back to the file, and the test skips itself.
class TestBoardPlace {
public:
    TestBoardPlace(StoreKind kind, const std::filesystem::path& file) : file(file) {
        if (kind == StoreKind::Redis && RedisServer::Installed()) redis.emplace();
    }
    std::string Database() const { return redis ? redis->Address() : file.string(); }
    static bool Missing(StoreKind kind) { return kind == StoreKind::Redis && !RedisServer::Installed(); }

private:
    std::filesystem::path file;
    std::optional<RedisServer> redis;
};
