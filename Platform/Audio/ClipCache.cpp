/*
 * Keeps clips as one file per key, each a fixed header followed by the raw floats of the samples.
 * Store writes header and samples under a temporary name, then renames the result to the name
 * FileFor gives. Load looks under that same name and compares size, header and checksum in turn,
 * and a failed check reads as a missing clip. The object holds only the folder, which Store
 * creates when needed, so calls need no particular order.
 */
#include "Platform/Audio/ClipCache.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <system_error>

#include "Platform/Audio/ClipKey.h"

namespace {

// Raise with any change to the layout below. The cache belongs to one machine, so numbers are in
// its own byte order.
constexpr std::array<char, 8> kMagic{'L', 'D', 'C', 'L', 'I', 'P', '\0', '\1'};

// Copied to and from disk byte for byte, so field order and widths are the file format. The four
// 32-bit fields fill 16 bytes, which leaves no padding before checksum.
struct Header {
    std::array<char, 8> magic = kMagic;
    uint64_t key = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t frames = 0;
    int32_t unused = 0;
    uint64_t checksum = 0;  // of the samples that follow
};
static_assert(sizeof(Header) == 40);

// Both factors are widened before the multiplication, so a long clip cannot overflow int.
size_t SampleCount(const ClipShape& shape) {
    return static_cast<size_t>(shape.frames) * static_cast<size_t>(shape.channels);
}

uint64_t Checksum(const std::vector<float>& samples) {
    return Fingerprint().AddBlock(std::as_bytes(std::span(samples))).Value();
}

// A name no other writer uses at the same moment, in this process or another.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    // The process id keeps processes apart, the atomic counter threads and successive calls within
    // one.
    static std::atomic<uint64_t> counter{0};
    return file.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path ClipCache::FileFor(uint64_t key) const {
    char name[32];
    // Sixteen hex digits padded with zeros: key 255 becomes 00000000000000ff.clip.
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(key));
    return folder / name;
}

std::optional<std::vector<float>> ClipCache::Load(uint64_t key, const ClipShape& shape) const {
    const std::filesystem::path file = FileFor(key);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error || shape.frames < 0 || shape.channels <= 0) return std::nullopt;
    // One second of stereo at 48 kHz must be 40 + 96000 * 4 = 384040 bytes. Checked before the
    // vector is allocated, so a short file costs no memory.
    if (size != sizeof(Header) + SampleCount(shape) * sizeof(float)) return std::nullopt;

    std::ifstream in(file, std::ios::binary);
    Header header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    if (!in || header.magic != kMagic || header.key != key) return std::nullopt;
    if (ClipShape{header.sampleRate, header.channels, header.frames} != shape) return std::nullopt;
    std::vector<float> samples(SampleCount(shape));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!in || Checksum(samples) != header.checksum) return std::nullopt;
    return samples;
}

bool ClipCache::Store(uint64_t key, const ClipShape& shape, const std::vector<float>& samples) const {
    if (samples.size() != SampleCount(shape)) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;

    const std::filesystem::path file = FileFor(key);
    const std::filesystem::path temporary = TemporaryBeside(file);
    Header header;
    header.key = key;
    header.sampleRate = shape.sampleRate;
    header.channels = shape.channels;
    header.frames = shape.frames;
    header.checksum = Checksum(samples);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
        // Buffered bytes may reach the disk only here, so the stream is tested after closing; a
        // full disk would otherwise go unnoticed and a cut file be renamed into place.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}
