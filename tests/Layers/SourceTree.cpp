/*
 * Finds the repository's own headers that a source file includes and lists the code files of a
 * folder. IncludesOf answers from a cache; on a miss Read scans the file line by line and passes
 * each included name to Resolve, which keeps it when it names a file under the root. Paths go in
 * and come out relative to the root with forward slashes, so they can be compared as plain
 * strings.
 */
#include "tests/Layers/SourceTree.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

bool IsCode(const fs::path& path) {
    static const std::array<std::string, 8> kExtensions = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx"};
    return std::find(kExtensions.begin(), kExtensions.end(), path.extension().string()) != kExtensions.end();
}

}  // namespace

const std::vector<Include>& SourceTree::IncludesOf(const std::string& file) {
    // A file is read once and later edits go unnoticed. The returned reference stays valid as the
    // cache grows, because inserting into a std::map moves no element.
    const auto known = includes.find(file);
    if (known != includes.end()) return known->second;
    return includes.emplace(file, Read(file)).first->second;
}

std::vector<Include> SourceTree::Read(const std::string& file) const {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    // A file that cannot be opened yields no lines, so it counts as having no includes.
    std::ifstream in(root / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (!std::regex_search(text, match, kInclude)) continue;
        const std::string header = Resolve(file, match[2].str(), match[1].str() == "\"");
        if (!header.empty()) found.push_back({line, header});
    }
    return found;
}

std::string SourceTree::Resolve(const std::string& file, const std::string& name, bool quoted) const {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back(fs::path(file).parent_path() / name);
    candidates.push_back(name);
    for (const fs::path& candidate : candidates) {
        // Normalizing turns tests/Layers/../Support/A.h into tests/Support/A.h; a path that still
        // starts with ".." has left the root.
        const fs::path relative = candidate.lexically_normal();
        std::error_code error;
        if (!relative.empty() && *relative.begin() != ".." && fs::is_regular_file(root / relative, error))
            return relative.generic_string();
    }
    return {};
}

std::vector<std::string> SourceTree::FilesIn(const std::string& folder) const {
    std::vector<std::string> files;
    // With the error code, a missing folder gives an empty list instead of an exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, error)) {
        if (entry.is_regular_file() && IsCode(entry.path()))
            files.push_back((fs::path(folder) / entry.path().filename()).generic_string());
    }
    // Directory order is unspecified, so sorting keeps results repeatable.
    std::sort(files.begin(), files.end());
    return files;
}
