#include "Server/Leaderboard/WebPath.h"

#include <string>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%hh" read, everything else (a "+" too: this is a path, not a form) as it is.
std::optional<std::string> PercentDecoded(std::string_view segment) {
    std::string decoded;
    decoded.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            decoded += segment[i];
            continue;
        }
        if (i + 2 >= segment.size()) return std::nullopt;
        const int high = HexDigit(segment[i + 1]);
        const int low = HexDigit(segment[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string_view PathPart(std::string_view target) { return target.substr(0, target.find_first_of("?#")); }

}  // namespace

std::optional<std::filesystem::path> WebFilePath(std::string_view target) {
    std::string_view path = PathPart(target);
    if (!path.starts_with('/')) return std::nullopt;
    path.remove_prefix(1);
    std::filesystem::path file;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (slash == std::string_view::npos && segment.empty()) return file / "index.html";
        const std::optional<std::string> name = PercentDecoded(segment);
        if (!name || !IsPlainName(*name)) return std::nullopt;
        file /= *name;
        if (slash == std::string_view::npos) return file;
        path.remove_prefix(slash + 1);
    }
}

std::string_view TargetQuery(std::string_view target) {
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return {};
    const std::string_view query = target.substr(mark + 1);
    return query.substr(0, query.find('#'));
}
