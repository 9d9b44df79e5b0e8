#pragma once
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

class World;

// JSON lines as things happen, stamped with the real time and frame.
class TraceFile {
public:
    bool Open(const std::filesystem::path& path);
    void Write(const World& world, nlohmann::json record);
    // A line could not be written (a full disk): the trace is not whole.
    bool Failed() const { return failed; }

private:
    std::ofstream file;
    bool failed = false;
};
