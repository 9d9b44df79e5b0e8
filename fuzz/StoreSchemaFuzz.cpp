#include "fuzz/StoreRoundTrip.h"

#include <sqlite3.h>

#include <string>

namespace {

// The SQL may build any database, but touch no file other than its own: no other database attached
// (ATTACH, VACUUM INTO) and only the pragmas that shape the file.
int OnlyThisFile(void*, int action, const char* argument, const char*, const char*, const char*) {
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return SQLITE_DENY;
    if (action != SQLITE_PRAGMA) return SQLITE_OK;
    const std::string pragma = argument ? argument : "";
    for (const char* shaping : {"page_size", "auto_vacuum", "encoding", "user_version", "application_id",
                                "journal_mode", "foreign_keys", "recursive_triggers"}) {
        if (pragma == shaping) return SQLITE_OK;
    }
    return SQLITE_DENY;
}

}  // namespace

// A saved game made by SQL: the entries table in every shape, with indexes, triggers, views and
// other tables beside it, as a crafted file could hold them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FreshStorePath();
    const std::string sql(FuzzText(data, size));
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_set_authorizer(db, OnlyThisFile, nullptr);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    RequireTheGamesValuesSurviveReopening(file);
    return 0;
}
