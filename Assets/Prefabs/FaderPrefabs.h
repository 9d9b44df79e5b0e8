#pragma once
#include <memory>
#include <string_view>

class AnimatorController;
class TemplateRegistry;

// The scene's fade overlay, named "LevelFader" in every scene. It fades in when its scene starts
// (the heart fade-in after a revive) and fades out before a scene change, ending the fade-out with
// OnFadeComplete.
inline constexpr std::string_view kFaderTemplate = "LevelFader";

// States "Start", "FadeIn", "HeartFadeIn", "Idle", "FadeOut", "HeartFadeOut", driven by "FadeOut",
// "HeartFadeOut" and "IsRevived".
std::shared_ptr<const AnimatorController> FaderAnimatorController();

void RegisterFaderPrefabs(TemplateRegistry& templates);
