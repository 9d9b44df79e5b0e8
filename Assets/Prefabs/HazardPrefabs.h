#pragma once
#include <memory>
#include <string_view>

class AnimatorController;
class TemplateRegistry;

// Obstacle templates, rooted on the track surface (y = 0) at the centre of the lane they block.
// Sizes assume lanes 3 units apart and a runner 2 units tall.
//   LowBarrier   1 tall across one lane: jump it.
//   HighBarrier  a board from 0.9 up on the overhead layer across one lane: roll under it.
//   LaneBlock    a crate stack 4.5 tall and 6 long in one lane: change lanes.
//   BigObstacle  a container across two lanes, rooted between them (x of the left lane + 1.5);
//                a scooter hit takes the whole container.
inline constexpr std::string_view kLowBarrier = "LowBarrier";
inline constexpr std::string_view kHighBarrier = "HighBarrier";
inline constexpr std::string_view kLaneBlock = "LaneBlock";
inline constexpr std::string_view kBigObstacle = "BigObstacle";
// Enemies face the oncoming runner (their local -z points back along the track) and come toward it.
//   OncomingCar  one lane, horn at 5 units
//   FigureGroup  three running figures in one lane, their run animation switched with the advance
//   EmojiRoller  a rolling face in one lane that never sounds a horn
inline constexpr std::string_view kOncomingCar = "OncomingCar";
inline constexpr std::string_view kFigureGroup = "FigureGroup";
inline constexpr std::string_view kEmojiRoller = "EmojiRoller";

// The enemy figures' state machine: idle, and running while "IsRunning".
std::shared_ptr<const AnimatorController> FigureAnimatorController();

void RegisterHazardPrefabs(TemplateRegistry& templates);
