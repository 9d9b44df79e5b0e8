#pragma once

#include "Platform/Store/StoreValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The store's SQLite database: one table of entries, WAL journal, statements kept prepared.
// A write is one transaction: Begin, Put for each changed entry, Commit (or Rollback on failure).
class StoreFile {
public:
    enum class OpenStatus {
        Ok,
        NotAStore,   // the file exists but is not a store database: garbage, foreign schema, corrupt
        Unavailable, // the file cannot be opened or created right now
    };

    struct Opened {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<StoreFile> file;
        std::vector<StoreEntry> entries;
        std::string error;
    };

    // Opens or creates the database at path (its directory must exist) and reads every entry.
    static Opened Open(const std::filesystem::path& path);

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
};
