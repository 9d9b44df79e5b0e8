#pragma once
// A world with every platform server installed, as a launch has it, over an empty store in memory.
#include <utility>

#include "Platform/App/PlatformServers.h"
#include "Platform/Core/World.h"

struct PlatformWorld : World {
    explicit PlatformWorld(Settings settings = Settings::Defaults()) {
        InstallPlatformServers(*this, std::move(settings));
    }
};
