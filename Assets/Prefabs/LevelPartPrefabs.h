#pragma once
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class TemplateRegistry;
class World;
struct LevelPartDescription;

// The fixed parts the run scenes begin with: scene 2's start, and scene 3's tutorial stretch that
// ends at the run start trigger. Both live in Assets/Content/levels/start/.
inline constexpr std::string_view kRunStartLevelPart = "LevelPart_RunStart";
inline constexpr std::string_view kTutorialLevelPart = "LevelPart_Tutorial";

// One template per level file, named "LevelPart_" and the file's stem. A file that cannot be read
// is left out with one line on stderr naming it and the problem.
void RegisterLevelPartPrefabs(TemplateRegistry& templates);

// The level parts the streamer chooses from (the files directly in the levels folder), in file
// name order, as far as they are registered.
std::vector<std::string> LevelPartNames(const TemplateRegistry& templates);

// Builds one part at the origin: its track, "EndPosition", collector, obstacles, rings, loot spawn
// points and scenery.
GameObject& BuildLevelPart(World& world, const LevelPartDescription& part);

// Whether a level file may name this theme for its track colours.
bool IsLevelTheme(std::string_view name);

// Whether a level file's scenery may name this mesh: a primitive or one of the game's models.
bool IsSceneryMesh(std::string_view name);

// How far ahead of the row where it meets the runner an oncoming enemy is placed: it starts toward
// the runner at agroRange and both close in until they meet.
float OncomingApproach(float agroRange, float enemySpeed);
