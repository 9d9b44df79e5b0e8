#pragma once
#include "Server/Leaderboard/Core/ScoreStore.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The board a service serves: scores in a ScoreStore (a SQLite file, or Redis for a board that several
// services share), its first entries kept in memory so that reads of the top of the table never reach
// the store, rebuilt only after a write changes them. One writer thread stores the adds that wait at
// that moment together, one flush to disk (or one Redis round trip) per batch. Safe to use from many
// threads.
class LeaderboardStore {
public:
    using Stored = std::function<void(std::exception_ptr failure)>;  // null: the score is durable

    // Reads the board from `scores` at once; throws std::runtime_error when it cannot.
    explicit LeaderboardStore(std::unique_ptr<ScoreStore> scores);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Keeps the better of `score` and the stored one; `stored` is called, from the writer thread, once the
    // score is durable and the board in memory shows it.
    void Add(std::string_view name, int score, Stored stored);
    // The same, waiting: on return the score is durable.
    void Add(std::string_view name, int score);
    // Best first; equal scores in the order they were reached.
    std::vector<LeaderboardEntry> Top(int offset, int count);
    // Whether Top(offset, count) is answered from memory, and so changes only when BoardVersion does.
    bool InMemory(int offset, int count) const;
    // Counts the rebuilds of the board in memory. A read made after taking it is at least that new, and
    // an add is answered only after the count shows it.
    std::uint64_t BoardVersion() const { return boardVersion; }
    // A line for the operator when acknowledged scores could be lost in a crash; empty when they cannot.
    std::string DurabilityWarning() const;

private:
    struct PendingAdd {
        ScoreToAdd add;
        Stored stored;
    };
    using Board = std::vector<LeaderboardEntry>;

    void WriteBatches();
    void StoreBatch(const std::vector<PendingAdd>& batch);
    bool ChangesBoard(const std::vector<PendingAdd>& batch, const std::vector<bool>& raised) const;
    void RebuildBoard();
    std::shared_ptr<const Board> CurrentBoard() const;
    static bool Covers(const Board& board, int offset, int count);

    std::unique_ptr<ScoreStore> store;
    mutable std::mutex boardLock;
    std::shared_ptr<const Board> board;
    std::atomic<std::uint64_t> boardVersion{0};
    std::mutex rebuildLock;  // rebuilds read the store one at a time, so a later one never shows less
    std::mutex pendingLock;
    std::condition_variable pendingArrived;
    std::vector<PendingAdd> pending;
    bool stopping = false;
    std::thread writerThread;
};

inline constexpr int kScoresKeptInMemory = 100;
