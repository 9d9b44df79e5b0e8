#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A fresh directory under the system's temporary directory, named after the test that makes it and
// removed with everything in it when the object goes, whatever the test's outcome.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view name = "lanedash-test") : path(Make(name)) {}
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // A path inside the directory.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

    const std::filesystem::path path;

private:
    static std::filesystem::path Make(std::string_view name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory like " + pattern);
        return pattern;
    }
};
