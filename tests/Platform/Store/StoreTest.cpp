/*
 * Checks a key-value store kept in an SQLite file: typed reads and writes, commits, and how it
 * gets through foreign, damaged, held, refused or vanished files. A test typically opens a store
 * on the fixture's path, changes values, commits or closes it, and then compares what a copy of
 * the file holds with what was set. Log lines from every store a test opens through the fixture
 * collect in one list, so tests can check that a problem is told once. The parameterised suites
 * run one scenario over a table of ways to spoil the file or its directory. Helpers that alter the
 * file by hand run while no store has it open.
 */
#include "Platform/Store/Store.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct LogLine {
    StoreLogLevel level;
    std::string text;
};

// One store file in a fresh directory, and every line the store logs.
class StoreTest : public testing::Test {
protected:
    // The callback writes into the fixture's list, so the store must be gone before the fixture
    // is. Lines from successive stores add up in the list; a test that opens twice sees both.
    std::unique_ptr<Store> Open() {
        return std::make_unique<Store>(path, [this](StoreLogLevel level, const std::string& text) {
            lines.push_back({level, text});
        });
    }

    int Count(StoreLogLevel level) const {
        int count = 0;
        // The comparison yields 0 or 1, so the sum is the number of lines at that level.
        for (const auto& line : lines) count += line.level == level;
        return count;
    }

    // What the file and its journal hold on disk: key -> "kind:value". A store keeps its file
    // locked while it is open, so this reads a copy, as the next launch would find it.
    std::map<std::string, std::string> OnDisk() const {
        std::map<std::string, std::string> rows;
        const fs::path copy = root / "on-disk.db";
        for (const char* suffix : {"", "-wal"}) {
            // The copy left by an earlier call goes first. If the source has no journal now, an
            // old one beside the new copy would otherwise be replayed into it.
            fs::remove(copy.string() + suffix);
            std::error_code absent;
            // A missing source sets the error code instead of throwing, so a store that has not
            // reached the disk reads as an empty map.
            fs::copy_file(path.string() + suffix, copy.string() + suffix, absent);
        }
        sqlite3* db = nullptr;
        // Opened for writing because SQLite may have to replay the copied journal, but without the
        // create flag, so the call cannot make a database of its own.
        if (fs::exists(copy) && sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT key, kind || ':' || value FROM entries", -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            sqlite3_finalize(statement);
        }
        // Closes the handle after a failed open too, since SQLite usually hands one out even then;
        // closing null does nothing.
        sqlite3_close(db);
        return rows;
    }

    // Members are initialised in this order and each path is built from the one above, so they
    // cannot be reordered. The fixture does not create dir: the store makes it when it opens, and
    // a test that plants a file first has to create it itself.
    TemporaryDirectory root{"lanedash-store"};
    fs::path dir = root / "lanedash";
    fs::path path = dir / "store.db";
    std::vector<LogLine> lines;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) { WriteTestFile(file, bytes); }

// Runs several statements in one go, on a new file or on an existing store. The directory must
// exist, and the results are not checked, so a mistake in the SQL shows up later as a failed
// expectation.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Leaves out the journals that were moved along, so that each file set aside counts once.
// Directory order is unspecified, hence the sort.
std::vector<fs::path> CorruptFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("store.db.corrupt-") &&
            !entry.path().filename().string().ends_with("-wal"))
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST_F(StoreTest, ReadsEachKindAndFallsBackForAbsentOrOtherKind) {
    auto store = Open();
    // The lowest int has to be written as a subtraction, because 2147483648 does not fit an int
    // and negating it would give a wider type.
    store->SetInt("Int", -2147483647 - 1);
    store->SetFloat("Float", 0.1f);
    store->SetString("String", "Ünïcode name");

    EXPECT_EQ(store->GetInt("Int", 7), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("Float", 7.f), 0.1f);
    EXPECT_EQ(store->GetString("String", "x"), "Ünïcode name");

    EXPECT_EQ(store->GetInt("Absent", 7), 7);
    // A value of another kind is not converted: the float 0.1 read as an int gives the fallback 7,
    // not 0.
    EXPECT_EQ(store->GetInt("Float", 7), 7);
    EXPECT_EQ(store->GetFloat("String", 7.f), 7.f);
    EXPECT_EQ(store->GetString("Int", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("int", 7), 7) << "keys are case-sensitive";

    EXPECT_TRUE(lines.empty());
}

// The last write decides the kind, but what the key held (rings stored as text by hand) is kept
// under a key of its own and told, never thrown away.
TEST_F(StoreTest, AWriteOfAnotherKindKeepsTheOldValueAsideAndSaysSo) {
    {
        auto store = Open();
        store->SetString("Rings", "1000");
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    // Reading the text as a number gives the fallback and leaves the text where it is; the write
    // that follows is what moves it aside.
    EXPECT_EQ(store->GetInt("Rings", 0), 0);
    store->SetInt("Rings", 30);
    // By now the key holds an int, so this is a plain overwrite: no second kept copy and no second
    // error line.
    store->SetInt("Rings", 40);
    store.reset();
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"Rings", "int:40"}, {"Rings.kept-string", "string:1000"}}));
    ASSERT_EQ(Count(StoreLogLevel::Error), 1);
    EXPECT_NE(lines[0].text.find("Rings.kept-string"), std::string::npos) << lines[0].text;
}

TEST_F(StoreTest, CommittedValuesSurviveReopeningWithTheirKinds) {
    {
        auto store = Open();
        store->SetInt("Rings", 250);
        store->SetFloat("MusicSlider", 0.3f);
        store->SetString("Username", "Ada");
        ASSERT_TRUE(store->Commit());
    }
    const auto rows = OnDisk();
    EXPECT_EQ(rows.at("Rings"), "int:250");
    // 0.3f is not exactly 0.3, and its text form may carry more digits, so the prefix alone is
    // compared. The read through the store below has to be exact.
    EXPECT_TRUE(rows.at("MusicSlider").starts_with("float:0.3"));
    EXPECT_EQ(rows.at("Username"), "string:Ada");

    auto store = Open();
    EXPECT_EQ(store->GetInt("Rings", 0), 250);
    EXPECT_EQ(store->GetFloat("MusicSlider", 0.5f), 0.3f);
    EXPECT_EQ(store->GetString("Username", ""), "Ada");
    EXPECT_TRUE(lines.empty());
}

TEST_F(StoreTest, NothingReachesTheFileBeforeCommit) {
    auto store = Open();
    store->SetInt("Rings", 1);
    // Two writes to one key before a commit leave one row with the later value.
    store->SetInt("Rings", 2);
    store->SetInt("Gems", 5);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(OnDisk().empty());

    ASSERT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"Gems", "int:5"}, {"Rings", "int:2"}}));
}

// A frame's changes reach the file at its commit; the last frame's, when the store closes.
TEST_F(StoreTest, WhatIsStillPendingWhenTheStoreClosesIsSaved) {
    auto store = Open();
    store->SetInt("Rings", 250);
    ASSERT_TRUE(store->Commit());
    store->SetInt("Rings", 300);
    store->SetString("Username", "Ada");
    // Closing has to write both the changed and the new key without a Commit call.
    store.reset();
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"Rings", "int:300"}, {"Username", "string:Ada"}}));
}

TEST_F(StoreTest, DeleteAllClearsEveryEntryAndLaterWritesOfTheSameFrameStay) {
    auto store = Open();
    store->SetInt("Rings", 250);
    store->SetString("ads.consent", "granted");
    ASSERT_TRUE(store->Commit());

    store->SetInt("Gems", 3);
    // Drops the committed Rings and the still pending Gems alike. Heart is set afterwards and must
    // survive, so the store has to keep the order of the clear and the writes within one commit.
    store->DeleteAll();
    EXPECT_EQ(store->GetInt("Rings", -1), -1);
    EXPECT_EQ(store->GetInt("Gems", -1), -1);
    store->SetInt("Heart", 4);
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"Heart", "int:4"}}));

    // A clear with no writes after it is a change in its own right and must reach the file as
    // well.
    store->DeleteAll();
    ASSERT_TRUE(store->Commit());
    EXPECT_TRUE(OnDisk().empty());
    store.reset();
    EXPECT_TRUE(Open()->Entries().empty());
}

TEST_F(StoreTest, EntriesListsEveryKeySortedWithItsKind) {
    auto store = Open();
    store->SetString("b", "x");
    store->SetInt("c", 1);
    store->SetFloat("a", 2.5f);
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(StoreKindName(entries[0].value), "float");
    EXPECT_EQ(StoreKindName(entries[1].value), "string");
    EXPECT_EQ(StoreKindName(entries[2].value), "int");
}

TEST_F(StoreTest, RefusesNaNAndKeepsSaving) {
    auto store = Open();
    store->SetFloat("MusicSlider", 0.25f);
    // The refused write leaves the earlier 0.25 in place instead of clearing the key, and the
    // commit below still succeeds.
    store->SetFloat("MusicSlider", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("MusicSlider", 0.5f), 0.25f);
    EXPECT_EQ(Count(StoreLogLevel::Error), 1);
    EXPECT_TRUE(store->Commit());
}

TEST_F(StoreTest, AnEmptyFileIsAFreshStore) {
    fs::create_directories(dir);
    // SQLite takes a file of zero bytes for a new, empty database, so there is nothing to set
    // aside or to log.
    WriteBytes(path, "");
    auto store = Open();
    store->SetInt("Rings", 1);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(CorruptFiles(dir).empty());
}

// A way to plant a file at the store's path that the store must not take for its own. The name
// becomes part of the test's name, so it may hold letters, digits and underscores.
struct ForeignFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by its argument's type and prints the name for a failed case, where it
// would otherwise dump the object's bytes.
void PrintTo(const ForeignFile& file, std::ostream* out) { *out << file.name; }

class StoreForeignFileTest : public StoreTest, public testing::WithParamInterface<ForeignFile> {};

TEST_P(StoreForeignFileTest, IsMovedAsideWithOneErrorLineAndTheGameStartsEmpty) {
    fs::create_directories(dir);
    GetParam().make(path);
    // Taken before the store opens, so the file set aside can be compared byte for byte: moving
    // must not alter it.
    const std::string original = ReadBytes(path);
    const bool hadWal = fs::exists(path.string() + "-wal");
    const std::string originalWal = hadWal ? ReadBytes(path.string() + "-wal") : "";

    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, StoreLogLevel::Error);

    const auto moved = CorruptFiles(dir);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(lines[0].text.find(path.string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(moved[0].string()), std::string::npos) << lines[0].text;
    // What follows the prefix is the time of the move in seconds since the epoch. The 5 s of slack
    // allow for the clock moving on between the move and this check.
    const auto seconds = std::stoll(moved[0].filename().string().substr(std::string("store.db.corrupt-").size()));
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 5.0);
    EXPECT_EQ(ReadBytes(moved[0]), original);
    if (hadWal) {
        EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), originalWal);
        // The fresh store may have a journal of its own under the same name, so a journal here is
        // fine as long as it is not the old one.
        EXPECT_FALSE(fs::exists(path.string() + "-wal") && ReadBytes(path.string() + "-wal") == originalWal);
    }

    store->SetInt("Rings", 9);
    ASSERT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(Open()->GetInt("Rings", 0), 9);
    // Still the one line from the first open: the fresh file is accepted on reopening without
    // another word.
    EXPECT_EQ(lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreForeignFileTest,
    testing::Values(
        ForeignFile{"GarbageBytes",
                    [](const fs::path& file) {
                        std::string bytes(5000, '\0');
                        // A fixed pattern, 11, 48, 85 and so on, wrapping within a byte. It is the
                        // same on each run and does not start with the text that opens an SQLite
                        // file.
                        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 + 11);
                        WriteBytes(file, bytes);
                        // A journal beside the garbage must move with it; left behind, it would
                        // sit next to the fresh store's file.
                        WriteBytes(file.string() + "-wal", "stale journal bytes");
                    }},
        ForeignFile{"TextFile", [](const fs::path& file) { WriteBytes(file, "Rings=250\nGems=3\n"); }},
        ForeignFile{"ForeignDatabase",
                    [](const fs::path& file) {
                        // A sound SQLite database, but without the entries table.
                        MakeDatabase(file,
                                     "CREATE TABLE scores(name TEXT, score INT); INSERT INTO scores VALUES('a', 1);");
                    }},
        ForeignFile{
            "EntriesTableOfOtherShape",
            [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE entries(key TEXT PRIMARY KEY, value INT);"); }},
        ForeignFile{"UnknownSchemaFormat",
                    [](const fs::path& file) {
                        MakeDatabase(file,
                                     "CREATE TABLE entries(key TEXT PRIMARY KEY, "
                                     "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);");
                        // The number is stored big-endian in bytes 44 to 47, so changing the last
                        // one makes it read as 9.
                        std::string bytes = ReadBytes(file);
                        bytes[47] = 9;  // the schema format number, which SQLite knows up to 4
                        WriteBytes(file, bytes);
                    }},
        ForeignFile{"TruncatedDatabase",
                    [](const fs::path& file) {
                        // 500 rows of 200 characters fill far more than one 1024-byte page.
                        // Cutting the file in half leaves the header intact but takes away pages
                        // that it and the table still refer to.
                        MakeDatabase(file,
                                     "PRAGMA page_size=1024; CREATE TABLE entries(key TEXT PRIMARY KEY, "
                                     "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);"
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                                     " INSERT INTO entries SELECT 'key' || i, 'string', printf('%.200c', 'x') FROM n;");
                        fs::resize_file(file, fs::file_size(file) / 2);
                    }},
        // A store that runs code of its own on the game's writes is not one the game made.
        ForeignFile{"StoreWithATrigger",
                    [](const fs::path& file) {
                        // With this trigger, an update of any row would also turn the 500 rings
                        // into 0.
                        MakeDatabase(file,
                                     "CREATE TABLE entries(key TEXT PRIMARY KEY, "
                                     "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);"
                                     "INSERT INTO entries VALUES('Rings', 'int', 500);"
                                     "CREATE TRIGGER zero AFTER UPDATE ON entries BEGIN"
                                     " UPDATE entries SET value = 0 WHERE key = 'Rings'; END;");
                    }},
        ForeignFile{"StoreWithAView",
                    [](const fs::path& file) {
                        MakeDatabase(file,
                                     "CREATE TABLE entries(key TEXT PRIMARY KEY, "
                                     "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL);"
                                     "CREATE VIEW everything AS SELECT * FROM entries;");
                    }}),
    [](const testing::TestParamInfo<ForeignFile>& info) { return std::string(info.param.name); });

// A store a bad sector or a torn write has hit: the page of its key index is zeroed. SQLite still
// opens it and reads the table, but every write through the index fails as malformed.
void ZeroTheKeyIndexPage(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    // SQLite gives a text primary key an automatic index under this name. Its root page is looked
    // up because its number depends on how the file was built.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_entries_1'", -1,
                       &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const int page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const int pageSize = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);  // the last connection folds the journal into the file
    // A journal left here could bring the page back when the store is next opened and undo the
    // damage.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));

    std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(page * pageSize));
    // Pages are numbered from 1, so with pages of 4096 bytes page 3 covers offsets 8192 to 12287.
    std::fill_n(bytes.begin() + (page - 1) * pageSize, pageSize, '\0');
    WriteBytes(file, bytes);
}

// Opens the file read-only so that the check cannot change it. A file that cannot be opened or
// queried leaves the statement null; stepping that is an error and not a row, so the answer is
// false.
bool PassesIntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    const bool ok = sqlite3_step(statement) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

// A header asking for a newer writer than SQLite: it reads the file but never writes it.
void RaiseTheWriteVersion(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 18u);
    // Byte 18 of the header is the write version and byte 19 the read version. SQLite knows 1 and
    // 2, so a 3 here makes the file read-only while the untouched byte 19 keeps it readable.
    bytes[18] = 3;
    WriteBytes(file, bytes);
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
}

// A way to spoil a store the game did make. The flag says whether SQLite's own check notices: a
// zeroed index page fails it, while a raised version number passes although the file cannot be
// written.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
    bool failsIntegrityCheck;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class StoreDamageTest : public StoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(StoreDamageTest, IsMovedAsideAndWhatItStillHoldsGoesOnInAFreshFile) {
    {
        auto store = Open();
        store->SetInt("PlayCount", 50);
        store->SetString("Username", "Ada");
        ASSERT_TRUE(store->Commit());
    }
    // The store above is closed by now, as the helpers need: they rewrite the file's bytes and
    // expect no journal. A failed ASSERT in a helper ends just that helper, and the test goes on.
    GetParam().make(path);

    auto store = Open();
    ASSERT_EQ(Count(StoreLogLevel::Error), 1);
    const auto moved = CorruptFiles(dir);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(lines[0].text.find(moved[0].string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("is damaged"), std::string::npos) << lines[0].text;
    // The file set aside must still carry its damage, or still pass in the header case: it was
    // moved, not repaired.
    EXPECT_EQ(PassesIntegrityCheck(moved[0]), !GetParam().failsIntegrityCheck);
    EXPECT_EQ(store->GetInt("PlayCount", 0), 50);

    // 50 read back from the damaged file plus 1 gives the 51 expected on disk, so the salvaged
    // value has to be usable and writable at once.
    store->SetInt("PlayCount", store->GetInt("PlayCount", 0) + 1);
    ASSERT_TRUE(store->Commit());
    store.reset();
    EXPECT_TRUE(PassesIntegrityCheck(path));
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"PlayCount", "int:51"}, {"Username", "string:Ada"}}));
    EXPECT_EQ(Count(StoreLogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreDamageTest,
                         testing::Values(Damage{"KeyIndexPageZeroed", ZeroTheKeyIndexPage, true},
                                         Damage{"HeaderLetsSQLiteOnlyRead", RaiseTheWriteVersion, false}),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Another program holding the file: an exclusive lock that keeps even readers out.
class FileHolder {
public:
    explicit FileHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        // The update changes no value but is a real write, so the exclusive lock is in use. It
        // needs the entries table, hence the tests commit a store before they hold the file.
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET value = value;", nullptr,
                     nullptr, nullptr);
    }
    ~FileHolder() { Release(); }
    // Committing alone would not free the file, because exclusive locking mode keeps the lock
    // until the connection closes. A second call, such as the destructor's after a test has
    // released, finds null and does nothing.
    void Release() {
        if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

TEST_F(StoreTest, AStoreHeldAtLaunchIsWaitedForAndDefaultsNeverOverwriteItLater) {
    {
        auto store = Open();
        store->SetInt("PlayCount", 50);
        store->SetInt("ACH_STUBBORN_UNLOCKED", 1);
        ASSERT_TRUE(store->Commit());
    }
    FileHolder holder(path);
    const auto timeout = std::chrono::milliseconds(200);
    const auto start = std::chrono::steady_clock::now();
    // Built by hand instead of through Open() to pass a short wait; the check below shows that the
    // constructor waited at least that long before it gave up.
    auto store = std::make_unique<Store>(
        path,
        [this](StoreLogLevel level, const std::string& text) {
            lines.push_back({level, text});
        },
        timeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, timeout);
    EXPECT_EQ(Count(StoreLogLevel::Error), 1);

    // What the game makes of the defaults while the file is held.
    store->SetInt("PlayCount", store->GetInt("PlayCount", 0) + 1);
    store->SetInt("ACH_STUBBORN_UNLOCKED", 0);
    // The file has no such key, so there is nothing to protect and the value is saved once the
    // file opens.
    store->SetString("Username", "Ada");
    EXPECT_FALSE(store->Commit());

    holder.Release();
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("PlayCount", 0), 50);
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{
                            {"ACH_STUBBORN_UNLOCKED", "int:1"}, {"PlayCount", "int:50"}, {"Username", "string:Ada"}}));
}

// What a run adds while the file is held (rings, a heart used) lands on top of what the file holds
// once it opens; what was set from defaults never overwrites it.
TEST_F(StoreTest, AdditionsMadeBeforeALateFileOpensAddToItsValues) {
    {
        auto store = Open();
        store->SetInt("Rings", 18);
        store->SetInt("Heart", 3);
        store->SetInt("Gems", 2);
        ASSERT_TRUE(store->Commit());
    }
    FileHolder holder(path);
    auto store = std::make_unique<Store>(
        path, [this](StoreLogLevel level, const std::string& text) { lines.push_back({level, text}); },
        std::chrono::milliseconds(20));
    EXPECT_FALSE(store->IsOpenForWriting());
    // Takes the key, the value to start from if it is absent, and the amount to add, and returns
    // the sum: 0 + 30 here. The amount is kept apart, so the file's 18 later becomes 48.
    EXPECT_EQ(store->AddInt("Rings", 0, 30), 30);
    // In memory this goes from the default 1 to 0, but against the file it is 3 - 1 = 2: the
    // addition counts, not the sum made from the default.
    store->AddInt("Heart", 1, -1);
    store->AddInt("PlayCount", 0, 1);
    store->AddInt("Gems", 0, 5);
    // Setting a value after adding to it discards the addition, so the file's 2 stays 2 and does
    // not become 7.
    store->SetInt("Gems", 0);
    EXPECT_FALSE(store->Commit());

    holder.Release();
    ASSERT_TRUE(store->Commit());
    EXPECT_TRUE(store->IsOpenForWriting());
    EXPECT_EQ(store->GetInt("Rings", 0), 48);
    EXPECT_EQ(store->GetInt("Heart", 0), 2);
    EXPECT_EQ(store->GetInt("PlayCount", 0), 1);
    EXPECT_EQ(store->GetInt("Gems", 0), 2) << "a value set from defaults keeps the file's";
    // With the file open, an addition is an ordinary change: 48 + 2 = 50, written when the store
    // closes.
    store->AddInt("Rings", 0, 2);
    store.reset();
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{
                            {"Gems", "int:2"}, {"Heart", "int:2"}, {"PlayCount", "int:1"}, {"Rings", "int:50"}}));
}

// One copy of the game at a time has the saved game: a second one is told once, plays on from
// memory without saving, and takes the file over (its own values beneath the file's) once the
// first has closed.
TEST_F(StoreTest, ASecondCopyOnTheSameFilePlaysWithoutSavingUntilTheFirstCloses) {
    auto first = Open();
    first->SetInt("Rings", 500);
    ASSERT_TRUE(first->Commit());
    EXPECT_TRUE(first->IsOpenForWriting());

    const auto start = std::chrono::steady_clock::now();
    auto second = Open();
    EXPECT_LT(std::chrono::steady_clock::now() - start, Store::kLaunchBusyTimeout) << "told at once, not after a wait";
    EXPECT_FALSE(second->IsOpenForWriting());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, StoreLogLevel::Error);
    EXPECT_NE(lines[0].text.find("another copy of the game"), std::string::npos) << lines[0].text;
    // The second copy knows nothing of the first one's 500 and falls back to the default.
    EXPECT_EQ(second->GetInt("Rings", 0), 0);
    second->AddInt("Rings", 0, 7);
    second->SetString("Username", "Bob");
    // Each commit fails, as the first copy still has the file, but none of them may log another
    // line.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(second->Commit());
    EXPECT_EQ(lines.size(), 1u) << "told once";

    first->SetInt("Gems", 4);
    ASSERT_TRUE(first->Commit());
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"Gems", "int:4"}, {"Rings", "int:500"}}));
    // Closing the first store frees the file; the very next commit of the second takes it over.
    first.reset();

    ASSERT_TRUE(second->Commit());
    EXPECT_TRUE(second->IsOpenForWriting());
    // 500 from the file plus the 7 added in memory. Gems comes from what the first copy saved
    // while the second was already running.
    EXPECT_EQ(second->GetInt("Rings", 0), 507);
    EXPECT_EQ(second->GetInt("Gems", 0), 4);
    second.reset();
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{
                            {"Gems", "int:4"}, {"Rings", "int:507"}, {"Username", "string:Bob"}}));
}

// Without pending changes a store without its file still looks for it now and then.
TEST_F(StoreTest, AStoreWithoutItsFileTakesItOverOnceFreeEvenWithNothingToWrite) {
    auto first = Open();
    first->SetInt("Rings", 500);
    ASSERT_TRUE(first->Commit());
    auto second = Open();
    first.reset();
    EXPECT_FALSE(second->HasPendingChanges());
    // Commit is what looks for the file, even with nothing to write. The loop allows 120 calls
    // because the store need not try on each one.
    for (int frame = 0; frame < 120 && !second->IsOpenForWriting(); ++frame) second->Commit();
    EXPECT_TRUE(second->IsOpenForWriting());
    EXPECT_EQ(second->GetInt("Rings", 0), 500);
}

// A store whose own constraints refuse the game's writes (another CHECK, a unique index on the
// values) opens, but would never save: at the first refused write it goes aside, and what it held
// goes on with the game's values in a fresh file.
TEST_F(StoreTest, AStoreThatRefusesTheGamesWritesIsMovedAsideAtTheFirstOne) {
    // The first schema's CHECK misspells the int kind with a stray byte, so its float row is legal
    // but an int is refused. The second forbids two rows with the same value, so Rings = 9
    // collides with the 9 already there for Gems.
    const char* schemas[] = {
        "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('i\xFFnt','float','string')),"
        " value NOT NULL); INSERT INTO entries VALUES('Gems', 'float', 9);",
        "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),"
        " value NOT NULL); CREATE UNIQUE INDEX one_of_each ON entries(value); INSERT INTO entries VALUES('Gems', 'int', 9);",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        // Each schema starts from an empty directory; the file set aside by the previous round
        // would otherwise be counted again.
        fs::remove_all(dir);
        lines.clear();
        fs::create_directories(dir);
        MakeDatabase(path, schema);
        {
            auto store = Open();
            store->SetInt("Rings", 9);
            // The refusal does not show in the result: the same call moves the file aside and
            // writes everything to a fresh one.
            EXPECT_TRUE(store->Commit());
            EXPECT_TRUE(store->IsOpenForWriting());
        }
        ASSERT_EQ(Count(StoreLogLevel::Error), 1);
        EXPECT_NE(lines[0].text.find("refuses the game's writes"), std::string::npos) << lines[0].text;
        EXPECT_EQ(CorruptFiles(dir).size(), 1u);
        auto reopened = Open();
        EXPECT_EQ(reopened->GetInt("Rings", 0), 9);
        EXPECT_EQ(reopened->Entries().size(), 2u) << "what the file held goes on";
    }
}

TEST_F(StoreTest, AStoreWithTablesOrIndexesOfItsOwnBesideTheEntriesIsAStore) {
    // None of these steps in when the game writes its entries, unlike the triggers, constraints
    // and unique indexes of the other tests. ANALYZE adds a statistics table of SQLite's own.
    const char* extras[] = {
        "ANALYZE;",
        "CREATE INDEX entries_by_kind ON entries(kind);",
        "CREATE TABLE notes(text TEXT);",
    };
    for (const char* extra : extras) {
        SCOPED_TRACE(extra);
        fs::remove_all(dir);
        {
            auto store = Open();
            store->SetInt("PlayCount", 50);
            ASSERT_TRUE(store->Commit());
        }
        // Run between two stores, because an open store keeps its file locked and the statement
        // would fail unseen.
        MakeDatabase(path, extra);
        auto store = Open();
        EXPECT_EQ(store->GetInt("PlayCount", 0), 50);
        store->SetInt("PlayCount", 51);
        EXPECT_TRUE(store->Commit());
        EXPECT_TRUE(lines.empty()) << lines.front().text;
        EXPECT_TRUE(CorruptFiles(dir).empty());
    }
}

TEST_F(StoreTest, ASecondCasualtyInTheSameSecondDoesNotOverwriteTheFirst) {
    fs::create_directories(dir);
    WriteBytes(path, "first garbage, long enough to be no database at all.........................");
    // The store is a temporary and closes at once. It has set the garbage aside and left a fresh
    // file, which the next line overwrites.
    Open();
    WriteBytes(path, "second garbage, long enough to be no database at all........................");
    Open();

    const auto moved = CorruptFiles(dir);
    ASSERT_EQ(moved.size(), 2u);
    // The two names do not tell which file came first, so the contents are sorted and compared
    // instead.
    std::vector<std::string> contents{ReadBytes(moved[0]), ReadBytes(moved[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(contents[0].starts_with("first"));
    EXPECT_TRUE(contents[1].starts_with("second"));
    EXPECT_EQ(Count(StoreLogLevel::Error), 2);
}

TEST_F(StoreTest, AFileRemovedWhileRunningIsWrittenAnewWithEverything) {
    auto store = Open();
    store->SetInt("Rings", 250);
    store->SetString("Username", "Ada");
    ASSERT_TRUE(store->Commit());

    // Takes the directory as well, so the next commit has to make both anew. Rings and Username
    // are not pending by then; they must be written again from memory.
    fs::remove_all(dir);
    store->SetInt("Gems", 3);
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{
                            {"Gems", "int:3"}, {"Rings", "int:250"}, {"Username", "string:Ada"}}));
    EXPECT_EQ(Count(StoreLogLevel::Error), 0);
}

// Ways a store stops being writable that hold even for root, and how each is mended.
struct Outage {
    const char* name;
    std::function<void(const fs::path& dir)> start;
    std::function<void(const fs::path& dir)> end;
};

// Writes beyond a file size limit fail like a full disk.
rlimit savedFileLimit;

const Outage outages[] = {
    {"DirectoryReplacedByAFile",
     [](const fs::path& dir) {
         // The end action removes the plain file but does not move the directory back, so the
         // store has to create everything anew, the Rings committed earlier included.
         fs::rename(dir, dir.string() + ".gone");
         WriteBytes(dir, "not a directory");
     },
     [](const fs::path& dir) { fs::remove(dir); }},
    {"DiskFull",
     [](const fs::path&) {
         // Going beyond the limit raises this signal, which by default ends the process. Ignored,
         // it leaves the write to fail with an error the store can handle.
         std::signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &savedFileLimit);
         // Just the soft limit drops to one byte. The hard limit stays, so the old value can be
         // restored without special rights.
         const rlimit full{1, savedFileLimit.rlim_max};
         setrlimit(RLIMIT_FSIZE, &full);
     },
     [](const fs::path&) { setrlimit(RLIMIT_FSIZE, &savedFileLimit); }},
};

void PrintTo(const Outage& outage, std::ostream* out) { *out << outage.name; }

class StoreOutageTest : public StoreTest, public testing::WithParamInterface<Outage> {};

TEST_P(StoreOutageTest, KeepsValuesInMemoryLogsOnceAndSavesOnceWritableAgain) {
    auto store = Open();
    store->SetInt("Rings", 250);
    ASSERT_TRUE(store->Commit());

    GetParam().start(dir);
    store->SetInt("Gems", 3);
    store->SetString("Username", "Ada");
    bool anyCommit = false;
    // Commit stands on the left so that it runs in each frame; the other way round, one success
    // would skip the calls after it.
    for (int frame = 0; frame < 5; ++frame) anyCommit = store->Commit() || anyCommit;
    store->SetInt("Gems", 4);
    anyCommit = store->Commit() || anyCommit;
    // Ended before the first check, because a failed ASSERT would leave the test with the file
    // limit still in force.
    GetParam().end(dir);

    EXPECT_FALSE(anyCommit);
    EXPECT_EQ(Count(StoreLogLevel::Error), 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find(path.string()), std::string::npos) << lines[0].text;
    EXPECT_EQ(store->GetInt("Gems", 0), 4);
    EXPECT_EQ(store->GetInt("Rings", 0), 250);
    EXPECT_TRUE(store->HasPendingChanges());

    // One commit after the outage is enough, and it must save what piled up in memory, including
    // Gems changed from 3 to 4 meanwhile.
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(Count(StoreLogLevel::Error), 1);
    EXPECT_EQ(Count(StoreLogLevel::Info), 1) << "one line when saving works again";
    store.reset();

    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Rings", 0), 250);
    EXPECT_EQ(reopened->GetInt("Gems", 0), 4);
    EXPECT_EQ(reopened->GetString("Username", ""), "Ada");
}

INSTANTIATE_TEST_SUITE_P(Store, StoreOutageTest, testing::ValuesIn(outages),
                         [](const testing::TestParamInfo<Outage>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ADirectoryThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
    // Directories cannot be made under /proc, even by root, so this fails whoever runs the tests.
    // The path has to change before Open(), which hands it to the store.
    path = "/proc/lanedash-store-test/store.db";
    auto store = Open();
    store->SetInt("Heart", 2);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("Heart", 1), 2);
    // The failed open and the two failed commits together leave a single line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, StoreLogLevel::Error);
    EXPECT_NE(lines[0].text.find("/proc/lanedash-store-test"), std::string::npos) << lines[0].text;
}

}  // namespace
