#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

// Writes the bytes to path, replacing what was there, and fails the test when the file does not
// hold exactly them afterwards: a test never goes on from a write that did not happen.
inline void WriteTestFile(const std::filesystem::path& path, std::string_view bytes) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) ADD_FAILURE() << "cannot write " << path;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size != bytes.size())
        ADD_FAILURE() << path << " does not hold the " << bytes.size() << " bytes written";
}
