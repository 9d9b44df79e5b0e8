#pragma once

#include <filesystem>
#include <string>

// The lock that lets one copy of the game at a time have a saved game: an advisory lock on a file
// beside it ("store.db.lock"), held for as long as this object holds it. Another copy that asks
// for the same saved game is told at once, never kept waiting.
class StoreLock {
public:
    enum class Result {
        Held,  // this copy has the saved game
        HeldElsewhere,  // another copy of the game has it
        Failed,  // the lock file cannot be made or locked (the error says why)
    };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    static std::filesystem::path PathFor(const std::filesystem::path& storePath);

    // Takes the lock beside storePath. Keeps it when it is already held on the file now at that
    // path; a lock file removed or replaced meanwhile is locked anew.
    Result Acquire(const std::filesystem::path& storePath, std::string& error);
    bool IsHeld() const { return descriptor >= 0; }

private:
    bool HoldsFileAt(const std::filesystem::path& lockPath) const;
    void Release();

    int descriptor = -1;
};
