/*
 * Picks the clock an Animator runs on: true selects Normal, which follows the time scale, and
 * false selects UnscaledTime, which ignores it; without an Animator the call does nothing.
 */
#include "Assets/Scripts/AnimatorModeController.h"

#include "Platform/Animation/Animator.h"

void AnimatorModeController::Awake() { anim = GetComponent<Animator>(); }

void AnimatorModeController::ControleAnimMode(bool isGamePaused) {
    if (Animator* animator = anim.Get()) {
        animator->updateMode = isGamePaused ? AnimatorUpdateMode::Normal : AnimatorUpdateMode::UnscaledTime;
    }
}

const OperationTable* AnimatorModeController::GetOperations() const {
    static const Operations<AnimatorModeController> operations{
        {"ControleAnimMode", &AnimatorModeController::ControleAnimMode},
    };
    return &operations;
}
