#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// What a cached clip must match besides its key.
struct ClipShape {
    int sampleRate = 0;
    int channels = 0;
    int frames = 0;

    bool operator==(const ClipShape&) const = default;
};

// Synthesised clips kept on disk between launches, one file per key (see ClipKey.h), so a clip is
// synthesised once per machine rather than once per launch. A file that is short, damaged, of
// another shape or made for another key reads as missing and is written again; writes go to a
// temporary file renamed into place, so a reader never sees half a clip. Safe to use from several
// threads at once. Nothing here is reported: a cache that cannot be read or written only costs time.
class ClipCache {
public:
    explicit ClipCache(std::filesystem::path folder);

    // The interleaved samples stored under key, or nothing.
    std::optional<std::vector<float>> Load(uint64_t key, const ClipShape& shape) const;
    // Keeps samples (shape.frames * shape.channels of them) under key; false when it could not.
    bool Store(uint64_t key, const ClipShape& shape, const std::vector<float>& samples) const;

    std::filesystem::path FileFor(uint64_t key) const;
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path folder;
};
