#pragma once
#include <memory>
#include <string_view>

class AnimatorController;
class TemplateRegistry;

// The scene's fade overlay, named "LevelFader" in every scene. It fades in when its scene starts
// (the heart fade-in after a revive) and fades out before a scene change, ending the fade-out with
// OnFadeComplete.
inline constexpr std::string_view kFaderTemplate = "LevelFader";
// The loading scene's fader: once shown it moves on to the next scene by itself.
inline constexpr std::string_view kLoadingFaderTemplate = "LoadingFader";

// States "Start", "FadeIn", "HeartFadeIn", "Idle", "FadeOut", "HeartFadeOut" (and "Shown" for the
// loading fader), driven by "FadeOut", "HeartFadeOut" and "IsRevived".
std::shared_ptr<const AnimatorController> FaderAnimatorController(bool moveOnWhenShown);

void RegisterFaderPrefabs(TemplateRegistry& templates);
