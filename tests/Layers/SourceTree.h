#pragma once
// The repository's C and C++ files and the #include lines between them.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Include {
    int line;
    std::string header;  // relative to the repository root
};

class SourceTree {
public:
    explicit SourceTree(std::filesystem::path root) : root(std::move(root)) {}

    // The repository's files that a file includes, found as the compiler finds them: beside the
    // including file, then from the root. Headers of the system and of libraries are left out.
    const std::vector<Include>& IncludesOf(const std::string& file);

    // The C and C++ files directly in a folder, relative to the root.
    std::vector<std::string> FilesIn(const std::string& folder) const;

private:
    std::vector<Include> Read(const std::string& file) const;
    std::string Resolve(const std::string& file, const std::string& name, bool quoted) const;

    const std::filesystem::path root;
    std::map<std::string, std::vector<Include>> includes;
};
