#include "Assets/GameContent.h"

#include "Assets/Prefabs/Prefabs.h"
#include "Platform/Core/World.h"

void InstallGame(World& world) {
    RegisterPrefabs(world.templates);
}
