#include "Assets/Prefabs/LevelPartFile.h"
#include "fuzz/FuzzInput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto part = ParseLevelPart(FuzzText(data, size), "LevelPart_Fuzz", error);
    FUZZ_REQUIRE(part.has_value() == error.empty());
    if (!part) return 0;
    // What the builder would make of it stays within a frame's work and on the track.
    FUZZ_REQUIRE(part->length >= 1.0f && part->length <= 1000.0f);
    FUZZ_REQUIRE(part->endPosition.z >= 1.0f && std::isfinite(part->endPosition.x) &&
                 std::isfinite(part->endPosition.y));
    int rings = 0;
    for (const auto& group : part->rings) rings += group.count;
    FUZZ_REQUIRE(rings <= 500 * 50);
    return 0;
}
