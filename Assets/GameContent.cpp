#include "Assets/GameContent.h"

#include "Assets/ContentDirectory.h"
#include "Assets/GameServices.h"
#include "Assets/Looks/GameLooks.h"
#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Assets/Prefabs/Prefabs.h"
#include "Assets/Scenes/GameScenes.h"
#include "Platform/Audio/SoundBankLoader.h"
#include "Platform/Core/World.h"

void InstallGame(World& world) {
    // Sounds first: templates take their clips from the bank when they are built.
    LoadSoundBank(world, ContentDirectory() / "sounds" / "sounds.json");
    InstallServices(world, ContentDirectory());
    InstallGameLooks(world);
    RegisterPrefabs(world.templates);
    RegisterScenes(world.scenes);
    world.scenes.SetLaunchBuilder(BuildLaunchObjects);
}
