/*
 * Stores each line in memory first, then echoes it to stderr if asked and hands the stored copy to
 * the listener.
 */
#include "Platform/Core/Log.h"

#include <cstdio>

void Log::Write(LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
    if (echo) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
    if (listener) listener(lines.back());
}

bool Log::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int Log::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : lines) {
        // Counts matching lines, not occurrences. An empty fragment is found in every line.
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}
