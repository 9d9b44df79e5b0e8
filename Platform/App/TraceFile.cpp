/*
 * Writes each record as one line of JSON and remembers a failed write for good.
 */
#include "Platform/App/TraceFile.h"

#include "Platform/Core/World.h"

bool TraceFile::Open(const std::filesystem::path& path) {
    file.open(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(file);
}

void TraceFile::Write(const World& world, nlohmann::json record) {
    record["t"] = world.time.unscaledTime;
    record["frame"] = world.time.frameCount;
    // Invalid UTF-8 is replaced, since dump would otherwise throw; indent -1 keeps the record on
    // one line.
    file << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // A run that crashes still leaves every line written before.
    file.flush();
    if (!file) failed = true;
}
