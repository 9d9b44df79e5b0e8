/*
 * Answers reads of the top of the board from an immutable snapshot in memory and passes adds
 * through one queue to the writer thread. That thread takes all that waits, stores it as a batch,
 * rebuilds the snapshot if the batch changed it, and only then calls the callbacks. A rebuild
 * swaps in a new snapshot, so a reader still holding the old one is not disturbed.
 */
#include "Server/Leaderboard/Core/LeaderboardStore.h"

#include <future>

LeaderboardStore::LeaderboardStore(std::unique_ptr<ScoreStore> scores) : store(std::move(scores)) {
    RebuildBoard();
    store->WatchOthers(kScoresKeptInMemory, [this] {
        try {
            RebuildBoard();
        } catch (const std::exception&) {
            // The store is out of reach; the watch calls again once it is back.
        }
    });
    // Started last: an exception from the steps above while the thread ran would destroy a
    // joinable std::thread and end the process.
    writerThread = std::thread([this] { WriteBatches(); });
}

LeaderboardStore::~LeaderboardStore() {
    {
        // Set under the lock, or the writer could test the flag, miss the notify and sleep on.
        const std::lock_guard lock(pendingLock);
        stopping = true;
    }
    pendingArrived.notify_one();
    writerThread.join();
    store->WatchOthers(0, nullptr);  // before the board it rebuilds goes
}

std::string LeaderboardStore::DurabilityWarning() const { return store->DurabilityWarning(); }

void LeaderboardStore::Add(std::string_view name, int score, Stored stored) {
    {
        const std::lock_guard lock(pendingLock);
        pending.push_back({{std::string(name), score}, std::move(stored)});
    }
    pendingArrived.notify_one();
}

// Must not be called from a Stored callback: that runs on the writer thread, which would wait here
// for itself.
void LeaderboardStore::Add(std::string_view name, int score) {
    std::promise<void> done;
    std::future<void> stored = done.get_future();
    Add(name, score, [&done](std::exception_ptr failure) {
        if (failure) {
            done.set_exception(failure);
        } else {
            done.set_value();
        }
    });
    stored.get();  // rethrows the writer's failure
}

std::vector<LeaderboardEntry> LeaderboardStore::Top(int offset, int count) {
    const std::shared_ptr<const Board> current = CurrentBoard();
    if (!Covers(*current, offset, count)) return store->Top(offset, count);
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(count);
    const auto first = current->begin() + std::min<std::size_t>(offset, current->size());
    const auto last = current->begin() + std::min(end, current->size());
    return {first, last};
}

bool LeaderboardStore::InMemory(int offset, int count) const { return Covers(*CurrentBoard(), offset, count); }

// The board in memory answers a read that ends within it, and any read while it holds every name.
bool LeaderboardStore::Covers(const Board& board, int offset, int count) {
    // A board of 100 entries leaves offset 90, count 20 (end 110) to the store; one of 40 answers
    // it as empty.
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(count);
    return end <= board.size() || board.size() < static_cast<std::size_t>(kScoresKeptInMemory);
}

void LeaderboardStore::WriteBatches() {
    std::vector<PendingAdd> batch;
    while (true) {
        {
            std::unique_lock lock(pendingLock);
            pendingArrived.wait(lock, [this] { return stopping || !pending.empty(); });
            if (pending.empty()) return;  // stopping, and every add has been answered
            batch.swap(pending);
        }
        StoreBatch(batch);
        batch.clear();
    }
}

void LeaderboardStore::StoreBatch(const std::vector<PendingAdd>& batch) {
    std::vector<ScoreToAdd> adds;
    adds.reserve(batch.size());
    for (const PendingAdd& add : batch) adds.push_back(add.add);
    std::exception_ptr failure;
    try {
        const std::vector<bool> raised = store->AddAll(adds);
        if (ChangesBoard(batch, raised)) RebuildBoard();
    } catch (...) {
        failure = std::current_exception();
        try {
            RebuildBoard();  // a batch may have been stored in part
        } catch (...) {}
    }
    for (const PendingAdd& add : batch) add.stored(failure);
}

bool LeaderboardStore::ChangesBoard(const std::vector<PendingAdd>& batch, const std::vector<bool>& raised) const {
    const std::shared_ptr<const Board> current = CurrentBoard();
    const bool full = current->size() >= static_cast<std::size_t>(kScoresKeptInMemory);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // With a full board ending at 500, a raised score of 499 stays outside and 500 causes a
        // rebuild. A name already on the board that rises passes the last score too.
        if (raised[i] && (!full || batch[i].add.score >= current->back().score)) return true;
    }
    return false;
}

void LeaderboardStore::RebuildBoard() {
    const std::lock_guard rebuilding(rebuildLock);
    auto rebuilt = std::make_shared<const Board>(store->Top(0, kScoresKeptInMemory));
    {
        const std::lock_guard lock(boardLock);
        board = std::move(rebuilt);
    }
    // Raised after the swap: the other way round, a reader could pair the new version with the old
    // board. When the store throws, both stay as they were.
    ++boardVersion;
}

std::shared_ptr<const LeaderboardStore::Board> LeaderboardStore::CurrentBoard() const {
    const std::lock_guard lock(boardLock);
    return board;
}
