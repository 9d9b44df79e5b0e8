#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct LeaderboardEntry {
    std::string name;
    int score = 0;
};

// The scores on SQLite: one entry per name holding its best score. Safe to use from many threads: one
// writer connection behind a lock, readers from a pool (WAL lets them read while a score is written).
// Every failure is thrown as std::runtime_error with a message fit for the operator.
class LeaderboardStore {
public:
    explicit LeaderboardStore(const std::filesystem::path& file);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Keeps the better of `score` and the stored one. On return the score is on disk.
    void Add(std::string_view name, int score);
    // Best first; equal scores in the order they were reached.
    std::vector<LeaderboardEntry> Top(int offset, int count);

private:
    class Connection;
    std::unique_ptr<Connection> AcquireReader();
    void ReleaseReader(std::unique_ptr<Connection> reader);

    std::filesystem::path file;
    std::mutex writerLock;
    std::unique_ptr<Connection> writer;
    std::mutex readersLock;
    std::vector<std::unique_ptr<Connection>> idleReaders;
};
