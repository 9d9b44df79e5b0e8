/*
 * Keeps a list of Animator pointers and steps them in slot order. Each animator stores its own
 * index in serverSlot, so leaving needs no search: its slot becomes null and Compact closes the
 * gaps later. Compact does nothing while a step runs, because an event may disable animators while
 * the loop is still walking the list by index.
 */
#include "Platform/Animation/AnimationServer.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"

void AnimationServer::Register(Animator& animator) {
    if (animator.serverSlot >= 0) return;
    animator.serverSlot = static_cast<int>(animators.size());
    animators.push_back(&animator);
    ++count;
}

void AnimationServer::Unregister(Animator& animator) {
    if (animator.serverSlot < 0) return;
    animators[static_cast<size_t>(animator.serverSlot)] = nullptr;
    animator.serverSlot = -1;
    holes = true;
    --count;
}

void AnimationServer::Compact() {
    if (!holes || stepping) return;
    std::erase(animators, nullptr);
    // Erasing shifts the later animators down, so each slot is written again: in A, null, C, the
    // slot of C goes from 2 to 1.
    for (size_t i = 0; i < animators.size(); ++i) animators[i]->serverSlot = static_cast<int>(i);
    holes = false;
}

void AnimationServer::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Animation) Step(world.time.deltaTime, world.time.unscaledDeltaTime);
}

void AnimationServer::Step(float scaledDelta, float unscaledDelta) {
    Compact();
    stepping = true;
    // Animators enabled by an event during the step wait for the next one.
    const size_t stepped = animators.size();
    for (size_t i = 0; i < stepped; ++i) {
        Animator* animator = animators[i];
        if (!animator) continue;
        animator->Step(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
    }
    stepping = false;
    Compact();
}

void AnimationServer::ReportControllerErrors(const std::shared_ptr<const AnimatorController>& controller) {
    for (const auto& seen : reportedControllers) {
        if (seen.lock() == controller) return;
    }
    // The references are weak and keep no controller alive; expired ones are dropped before the
    // list grows.
    std::erase_if(reportedControllers, [](const auto& seen) { return seen.expired(); });
    reportedControllers.push_back(controller);
    for (const std::string& error : controller->Errors()) world.log.Error("Animator controller: " + error);
}
