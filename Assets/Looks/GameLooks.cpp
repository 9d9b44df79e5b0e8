/*
 * Installs one Looks server in the given world, then has each part of the game fill its registry:
 * meshes, figures, sprites.
 */
#include "Assets/Looks/GameLooks.h"

#include "Assets/Looks/GameIcons.h"
#include "Assets/Looks/GameModels.h"
#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Looks.h"

void InstallGameLooks(World& world) {
    Looks& looks = world.InstallServer<Looks>();
    RegisterGameModels(looks.meshes);
    RegisterRunnerFigures(looks.figures);
    RegisterGameIcons(looks.sprites);
}
