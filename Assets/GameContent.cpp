#include "Assets/GameContent.h"

#include "Assets/ContentDirectory.h"
#include "Assets/GameServices.h"
#include "Assets/Looks/GameLooks.h"
#include "Assets/Prefabs/LaunchPrefabs.h"
#include "Assets/Prefabs/Prefabs.h"
#include "Assets/Scenes/GameScenes.h"
#include "Platform/Audio/AudioServer.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Audio/SoundBankLoader.h"
#include "Platform/Core/World.h"

void InstallGame(World& world) {
    // Sounds first: templates take their clips from the bank when they are built.
    LoadSoundBank(world, ContentDirectory() / "sounds" / "sounds.json");
    // For a sound card the clips are made ahead of need, the menu's music first; the headless
    // outputs (a recording too) make only what they play, when they play it.
    if (!world.Server<AudioServer>().Recorder()) world.Server<SoundBank>().PrepareAheadInBackground({"MenuMusic"});
    InstallServices(world, ContentDirectory());
    InstallGameLooks(world);
    RegisterPrefabs(world.templates);
    RegisterScenes(world.scenes);
    world.scenes.SetLaunchBuilder(BuildLaunchObjects);
}
