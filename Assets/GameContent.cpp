#include "Assets/GameContent.h"

#include <cstdlib>
#include <filesystem>

#include "Assets/GameServices.h"
#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Assets/Prefabs/Prefabs.h"
#include "Assets/Scenes/GameScenes.h"
#include "Platform/Audio/SoundBankLoader.h"
#include "Platform/Core/World.h"

namespace {
// $LANEDASH_CONTENT_DIR, else the build's content directory.
std::filesystem::path ContentDirectory() {
    const char* overridden = std::getenv("LANEDASH_CONTENT_DIR");
    return overridden && *overridden ? std::filesystem::path(overridden) : std::filesystem::path(LANEDASH_CONTENT_DIR);
}
}  // namespace

void InstallGame(World& world) {
    // Sounds first: templates take their clips from the bank when they are built.
    LoadSoundBank(world, ContentDirectory() / "sounds" / "sounds.json");
    InstallServices(world, ContentDirectory());
    RegisterPrefabs(world.templates);
    RegisterScenes(world.scenes);
    world.scenes.SetLaunchBuilder(BuildLaunchObjects);
}
