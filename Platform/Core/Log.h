/*
 * Funnels Info and Error into Write, which keeps the line, echoes it while echo is on and calls
 * the listener if one is set. Contains and Count search what has been kept since the last Clear.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Info and error lines: kept in memory (tests, the trace, the dump) and written to stderr.
class Log {
public:
    using Listener = std::function<void(const LogLine&)>;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // The live list, not a copy: later writes and Clear show through the reference.
    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

    void SetListener(Listener newListener) { listener = std::move(newListener); }
    void SetEcho(bool echoToStderr) { echo = echoToStderr; }

private:
    std::vector<LogLine> lines;
    Listener listener;
    bool echo = true;
};
