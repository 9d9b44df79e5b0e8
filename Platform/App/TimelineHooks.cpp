#include "Platform/App/TimelineHooks.h"

#include "Platform/Core/World.h"

TimelineHooks MakeTimelineHooks() {
    // Filled in as the UI event system and the ad service land.
    return TimelineHooks{};
}

void ConfigurePlatform(World& world, const LaunchOptions& options) {}
