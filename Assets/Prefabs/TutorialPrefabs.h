#pragma once
#include <string_view>

class TemplateRegistry;

// The first-run scene's pieces and the run start trigger.
// Hint screens, shown over the run for five seconds by a hint trigger.
inline constexpr std::string_view kLaneHint = "LaneHint";
inline constexpr std::string_view kJumpHint = "JumpHint";
inline constexpr std::string_view kRollHint = "RollHint";
// Trigger walls across the whole track (rooted on the track's centre line at y = 0).
inline constexpr std::string_view kLaneHintTrigger = "LaneHintTrigger";
inline constexpr std::string_view kJumpHintTrigger = "JumpHintTrigger";
inline constexpr std::string_view kRollHintTrigger = "RollHintTrigger";
inline constexpr std::string_view kRunStartTrigger = "RunStartTrigger";
// Practice obstacles, shaped like the real ones (rooted like them) but harmless.
inline constexpr std::string_view kTutorialLowBarrier = "TutorialLowBarrier";
inline constexpr std::string_view kTutorialHighBarrier = "TutorialHighBarrier";
inline constexpr std::string_view kTutorialLaneBlock = "TutorialLaneBlock";
inline constexpr std::string_view kSmokePuff = "SmokePuff";

void RegisterTutorialPrefabs(TemplateRegistry& templates);
