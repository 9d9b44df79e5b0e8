/*
 * Loads arbitrary text as a term table and, if accepted, translates one term.
 */
#include "Platform/Services/Localization.h"
#include "fuzz/FuzzInput.h"
#include "tests/Support/PlatformWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlatformWorld world;
    Localization localization(world);
    if (localization.LoadFromText(FuzzText(data, size), "terms.json")) {
        localization.Translate("UI.Inventory.HeartName");
    }
    // Keeps the shared world's log from growing.
    world.log.Clear();
    return 0;
}
