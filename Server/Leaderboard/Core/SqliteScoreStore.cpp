/*
 * Keeps one row per name in a SQLite file and reads them back in rank order. Adds run on a single
 * writer connection, a whole batch per transaction; each read borrows a connection from a pool, or
 * opens one when none is idle. The writer must be opened first, because it creates the file and
 * the table that the readers' statements are prepared against. SQLite's own locking keeps the
 * connections apart, while a mutex guards just the pool.
 */
#include "Server/Leaderboard/Core/SqliteScoreStore.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

// Runs at each start and leaves an existing table alone. The index has the order of kTopScores, so
// a read of the top walks it without sorting.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS scores(
    name TEXT PRIMARY KEY,     -- the player name's bytes as sent
    score INTEGER NOT NULL,    -- the best score sent under that name
    reached INTEGER NOT NULL   -- when that score was first sent (microseconds), to order equal scores
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(score DESC, reached);
)sql";

// With 300 stored, sending 300 again changes no row, so the earlier time and its rank stay; 350
// replaces both score and time.
constexpr const char* kAddScore = R"sql(
INSERT INTO scores(name, score, reached) VALUES(?1, ?2, ?3)
ON CONFLICT(name) DO UPDATE SET score = excluded.score, reached = excluded.reached
WHERE excluded.score > scores.score
)sql";

constexpr const char* kTopScores = "SELECT name, score FROM scores ORDER BY score DESC, reached LIMIT ?1 OFFSET ?2";

// The system clock, not a steady one, because the times are stored and compared with those of
// earlier runs.
std::int64_t NowMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

// One SQLite connection with its prepared statements; used by one thread at a time.
class SqliteScoreStore::Connection {
public:
    Connection(const std::filesystem::path& file, bool writes) : file(file) {
        // NOMUTEX turns off SQLite's locking within a connection, which is why two threads must
        // not share one.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (writes ? SQLITE_OPEN_CREATE : 0);
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
        // Taken over before the status is checked: SQLite usually hands back a handle even on
        // failure, which holds the error text and must be closed.
        database.reset(opened);
        if (status != SQLITE_OK) Fail("cannot open");
        // Waits up to 5 seconds for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(database.get(), 5000);
        if (writes) {
            // WAL with synchronous=FULL: each commit is flushed to disk before the reply goes out, so an
            // acknowledged score survives a killed service and a power cut alike.
            if (QueryText("PRAGMA journal_mode=WAL") != "wal") Fail("cannot switch to WAL journal in");
            Execute("PRAGMA synchronous=FULL");
            Execute(kSchema);
            addScore = Prepare(kAddScore);
        }
        topScores = Prepare(kTopScores);
    }

    // All of them in one transaction, or none.
    std::vector<bool> AddAll(const std::vector<ScoreToAdd>& adds) {
        std::vector<bool> raised;
        raised.reserve(adds.size());
        // Takes the write lock at the start, so any wait for it comes before the first add rather
        // than midway.
        Execute("BEGIN IMMEDIATE");
        try {
            // Adds run in order, so a name sent twice in a batch as 200 then 100 gives true, then
            // false.
            for (const ScoreToAdd& add : adds) raised.push_back(Add(add.name, add.score));
            Execute("COMMIT");
        } catch (...) {
            // Without this the connection would stay inside the transaction and the next BEGIN
            // would fail. Its own result is ignored so that the first error is the one reported.
            sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return raised;
    }

    // Whether the name's best score went up.
    bool Add(std::string_view name, int score) {
        sqlite3_stmt* statement = addScore.get();
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 2, score);
        sqlite3_bind_int64(statement, 3, NowMicroseconds());
        const int status = sqlite3_step(statement);
        // Reset before the status is looked at, so the statement is ready for the next add after a
        // failure too.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (status != SQLITE_DONE) Fail("cannot store a score in");
        return sqlite3_changes(database.get()) > 0;
    }

    std::vector<LeaderboardEntry> Top(int offset, int count) {
        sqlite3_stmt* statement = topScores.get();
        // The statement takes the limit first and the offset second, the reverse of this method's
        // parameters.
        sqlite3_bind_int(statement, 1, count);
        sqlite3_bind_int(statement, 2, offset);
        std::vector<LeaderboardEntry> entries;
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const int length = sqlite3_column_bytes(statement, 0);
            entries.push_back({std::string(text, static_cast<std::size_t>(length)), sqlite3_column_int(statement, 1)});
        }
        // Ends the read transaction; an idle reader left midway would hold on to its old view of
        // the file and keep the WAL from being reset.
        sqlite3_reset(statement);
        if (status != SQLITE_DONE) Fail("cannot read the scores from");
        return entries;
    }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
    };

    [[noreturn]] void Fail(const std::string& what) const {
        const char* reason = database ? sqlite3_errmsg(database.get()) : "out of memory";
        throw std::runtime_error(what + " the leaderboard database " + file.string() + ": " + reason);
    }

    void Execute(const char* sql) {
        if (sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot write to");
    }

    std::string QueryText(const char* sql) {
        Statement statement = Prepare(sql);
        std::string text;
        if (sqlite3_step(statement.get()) == SQLITE_ROW) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        }
        return text;
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
            Fail("cannot use");
        }
        return Statement(prepared);
    }

    std::filesystem::path file;
    std::unique_ptr<sqlite3, DatabaseCloser> database;
    // Declared after `database`, so the statements are finalized before the connection closes.
    Statement addScore;
    Statement topScores;
};

SqliteScoreStore::SqliteScoreStore(const std::filesystem::path& file)
    : file(file), writer(std::make_unique<Connection>(file, true)) {}

// Defined here because unique_ptr needs the complete Connection to delete it.
SqliteScoreStore::~SqliteScoreStore() = default;

// Takes no lock: it relies on ScoreStore's rule that one thread at a time calls AddAll.
std::vector<bool> SqliteScoreStore::AddAll(const std::vector<ScoreToAdd>& adds) { return writer->AddAll(adds); }

// When the read throws, the reader is closed instead of going back to the pool.
std::vector<LeaderboardEntry> SqliteScoreStore::Top(int offset, int count) {
    std::unique_ptr<Connection> reader = AcquireReader();
    std::vector<LeaderboardEntry> entries = reader->Top(offset, count);
    ReleaseReader(std::move(reader));
    return entries;
}

std::unique_ptr<SqliteScoreStore::Connection> SqliteScoreStore::AcquireReader() {
    {
        const std::lock_guard lock(readersLock);
        if (!idleReaders.empty()) {
            std::unique_ptr<Connection> reader = std::move(idleReaders.back());
            idleReaders.pop_back();
            return reader;
        }
    }
    // Opened outside the lock, so that other reads need not wait for it.
    return std::make_unique<Connection>(file, false);
}

void SqliteScoreStore::ReleaseReader(std::unique_ptr<Connection> reader) {
    const std::lock_guard lock(readersLock);
    idleReaders.push_back(std::move(reader));
}
