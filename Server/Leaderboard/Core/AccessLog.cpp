/*
 * Gathers log lines in memory, hands them to a sink in batches, and formats the text such lines
 * are made of. Writers append under pendingLock and at most wake the background thread, while the
 * sink runs with that lock released, so a slow sink does not block them.
 */
#include "Server/Leaderboard/Core/AccessLog.h"

#include <cstdio>
#include <ctime>

namespace {

// A batch this big goes out without waiting for the next tick.
constexpr std::size_t kEagerFlushBytes = 1 << 20;

}  // namespace

AccessLog::AccessLog(Sink givenSink, std::chrono::milliseconds flushEvery)
    : sink(std::move(givenSink)), flushEvery(flushEvery) {
    // Without a sink no thread starts, which is what the destructor's joinable test detects.
    if (sink) flusher = std::thread([this] { FlushPeriodically(); });
}

AccessLog::~AccessLog() {
    if (!flusher.joinable()) return;
    {
        const std::lock_guard lock(pendingLock);
        // Set under the lock so that the flusher cannot miss it between testing its condition and
        // going to sleep.
        stopping = true;
    }
    wake.notify_one();
    flusher.join();
    // Lines may have arrived after the thread's last batch, so what remains goes out here.
    Flush();
}

void AccessLog::Write(std::string_view line) {
    if (!sink) return;
    bool eager = false;
    {
        const std::lock_guard lock(pendingLock);
        pending.append(line);
        pending.push_back('\n');
        eager = pending.size() >= kEagerFlushBytes;
    }
    if (eager) wake.notify_one();
}

void AccessLog::Flush() {
    if (!sink) return;
    // Taken before the swap and held through the sink call: otherwise two flushing threads could
    // swap in one order and deliver in the other.
    const std::lock_guard order(sinkLock);
    std::string batch;
    {
        const std::lock_guard lock(pendingLock);
        batch.swap(pending);
    }
    if (!batch.empty()) sink(batch);
}

void AccessLog::FlushPeriodically() {
    std::unique_lock lock(pendingLock);
    while (!stopping) {
        wake.wait_for(lock, flushEvery, [this] { return stopping || pending.size() >= kEagerFlushBytes; });
        // Flush locks pendingLock itself, and a std::mutex cannot be locked twice by one thread.
        lock.unlock();
        Flush();
        lock.lock();
    }
}

std::string LogSafe(std::string_view text) {
    std::string safe;
    AppendLogSafe(safe, text);
    return safe;
}

void AppendLogSafe(std::string& line, std::string_view text) {
    line.reserve(line.size() + text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // A newline becomes \x0a and a backslash \x5c, so an escape in the log cannot be confused
        // with the same characters typed by a client.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            line.push_back(character);
        } else {
            // Four characters and the terminating null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            line += escaped;
        }
    }
}

std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    // The date and time of day change once a second: each thread keeps the last one it formatted.
    thread_local std::time_t cachedSeconds = -1;
    thread_local char cachedPrefix[64];
    if (seconds != cachedSeconds) {
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        std::snprintf(cachedPrefix, sizeof cachedPrefix, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900,
                      utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        cachedSeconds = seconds;
    }
    char text[80];
    // Padded to three digits: 7 ms prints as ".007".
    std::snprintf(text, sizeof text, "%s.%03dZ", cachedPrefix, static_cast<int>(milliseconds));
    return text;
}
