#pragma once
#include <filesystem>

class World;

// Sets up the platform services for this game: the term table of the localisation service and the
// rating prompt's count of launches. Call once per launch, from InstallGame.
void InstallServices(World& world, const std::filesystem::path& contentDirectory);
