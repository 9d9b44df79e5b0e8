#include "Platform/Core/Log.h"

#include <cstdio>

#include "Platform/Core/Utf8.h"

void Log::Write(LogLevel level, std::string_view text) {
    // Lines often carry text from outside (a server's reply, a file's name): one form, escaped, for
    // the terminal, the trace and the dump alike.
    lines.push_back({level, EscapedForLog(text)});
    if (echo) {
        const std::string& line = lines.back().text;
        std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", line.c_str());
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
