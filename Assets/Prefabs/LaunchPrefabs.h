#pragma once
#include <string_view>
#include <vector>

#include "Assets/AchievementSystem/Scripts/Achievement.h"

class TemplateRegistry;
class World;

// The objects a launch creates before its first scene; they live across every scene load.
inline constexpr std::string_view kAchievementRegistryTemplate = "AchievementManager";
inline constexpr std::string_view kMusicPlayerTemplate = "AudioManager";
inline constexpr std::string_view kAdsBridgeTemplate = "ADManager";
inline constexpr std::string_view kFrameRateCapTemplate = "FPSLocker";
inline constexpr std::string_view kPlayerOptionsTemplate = "PlayerOptions";

// The fourteen achievements in their fixed order, with the goals and pictures of this game.
std::vector<Achievement> AchievementTable();

void RegisterLaunchPrefabs(TemplateRegistry& templates);
// Creates the launch objects (the launch builder of the scene registry).
void BuildLaunchObjects(World& world);
