#pragma once
#include "Platform/App/LaunchOptions.h"
#include "Platform/App/TimelinePlayer.h"

class World;

// The timeline's ways into the UI event system and the advertisement service.
TimelineHooks MakeTimelineHooks();
// Screen size, safe area and the other platform settings the command line gives.
void ConfigurePlatform(World& world, const LaunchOptions& options);
