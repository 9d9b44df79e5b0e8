/*
 * Turns a request target into a relative path without touching the disk. WebFilePath cuts off the
 * query and fragment, then decodes and checks one segment at a time; splitting comes before
 * decoding, so an escaped slash ends up inside a name, where IsPlainName refuses it.
 */
#include "Server/Leaderboard/WebPath.h"

#include "Platform/Core/UrlEscape.h"

#include <string>

namespace {

// "%hh" read; a "+" is itself here (a path, not a form), so it is escaped before the form reader sees it.
std::optional<std::string> PercentDecoded(std::string_view segment) {
    std::string plusKept;
    plusKept.reserve(segment.size());
    for (const char character : segment) plusKept += character == '+' ? std::string_view("%2b") : std::string_view(&character, 1);
    return UnescapeURL(plusKept);
}

bool IsPlainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set; without it the literal would end there.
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
        // "/docs/" leaves an empty last segment and gives docs/index.html. An empty segment
        // elsewhere, as in "/a//b", is refused below.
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
