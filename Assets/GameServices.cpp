/*
 * Loads the localisation terms first, then counts the launch, reaching both services through the
 * world by type.
 */
#include "Assets/GameServices.h"

#include "Platform/Core/World.h"
#include "Platform/Services/Localization.h"
#include "Platform/Services/RatingPrompt.h"

void InstallServices(World& world, const std::filesystem::path& contentDirectory) {
    world.Server<Localization>().Load(contentDirectory / "localization" / "terms.json");
    world.Server<RatingPrompt>().CountLaunch();
}
