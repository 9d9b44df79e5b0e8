/*
 * Loads arbitrary JSON as a sound bank into a fresh world.
 */
#include "Platform/Audio/SoundBankLoader.h"
#include "fuzz/FuzzInput.h"
#include "tests/Support/PlatformWorld.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(FuzzText(data, size), nullptr, false);
    if (document.is_discarded()) return 0;
    PlatformWorld world;
    LoadSoundBank(world, document, "sounds.json");
    return 0;
}
