#pragma once
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct LeaderboardEntry {
    std::string name;
    int score = 0;
};

// The scores on SQLite: one entry per name holding its best score. Safe to use from many threads. One
// writer thread owns the writing connection and commits the adds that wait at that moment together,
// one flush to disk per batch; readers come from a pool (WAL lets them read while scores are written).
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
    struct PendingAdd {
        std::string name;
        int score;
        std::promise<void> stored;
    };
    std::unique_ptr<Connection> AcquireReader();
    void ReleaseReader(std::unique_ptr<Connection> reader);
    void WriteBatches();

    std::filesystem::path file;
    std::unique_ptr<Connection> writer;
    std::mutex pendingLock;
    std::condition_variable pendingArrived;
    std::vector<std::shared_ptr<PendingAdd>> pending;
    bool stopping = false;
    std::thread writerThread;
    std::mutex readersLock;
    std::vector<std::unique_ptr<Connection>> idleReaders;
};
