#pragma once
#include "Server/Leaderboard/Core/ScoreStore.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The scores in a Redis sorted set, so that any number of services share one board. Each name's best
// score is kept with ZADD GT; the set's score is the game score times 2^22 plus a tie rank that falls
// with every name reaching the same game score, so equal scores list in the order they were reached.
// Both fit a double exactly. A change near the top is published, and every service sharing the board
// rebuilds what it keeps in memory. Durability is Redis's own: run it with appendonly yes and
// appendfsync always, so that a score is on disk before Redis answers.
class RedisScoreStore final : public ScoreStore {
public:
    // redis://host[:port][/database]
    explicit RedisScoreStore(const std::string& address);
    ~RedisScoreStore() override;

    std::vector<bool> AddAll(const std::vector<ScoreToAdd>& adds) override;
    std::vector<LeaderboardEntry> Top(int offset, int count) override;
    void WatchOthers(int count, std::function<void()> changed) override;
    std::string DurabilityWarning() const override { return durabilityWarning; }

    class Connection;
    struct Address {
        std::string host;
        int port = 6379;
        int database = 0;
    };

private:
    std::vector<bool> AddBatch(Connection& connection, const std::vector<ScoreToAdd>& adds);
    void Watch();
    void StopWatching();

    Address address;
    std::string instance;  // tells this service's own change notices from the others'
    std::string durabilityWarning;
    std::unique_ptr<Connection> writer;  // the writer thread's
    std::string scriptHash;  // of the add script, once the writer's connection has it
    int watchedCount = 0;
    std::mutex readerLock;
    std::unique_ptr<Connection> reader;
    std::function<void()> changed;
    std::atomic<bool> watching{false};
    std::thread watcher;
};
