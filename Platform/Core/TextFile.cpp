/*
 * Copies a file's bytes into a string through its stream buffer.
 */
#include "Platform/Core/TextFile.h"

#include <fstream>
#include <sstream>

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings exactly as stored.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(contents).str();
}
