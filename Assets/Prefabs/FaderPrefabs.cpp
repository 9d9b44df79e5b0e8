/*
 * Builds the full-screen fade overlay and the state machine that drives its opacity. Playback
 * begins covered in "Start", goes through one of two fade-ins to a clear "Idle", and stays there
 * until a trigger starts a fade-out. Each fade-out raises OnFadeComplete at its end, which is the
 * moment the screen is fully covered.
 */
#include "Assets/Prefabs/FaderPrefabs.h"

#include "Assets/Looks/GameIcons.h"
#include "Assets/Prefabs/UiParts.h"
#include "Assets/Scripts/LevelFader.h"
#include "Platform/Animation/Animator.h"
#include "Platform/UI/Image.h"

namespace {
constexpr int kFaderSortingOrder = 1000;  // over every screen
constexpr Color kFadeColor{0.04f, 0.04f, 0.07f, 1.0f};

// State lengths are in seconds, while the track keys below run from 0 to 1 of that length: the key
// at 0.3 in the heart fade-in falls at 0.3 * 0.75 = 0.225 seconds.
constexpr float kFadeLength = 0.5f;
constexpr float kHeartFadeLength = 0.75f;

GameObject& BuildFader(World& world) {
    GameObject& root = MakeCanvas(world, std::string(kFaderTemplate), kFaderSortingOrder);
    Image& overlay = AddImage(root, "", kFadeColor);
    overlay.raycastTarget = false;  // see-through to the pointer, faded or not
    Animator& animator = root.AddComponent<Animator>(FaderAnimatorController());
    // A fade plays at its own pace whatever the game's time scale does meanwhile.
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    root.AddComponent<LevelFader>();
    return root;
}
}  // namespace

// Makes a new controller on every call. Triggers and fade-out states share their names, and the
// strings must match those used by whoever sets them.
std::shared_ptr<const AnimatorController> FaderAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("FadeOut");
    controller->AddTrigger("HeartFadeOut");
    controller->AddBool("IsRevived", false);

    const std::string_view alpha = UiTracks::kAlpha;
    // Covered for the first frame, so the runner's start-up can ask for the heart fade-in.
    controller->AddState("Start", 0.01f).AddTrack(std::string(alpha), {{0.0f, 1.0f}});
    controller->AddState("FadeIn", kFadeLength).AddTrack(std::string(alpha), {{0.0f, 1.0f}, {1.0f, 0.0f}});
    controller->AddState("HeartFadeIn", kHeartFadeLength)
        .AddTrack(std::string(alpha), {{0.0f, 1.0f}, {0.3f, 0.85f}, {1.0f, 0.0f}});
    // Holds the overlay fully clear, looping until a trigger arrives.
    controller->AddState("Idle", 1.0f, true).AddTrack(std::string(alpha), {{0.0f, 0.0f}});
    controller->AddState("FadeOut", kFadeLength)
        .AddTrack(std::string(alpha), {{0.0f, 0.0f}, {1.0f, 1.0f}})
        .AddEvent(1.0f, "OnFadeComplete");
    controller->AddState("HeartFadeOut", kHeartFadeLength)
        .AddTrack(std::string(alpha), {{0.0f, 0.0f}, {0.6f, 0.9f}, {1.0f, 1.0f}})
        .AddEvent(1.0f, "OnFadeComplete");

    // This has no exit time, so it can be taken as soon as the bool is set. Without the bool,
    // "Start" runs out after 0.01 seconds and the plain fade-in follows.
    controller->AddTransition("Start", "HeartFadeIn").If("IsRevived");
    controller->AddTransition("Start", "FadeIn").ExitTime(1.0f);
    controller->AddTransition("HeartFadeIn", "Idle").ExitTime(1.0f);
    controller->AddTransition("FadeIn", "Idle").ExitTime(1.0f);
    // A fade-out can begin from any state, so a scene change need not wait for a fade-in to
    // finish.
    controller->AddAnyStateTransition("FadeOut").If("FadeOut");
    controller->AddAnyStateTransition("HeartFadeOut").If("HeartFadeOut");
    return controller;
}

void RegisterFaderPrefabs(TemplateRegistry& templates) { templates.Register(std::string(kFaderTemplate), BuildFader); }
