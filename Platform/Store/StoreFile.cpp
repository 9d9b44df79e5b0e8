#include "Platform/Store/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>

namespace {

constexpr const char* createTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY,"
    " kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),"
    " value NOT NULL)";

struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
};
constexpr std::array<Column, 3> entriesColumns{{
    {"key", "TEXT", 0, 1},
    {"kind", "TEXT", 1, 0},
    {"value", "", 1, 0},
}};

bool IsCorruption(int code) { return (code & 0xff) == SQLITE_CORRUPT; }

bool IsNotAStore(int code) { return (code & 0xff) == SQLITE_NOTADB || IsCorruption(code); }

// How a failure to open reads. Only a passing trouble (the file held, the disk full, no rights, no
// memory) is worth trying again; anything SQLite finds wrong with the file itself, such as a schema
// format it does not know, never mends by waiting.
StoreFile::OpenStatus StatusOf(int code) {
    const int primary = code & 0xff;
    // A record claiming a length past SQLite's limit, in a file of a few pages, is a damaged one.
    if (IsCorruption(code) || primary == SQLITE_TOOBIG) return StoreFile::OpenStatus::Damaged;
    const bool fileItself = IsNotAStore(code) || primary == SQLITE_ERROR || primary == SQLITE_FORMAT ||
                            primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
    return fileItself ? StoreFile::OpenStatus::NotAStore : StoreFile::OpenStatus::Unavailable;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

StoreValue ReadValue(std::string_view kind, sqlite3_stmt* statement, int column) {
    if (kind == "int") {
        const auto value = sqlite3_column_int64(statement, column);
        return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(value, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
    if (kind == "float") return static_cast<float>(sqlite3_column_double(statement, column));
    return std::string(ColumnText(statement, column));
}

// A step of opening that failed: SQLite's code, which tells a foreign file from a passing trouble,
// and its message.
struct OpenFailure {
    int code;
    std::string message;
};

// Runs a query, calling row(statement) for each row; false (with the failure) when it fails.
template <class Row>
bool Query(sqlite3* db, const char* sql, Row&& row, OpenFailure& failure) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code == SQLITE_OK)
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
    if (code != SQLITE_OK && code != SQLITE_DONE) failure = {code, sqlite3_errmsg(db)};
    sqlite3_finalize(raw);
    return code == SQLITE_OK || code == SQLITE_DONE;
}

// Reads the schema; true when the database is empty or holds the entries table. Whatever else a
// store carries beside it (statistics from ANALYZE, an index of its own) is left alone; a database
// with tables but no entries table belongs to something else, and so does one with triggers or
// views, which would run code of the file's own on the game's reads and writes.
bool CheckSchema(sqlite3* db, bool& hasTable, OpenFailure& failure) {
    hasTable = false;
    bool otherTables = false;
    bool runsCode = false;
    const bool read = Query(
        db, "SELECT type, name FROM sqlite_schema",
        [&](sqlite3_stmt* row) {
            const auto type = ColumnText(row, 0);
            const auto name = ColumnText(row, 1);
            if (type == "table" && name == "entries")
                hasTable = true;
            else if (type == "table" && !name.starts_with("sqlite_"))
                otherTables = true;
            else if (type == "trigger" || type == "view")
                runsCode = true;
        },
        failure);
    if (!read) return false;
    if (runsCode) {
        failure = {SQLITE_NOTADB, "it holds triggers or views, which the game's store never has"};
        return false;
    }
    if (!hasTable && otherTables) {
        failure = {SQLITE_NOTADB, "it holds tables other than the store's"};
        return false;
    }
    if (!hasTable) return true;

    std::size_t count = 0;
    bool matches = true;
    const bool readColumns = Query(
        db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries')",
        [&](sqlite3_stmt* row) {
            if (count < entriesColumns.size()) {
                const Column& expected = entriesColumns[count];
                matches = matches && ColumnText(row, 0) == expected.name && ColumnText(row, 1) == expected.type &&
                          sqlite3_column_int(row, 2) == expected.notNull &&
                          sqlite3_column_int(row, 3) == expected.primaryKey;
            }
            ++count;
        },
        failure);
    if (!readColumns) return false;
    if (!matches || count != entriesColumns.size()) {
        failure = {SQLITE_NOTADB, "its entries table has other columns"};
        return false;
    }
    return true;
}

// A damaged file may still open and read; the damage shows at some later write, or here.
bool CheckIntegrity(sqlite3* db, OpenFailure& failure) {
    std::string verdict;
    const bool read = Query(
        db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) { verdict = ColumnText(row, 0); }, failure);
    if (read && verdict != "ok") failure = {SQLITE_CORRUPT, "it fails the integrity check: " + verdict};
    return read && verdict == "ok";
}

bool Exec(sqlite3* db, const char* sql, OpenFailure& failure) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) failure = {code, sqlite3_errmsg(db)};
    return code == SQLITE_OK;
}

bool LoadEntries(sqlite3* db, std::vector<StoreEntry>& entries, OpenFailure& failure) {
    return Query(
        db, "SELECT key, kind, value FROM entries",
        [&](sqlite3_stmt* row) {
            entries.push_back({std::string(ColumnText(row, 0)), ReadValue(ColumnText(row, 1), row, 2)});
        },
        failure);
}

// SQLite would open any file and, on closing, tidy a -wal beside it; a file that does not even
// start like a database is turned away before SQLite touches it or its side files.
bool StartsLikeADatabase(const std::filesystem::path& path) {
    static constexpr std::string_view magic{"SQLite format 3\0", 16};
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // absent (a new store) or unreadable: SQLite says which
    std::array<char, magic.size()> header{};
    in.read(header.data(), header.size());
    if (in.gcount() == 0) return true;  // an empty file is an empty database
    return std::string_view(header.data(), static_cast<std::size_t>(in.gcount())) == magic;
}

// A header that asks for a newer writer than SQLite (the write version, byte 18, above 2): SQLite
// opens the file only to read, and no write to it would ever succeed. Unlike a file without write
// rights, which may get them back, it is damaged.
bool CheckWritable(const std::filesystem::path& path, OpenFailure& failure) {
    std::ifstream in(path, std::ios::binary);
    char writeVersion = 0;
    const bool onlyReadable = in.seekg(18) && in.read(&writeVersion, 1) && static_cast<unsigned char>(writeVersion) > 2;
    if (onlyReadable) failure = {SQLITE_CORRUPT, "its header lets SQLite only read it"};
    return !onlyReadable;
}

}  // namespace

void StoreFile::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void StoreFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

StoreFile::StoreFile(sqlite3* db) : db(db) {}

StoreFile::~StoreFile() = default;

StoreFile::Opened StoreFile::Open(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout) {
    Opened opened;
    if (!StartsLikeADatabase(path)) {
        opened.status = OpenStatus::NotAStore;
        opened.error = "it is not an SQLite database";
        return opened;
    }
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<StoreFile> file(new StoreFile(raw));
    if (code != SQLITE_OK) {
        opened.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return opened;
    }
    sqlite3_extended_result_codes(raw, 1);
    // A file from anywhere is opened as untrusted: no writes to the schema by hand, no functions
    // with side effects from its schema.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));

    OpenFailure failure{SQLITE_OK, {}};
    bool hasTable = false;
    // WAL with synchronous=NORMAL: a commit survives a crash of the game, and costs no fsync.
    // Exclusive locking keeps the file's locks from the first write to the close, so a commit
    // takes none of its own (and no shared-memory index is made). The entries are read before the
    // check, so that what a damaged file still holds is saved from it.
    const bool ok = Exec(raw, "PRAGMA locking_mode=EXCLUSIVE", failure) && CheckSchema(raw, hasTable, failure) &&
                    (!hasTable || (LoadEntries(raw, opened.entries, failure) && CheckIntegrity(raw, failure))) &&
                    CheckWritable(path, failure) && Exec(raw, "PRAGMA journal_mode=WAL", failure) &&
                    Exec(raw, "PRAGMA synchronous=NORMAL", failure) && (hasTable || Exec(raw, createTable, failure)) &&
                    file->Prepare();
    if (!ok) {
        if (failure.code == SQLITE_OK)  // Prepare failed
            failure = {sqlite3_extended_errcode(raw), file->lastError};
        opened.status = StatusOf(failure.code);
        opened.error = failure.message;
        if (opened.status != OpenStatus::Damaged) opened.entries.clear();
        return opened;
    }
    sqlite3_busy_timeout(raw, static_cast<int>(kWriteBusyTimeout.count()));
    opened.status = OpenStatus::Ok;
    opened.file = std::move(file);
    return opened;
}

bool StoreFile::Prepare() {
    const auto prepare = [this](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK || Fail(code);
    };
    return prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", commit) && prepare("ROLLBACK", rollback) &&
           prepare("DELETE FROM entries", eraseAll) &&
           prepare("UPDATE entries SET value = ?3 WHERE key = ?1 AND kind = ?2", update) &&
           prepare(
               "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3)"
               " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               upsert);
}

bool StoreFile::Fail(int code) {
    lastError = sqlite3_errmsg(db.get());
    damaged = IsCorruption(code);
    refusesWrites = (code & 0xff) == SQLITE_CONSTRAINT;
    if (IsNotAStore(code) || code == SQLITE_READONLY_DBMOVED) lost = true;
    return false;
}

bool StoreFile::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE || code == SQLITE_ROW || Fail(code);
    sqlite3_reset(statement);
    return ok;
}

bool StoreFile::Begin(bool eraseAllFirst) { return Run(begin.get()) && (!eraseAllFirst || Run(eraseAll.get())); }

bool StoreFile::Put(std::string_view key, const StoreValue& value) {
    // The kind's CHECK list costs SQLite a temporary index on every statement that writes the kind,
    // so a value that keeps its kind is updated on its own; new keys and changes of kind go
    // through the insert.
    if (!Bind(update.get(), key, value) || !Run(update.get())) return false;
    if (sqlite3_changes(db.get()) > 0) return true;
    return Bind(upsert.get(), key, value) && Run(upsert.get());
}

bool StoreFile::Bind(sqlite3_stmt* statement, std::string_view key, const StoreValue& value) {
    const std::string_view kind = StoreKindName(value);
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (code == SQLITE_OK)
        code = sqlite3_bind_text(statement, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (code == SQLITE_OK) {
        if (const auto* integer = std::get_if<std::int32_t>(&value))
            code = sqlite3_bind_int(statement, 3, *integer);
        else if (const auto* real = std::get_if<float>(&value))
            code = sqlite3_bind_double(statement, 3, *real);
        else {
            const std::string& text = std::get<std::string>(value);
            code = sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    return code == SQLITE_OK || Fail(code);
}

bool StoreFile::Commit() { return Run(commit.get()); }

void StoreFile::Rollback() {
    // Some failures (a full disk, an I/O error) have already rolled the transaction back.
    if (!sqlite3_get_autocommit(db.get())) sqlite3_step(rollback.get());
    sqlite3_reset(rollback.get());
}

bool StoreFile::HasMoved() {
    int moved = 0;
    if (sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    if (moved) lost = true;
    return moved != 0;
}
