#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// Access log lines gathered in memory and handed to the sink in batches, one write per batch: at most
// `flushEvery` after a line was written, on Flush, and at destruction. A null sink keeps no log.
class AccessLog {
public:
    using Sink = std::function<void(std::string_view lines)>;  // whole lines, each ending in "\n"

    explicit AccessLog(Sink sink, std::chrono::milliseconds flushEvery = std::chrono::milliseconds(250));
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Write(std::string_view line);
    void Flush();

private:
    void FlushPeriodically();

    Sink sink;
    std::chrono::milliseconds flushEvery;
    std::mutex sinkLock;  // batches reach the sink one at a time, in order
    std::mutex pendingLock;
    std::condition_variable wake;
    std::string pending;
    bool stopping = false;
    std::thread flusher;
};

// `text` fit for one log line: bytes outside printable ASCII and the backslash become "\xhh", so
// nothing a client sends can break a line, forge another or reach an operator's terminal as control.
std::string LogSafe(std::string_view text);
// The same, added to the end of `line`.
void AppendLogSafe(std::string& line, std::string_view text);

// "2026-12-25T00:30:00.123Z"
std::string UtcTimestamp(std::chrono::system_clock::time_point when);
