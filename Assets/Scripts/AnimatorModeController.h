#pragma once
#include "Platform/Core/Core.h"

class Animator;

// Marks an animated object whose animation the pause switches between scaled time (frozen with
// the game) and unscaled time (normal speed whatever the gear).
class AnimatorModeController : public Component {
public:
    Ref<Animator> anim;

    void Awake() override;
    void ControleAnimMode(bool isGamePaused);

    const OperationTable* GetOperations() const override;
};
