#pragma once
#include "Server/Leaderboard/Core/ScoreStore.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

// The scores in one SQLite file (WAL, synchronous=FULL): one writing connection, readers from a pool
// (WAL lets them read while scores are written).
class SqliteScoreStore final : public ScoreStore {
public:
    explicit SqliteScoreStore(const std::filesystem::path& file);
    ~SqliteScoreStore() override;

    std::vector<bool> AddAll(const std::vector<ScoreToAdd>& adds) override;
    std::vector<LeaderboardEntry> Top(int offset, int count) override;

private:
    class Connection;
    std::unique_ptr<Connection> AcquireReader();
    void ReleaseReader(std::unique_ptr<Connection> reader);

    std::filesystem::path file;
    std::unique_ptr<Connection> writer;
    std::mutex readersLock;
    std::vector<std::unique_ptr<Connection>> idleReaders;
};
