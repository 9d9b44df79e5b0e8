#pragma once

#include "Platform/Store/StoreValue.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The store's SQLite database: one table of entries, WAL journal, exclusive locking for as long as
// it is open, statements kept prepared.
// A write is one transaction: Begin, Put for each changed entry, Commit (or Rollback on failure).
class StoreFile {
public:
    enum class OpenStatus {
        Ok,
        NotAStore,  // the file exists but is not a store database: garbage, a foreign schema
        Damaged,  // a store database that fails SQLite's integrity check
        Unavailable,  // the file cannot be opened or created right now
    };

    struct Opened {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<StoreFile> file;
        std::vector<StoreEntry> entries;  // when Damaged, what could still be read
        std::string error;
    };

    // How long a write waits for a writer elsewhere that holds the file: a commit that meets one
    // tries again at the next frame rather than stalling this one.
    static constexpr std::chrono::milliseconds kWriteBusyTimeout{20};

    // Opens or creates the database at path (its directory must exist) and reads every entry,
    // waiting up to busyTimeout for a writer elsewhere that holds the file.
    static Opened Open(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout);

    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    bool Begin(bool eraseAll);
    bool Put(std::string_view key, const StoreValue& value);
    bool Commit();
    void Rollback();

    // Why the last call failed.
    const std::string& LastError() const { return lastError; }
    // True when this connection no longer writes to the file at the store's path (the file was
    // deleted, replaced or moved, or has become unreadable); reopening the path is the way on.
    bool IsLost() const { return lost; }
    // True when the last failure was SQLite finding the file damaged.
    bool IsDamaged() const { return damaged; }
    // True when the last failure was a constraint of the file's own (a CHECK, a unique index)
    // refusing a write that the store's own schema allows.
    bool RefusesWrites() const { return refusesWrites; }
    // Checks whether the file at the path is still the one this connection has open.
    bool HasMoved();

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit StoreFile(sqlite3* db);
    bool Prepare();
    bool Bind(sqlite3_stmt* statement, std::string_view key, const StoreValue& value);
    bool Run(sqlite3_stmt* statement);
    bool Fail(int code);

    // Declared before the statements, so that they are finalized before it closes.
    std::unique_ptr<sqlite3, DbCloser> db;
    Statement begin, commit, rollback, eraseAll, update, upsert;
    std::string lastError;
    bool lost = false;
    bool damaged = false;
    bool refusesWrites = false;
};
