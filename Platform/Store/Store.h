#pragma once

#include "Platform/Store/StoreLock.h"
#include "Platform/Store/StoreLog.h"
#include "Platform/Store/StoreValue.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StoreFile;

// The key-value store: every entry lives in memory, and the changes of a frame reach the SQLite
// file in one transaction when Commit is called (once per frame and at exit). Nothing here throws
// or reports to the caller: a file that is not a store, or is damaged, is moved aside (the values
// in memory go on in a fresh file), a file that cannot be written is retried at the next Commit
// while the game goes on with the values in memory, and each is told once to the log sink.
//
// One copy of the game at a time has the file: it holds a lock beside it (StoreLock) and SQLite's
// exclusive locking mode for the whole session, so a commit takes no file locks of its own. A
// second copy is told once and plays on from memory, unsaved, until the first lets go.
class Store {
public:
    // How long opening waits at launch for another program that holds the file.
    static constexpr std::chrono::milliseconds kLaunchBusyTimeout{5000};

    // Opens or creates the store at path, creating its directory. An empty path keeps the store in
    // memory only.
    explicit Store(const std::filesystem::path& storePath, StoreLogSink log = {},
                   std::chrono::milliseconds launchBusyTimeout = kLaunchBusyTimeout);
    // Commits what is still pending.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key that is absent, or stored under another kind, reads as the fallback. Setting a key that
    // holds another kind keeps the old value under "<key>.kept-<kind>" and logs an error line.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    void SetInt(std::string_view key, std::int32_t value);
    // A NaN cannot be stored (SQLite would keep it as NULL); it is refused with an error line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Adds delta to the int under key (fallback when absent or of another kind), stopping at the
    // int32 limits; returns the new value. While no file has been read, the additions are kept
    // apart, so that a file that opens late gets them on top of its own values.
    std::int32_t AddInt(std::string_view key, std::int32_t fallback, std::int32_t delta);
    // Erases every entry, whoever wrote it.
    void DeleteAll();

    // Writes the pending changes in one transaction. False when they could not be written: they
    // stay pending and the next Commit tries again.
    bool Commit();

    bool HasPendingChanges() const;
    // True when what is set now will be saved: the file is open, this copy has it, and its last
    // commit went through (always for a store kept in memory only). Anything paid for waits
    // for this.
    bool IsOpenForWriting() const;
    // Every entry, sorted by key.
    std::vector<StoreEntry> Entries() const;
    const std::filesystem::path& Path() const { return path; }

private:
    struct Entry {
        StoreValue value;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    // The value under key when it is held as a T.
    template <class T>
    const T* Held(std::string_view key) const;
    // Holds value under key as a T, whatever the key held before; a change marks it for the next commit.
    template <class T, class Value>
    void Assign(std::string_view key, const Value& value);
    void MarkDirty(Map::value_type& entry);
    void KeepAside(const std::string& key, StoreValue held);
    bool Open(std::chrono::milliseconds busyTimeout);
    bool TakeLock();
    // Without a file and with nothing to write, a commit tries to open it only now and then.
    bool ReopenDue();
    bool MoveAsideAndTell(std::string_view trouble, std::string_view reason);
    std::filesystem::path MoveAside(std::string& error) const;
    void Merge(std::vector<StoreEntry> loaded);
    bool Write();
    bool WriteToAFreshFileAfterDamage();
    void ForgetPending();
    void ReportFailure(const std::string& line);
    void ReportRecovery();
    void Log(StoreLogLevel level, const std::string& line) const;

    std::filesystem::path path;
    StoreLogSink log;
    StoreLock lock;
    std::unique_ptr<StoreFile> file;
    Map entries;
    // Additions made before any file was read, by key.
    std::unordered_map<std::string, std::int64_t, KeyHash, std::equal_to<>> unreadAdditions;
    int commitsWithoutFile = 0;
    // Entries changed since the last commit; node pointers of an unordered_map survive rehashing.
    std::vector<Map::value_type*> dirty;
    bool eraseAllPending = false;
    // The file was (re)opened while values were already held in memory: write them all.
    bool writeEverything = false;
    // The values in memory came from a file. Until then they are only defaults and what was made of
    // them, and a file that opens later keeps what it holds.
    bool heldFileValues = false;
    bool failing = false;
};
