#pragma once
#include "Platform/App/TimelinePlayer.h"

class World;

// The timeline's ways into the UI event system and the advertisement service.
TimelineHooks MakeTimelineHooks();
