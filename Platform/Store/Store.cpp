#include "Platform/Store/Store.h"

#include "Platform/Store/StoreFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace {

std::filesystem::path Absolute(const std::filesystem::path& path) {
    // Absolute paths also keep SQLite from reading a name such as "file:x" as a URI.
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted(1, '"');
    quoted.append(path.native()).push_back('"');
    return quoted;
}

// How every failure to save ends: the player's values are not lost, only not yet on disk.
constexpr const char* kGoesOn = "; the game goes on with its values in memory and keeps trying";

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> sideFileSuffixes{"-wal", "-shm", "-journal"};

// How often a commit with nothing to write looks for a file it has not got (about once a second).
constexpr int kCommitsBetweenReopenTries = 60;

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A leftover side file alone makes a name taken; otherwise MoveAside could put a database next to
// another one's -wal.
bool ExistsWithSideFiles(const std::filesystem::path& path) {
    std::error_code error;
    bool exists = std::filesystem::exists(path, error);
    for (const char* suffix : sideFileSuffixes)
        exists = exists || std::filesystem::exists(path.string() + suffix, error);
    return exists;
}

}  // namespace

// An empty path gives a store that lives in memory only. A failed Open is not fatal: Commit tries
// again while no file is held.
Store::Store(const std::filesystem::path& storePath, StoreLogSink log, std::chrono::milliseconds launchBusyTimeout)
    : path(storePath.empty() ? storePath : Absolute(storePath)), log(std::move(log)) {
    if (!path.empty()) Open(launchBusyTimeout);
}

Store::~Store() {
    if (HasPendingChanges()) Commit();
}

// Null for an absent key and also for one held as another type, so GetInt on a key set by SetFloat
// returns the fallback, not a converted number.
template <class T>
const T* Store::Held(std::string_view key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second.value);
}

std::int32_t Store::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Held<std::int32_t>(key);
    return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Held<float>(key);
    return value ? *value : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Held<std::string>(key);
    return value ? *value : std::string(fallback);
}

template <class T, class Value>
void Store::Assign(std::string_view key, const Value& value) {
    auto found = entries.find(key);
    if (found == entries.end())
        found = entries.emplace(std::string(key), Entry{T(value)}).first;
    else if (auto* held = std::get_if<T>(&found->second.value)) {
        // Writing what is already held changes nothing, so it costs no write.
        if (*held == value) return;
        *held = value;
    } else {
        KeepAside(found->first, std::move(found->second.value));
        found = entries.find(key);  // keeping it aside may have moved the table
        found->second.value = T(value);
    }
    MarkDirty(*found);
}

void Store::KeepAside(const std::string& key, StoreValue held) {
    // A value of another kind under a key (a hand-edited file, an older game) is not the game's
    // to throw away: it moves to a key of its own, and the log says where.
    const std::string aside = key + ".kept-" + std::string(StoreKindName(held));
    Log(StoreLogLevel::Error, "store: \"" + key + "\" held a " + std::string(StoreKindName(held)) +
                                  " where the game keeps another kind; kept it as \"" + aside + "\"");
    auto [entry, added] = entries.try_emplace(aside, Entry{std::move(held)});
    if (!added) return;  // one kept value is enough: the first
    MarkDirty(*entry);
}

// The flag keeps a key from being listed twice: set to 1, 2 and 3 between commits, it is listed
// once and Write reads the 3. The list points into entries, so whatever removes entries must clear
// it too.
void Store::MarkDirty(Map::value_type& entry) {
    if (!entry.second.dirty) {
        entry.second.dirty = true;
        dirty.push_back(&entry);
    }
}

void Store::SetInt(std::string_view key, std::int32_t value) {
    // A value set outright, made of defaults, does not add to what a late file holds.
    if (!heldFileValues) unreadAdditions.erase(std::string(key));
    Assign<std::int32_t>(key, value);
}

std::int32_t Store::AddInt(std::string_view key, std::int32_t fallback, std::int32_t delta) {
    const std::int32_t value = Saturated(std::int64_t{GetInt(key, fallback)} + delta);
    Assign<std::int32_t>(key, value);
    if (!heldFileValues) {
        auto [addition, added] = unreadAdditions.try_emplace(std::string(key), 0);
        addition->second += delta;
    }
    return value;
}

void Store::SetFloat(std::string_view key, float value) {
    // NaN never equals itself, so Assign would take each repeat for a change.
    if (std::isnan(value)) {
        Log(StoreLogLevel::Error, "store: refused to store NaN under \"" + std::string(key) + "\"");
        return;
    }
    Assign<float>(key, value);
}

void Store::SetString(std::string_view key, std::string_view value) { Assign<std::string>(key, value); }

// The file is erased only at the next Commit, where Write passes the erase to Begin ahead of the
// puts, so that values set after this call are kept.
void Store::DeleteAll() {
    entries.clear();
    dirty.clear();
    eraseAllPending = true;
}

bool Store::HasPendingChanges() const { return !dirty.empty() || eraseAllPending || writeEverything; }

bool Store::IsOpenForWriting() const { return path.empty() || (file && !failing); }

bool Store::ReopenDue() { return ++commitsWithoutFile % kCommitsBetweenReopenTries == 0; }

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> list;
    list.reserve(entries.size());
    for (const auto& [key, entry] : entries) list.push_back({key, entry.value});
    std::sort(list.begin(), list.end(), [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return list;
}

bool Store::Commit() {
    if (path.empty()) {
        ForgetPending();
        return true;
    }
    if (!HasPendingChanges() && (file || !ReopenDue())) return true;
    const bool vanished = file && file->HasMoved();
    if (vanished) file.reset();
    if (!file && !Open(StoreFile::kWriteBusyTimeout)) return false;
    if (!Write() && !WriteToAFreshFileAfterDamage()) {
        if (!file) return false;  // told when it could not be moved aside or opened
        const std::string reason = file->LastError();
        if (file->IsLost()) file.reset();
        ReportFailure("store: cannot save to " + Quoted(path) + " (" + reason + ")" + kGoesOn);
        return false;
    }
    ForgetPending();
    if (failing)
        ReportRecovery();
    else if (vanished)
        Log(StoreLogLevel::Info, "store: " + Quoted(path) + " was removed or replaced while running; wrote it anew");
    return true;
}

// The first failure stops the puts and rolls back the attempt. The pending marks are left alone,
// so the same changes can be written again, even to another file.
bool Store::Write() {
    bool ok = file->Begin(eraseAllPending);
    if (writeEverything) {
        for (auto it = entries.begin(); ok && it != entries.end(); ++it) ok = file->Put(it->first, it->second.value);
    } else {
        for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) ok = file->Put((*it)->first, (*it)->second.value);
    }
    ok = ok && file->Commit();
    if (!ok) file->Rollback();
    return ok;
}

bool Store::WriteToAFreshFileAfterDamage() {
    // A file whose own constraints or indexes refuse the game's writes was not made by the game:
    // like a damaged one it would never take them, so it goes aside too.
    if (!file->IsDamaged() && !file->RefusesWrites()) return false;
    const char* trouble = file->IsDamaged() ? "is damaged" : "refuses the game's writes";
    const std::string reason = file->LastError();
    file.reset();
    return MoveAsideAndTell(trouble, reason) && Open(StoreFile::kWriteBusyTimeout) && Write();
}

void Store::ForgetPending() {
    // A flag left set would keep MarkDirty from listing that entry again, and its later changes
    // would not be saved.
    for (auto* entry : dirty) entry->second.dirty = false;
    dirty.clear();
    eraseAllPending = false;
    writeEverything = false;
}

bool Store::Open(std::chrono::milliseconds busyTimeout) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        ReportFailure("store: cannot open " + Quoted(path) + ": its directory cannot be created (" + error.message() +
                      ")" + kGoesOn);
        return false;
    }
    if (!TakeLock()) return false;
    auto opened = StoreFile::Open(path, busyTimeout);
    if (opened.status == StoreFile::OpenStatus::NotAStore || opened.status == StoreFile::OpenStatus::Damaged) {
        const bool damaged = opened.status == StoreFile::OpenStatus::Damaged;
        // What a damaged store still holds goes on in memory and into the fresh file.
        Merge(std::move(opened.entries));
        if (!MoveAsideAndTell(damaged ? "is damaged" : "is not a store database", opened.error)) return false;
        opened = StoreFile::Open(path, busyTimeout);
    }
    if (opened.status != StoreFile::OpenStatus::Ok) {
        ReportFailure("store: cannot open " + Quoted(path) + " (" + opened.error + ")" + kGoesOn);
        return false;
    }
    file = std::move(opened.file);
    Merge(std::move(opened.entries));
    return true;
}

bool Store::TakeLock() {
    std::string error;
    switch (lock.Acquire(path, error)) {
        case StoreLock::Result::Held: return true;
        case StoreLock::Result::HeldElsewhere:
            ReportFailure("store: " + Quoted(path) +
                          " is open in another copy of the game; this copy plays on without saving until it closes");
            return false;
        case StoreLock::Result::Failed: break;
    }
    ReportFailure("store: cannot open " + Quoted(path) + " (" + error + ")" + kGoesOn);
    return false;
}

bool Store::MoveAsideAndTell(std::string_view trouble, std::string_view reason) {
    const std::string what = "store: " + Quoted(path) + " " + std::string(trouble) + " (" + std::string(reason) + ")";
    std::string moveError;
    const auto aside = MoveAside(moveError);
    if (aside.empty()) {
        ReportFailure(what + " and cannot be moved aside (" + moveError +
                      "); it is left as it is and nothing is saved");
        return false;
    }
    const bool fresh = entries.empty() && !eraseAllPending;
    Log(StoreLogLevel::Error,
        what + "; moved it to " + Quoted(aside) +
            (fresh ? " and started with an empty store" : " and goes on with the values in memory in a fresh file"));
    return true;
}

void Store::Merge(std::vector<StoreEntry> loaded) {
    writeEverything = !entries.empty();
    // An erase-all since the values were loaded wins over the file's.
    if (eraseAllPending) {
        heldFileValues = true;
        return;
    }
    // Values loaded from a file before (it was removed or replaced while running) win over the
    // file's; values made from defaults while no file was open never overwrite what it holds, but
    // what was added meanwhile (rings of a run, a heart used) is added to the file's own.
    for (auto& entry : loaded) {
        if (heldFileValues) {
            entries.try_emplace(std::move(entry.key), Entry{std::move(entry.value)});
            continue;
        }
        const auto addition = unreadAdditions.find(entry.key);
        auto* count = std::get_if<std::int32_t>(&entry.value);
        if (addition != unreadAdditions.end() && count) *count = Saturated(*count + addition->second);
        if (auto found = entries.find(entry.key); found != entries.end())
            found->second.value = std::move(entry.value);
        else
            entries.emplace(std::move(entry.key), Entry{std::move(entry.value)});
    }
    unreadAdditions.clear();
    heldFileValues = true;
}

std::filesystem::path Store::MoveAside(std::string& error) const {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path.string() + ".corrupt-" + std::to_string(seconds);
    // Never overwrite an earlier casualty.
    std::filesystem::path aside = base;
    // A second move within the same second gets "-2" after the time, a third "-3".
    for (int n = 2; ExistsWithSideFiles(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    // Side files follow only once the database itself has moved, and keep their suffix after its
    // new name, since SQLite looks for them by that name.
    for (const char* suffix : sideFileSuffixes) {
        const std::filesystem::path side = path.string() + suffix;
        std::error_code missing;
        if (!failure && std::filesystem::exists(side, missing))
            std::filesystem::rename(side, aside.string() + suffix, failure);
    }
    if (failure) {
        error = failure.message();
        return {};
    }
    return aside;
}

// Commit may fail again and again, so only the first failure in a row is logged, even if the
// reason changes; ReportRecovery clears the flag.
void Store::ReportFailure(const std::string& line) {
    if (!failing) {
        failing = true;
        Log(StoreLogLevel::Error, line);
    }
}

void Store::ReportRecovery() {
    if (failing) {
        failing = false;
        Log(StoreLogLevel::Info, "store: saving to " + Quoted(path) + " works again");
    }
}

void Store::Log(StoreLogLevel level, const std::string& line) const {
    if (log)
        log(level, line);
    else
        std::fprintf(stderr, "%s %s\n", level == StoreLogLevel::Error ? "error:" : "info:", line.c_str());
}
