#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

// The file under the page's folder that a request target names, as a relative path of plain names:
// "/" and any folder ending in "/" mean its index.html, the query and fragment are dropped, "%hh"
// escapes are read. Nothing else is a file anyone may fetch: a name starting with "." (so "..",
// "." and every hidden file), an escape that hides "/", "\" or a NUL, a malformed escape, or a target
// that is not a path: nullopt. Symbolic links are the caller's to check; this never looks at the disk.
std::optional<std::filesystem::path> WebFilePath(std::string_view target);

// The target's query, without the "?" and any fragment; empty when there is none.
std::string_view TargetQuery(std::string_view target);
