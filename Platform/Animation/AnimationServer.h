#pragma once
#include <memory>
#include <vector>

#include "Platform/Core/World.h"

class Animator;
class AnimatorController;

// Steps every enabled Animator once a frame at the Animation phase, each by its own clock
// (scaled or unscaled time). Animators join in OnEnable and leave in OnDisable.
class AnimationServer : public WorldServer {
public:
    explicit AnimationServer(World& world) : world(world) {}

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int Count() const { return count; }

    void OnFramePhase(FramePhase phase) override;
    // One animation step with the given clocks; the frame phase calls it with the world's time.
    void Step(float scaledDelta, float unscaledDelta);

    // Writes a controller's set-up mistakes to the log the first time any animator plays it.
    void ReportControllerErrors(const std::shared_ptr<const AnimatorController>& controller);

private:
    void Compact();

    World& world;
    std::vector<Animator*> animators;  // slots of animators that left are null until compacted
    int count = 0;
    bool stepping = false;
    bool holes = false;
    std::vector<std::weak_ptr<const AnimatorController>> reportedControllers;
};
