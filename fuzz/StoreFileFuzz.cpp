#include "fuzz/StoreRoundTrip.h"

#include <fstream>

// The bytes of a saved game, as the game might find them on disk.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FreshStorePath();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    RequireTheGamesValuesSurviveReopening(file);
    return 0;
}
