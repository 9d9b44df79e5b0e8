#pragma once
#include <functional>
#include <string>
#include <vector>

struct LeaderboardEntry {
    std::string name;
    int score = 0;
};

struct ScoreToAdd {
    std::string name;
    int score = 0;
};

// Where the scores are kept: one entry per name holding its best score, best first, equal scores in the
// order they were reached. AddAll is called from one thread at a time, Top from any. Every failure is
// thrown as std::runtime_error with a message fit for the operator.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Stores the adds together; on return they are durable. For each add, whether it raised its name's
    // best score.
    virtual std::vector<bool> AddAll(const std::vector<ScoreToAdd>& adds) = 0;
    virtual std::vector<LeaderboardEntry> Top(int offset, int count) = 0;

    // Calls `changed` (from a thread of the store's) whenever another service sharing this store may
    // have changed its first `count` entries, and once the watch (re)starts. Stores that only this
    // service writes never call it.
    // A null `changed` ends the watch, waiting for a call under way.
    virtual void WatchOthers(int count, std::function<void()> changed) {}

    // A line for the operator when acknowledged scores could be lost in a crash; empty when they cannot.
    virtual std::string DurabilityWarning() const { return {}; }
};
