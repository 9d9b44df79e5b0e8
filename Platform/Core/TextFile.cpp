/*
 * Reads a file in 64 KiB pieces, checking the length limit as bytes arrive.
 */
#include "Platform/Core/TextFile.h"

#include <fstream>
#include <vector>

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string contents;
    std::vector<char> chunk(64 * 1024);
    // The last, partial piece fails the read, yet gcount above zero still gets its bytes appended.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        contents.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
        if (contents.size() > kLongestTextFile) return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    return contents;
}
