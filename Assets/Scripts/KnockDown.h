#pragma once
#include "Platform/Core/Core.h"

// The crash itself, on the death effect: a copy of the runner's figure falls over backwards where
// the runner stood, the follow camera jolts and the obstacle it ran into rocks. It runs on its own
// clock, so the game's timings after a death stay as they were.
class KnockDown : public Component {
public:
    Ref<GameObject> figure;  // a child that takes the runner's look
    Vector3 figureOffset{0.0f, -1.0f, 1.0f};  // from the effect back to the runner's feet
    float fallSeconds = 0.4f;
    float slideBack = 0.3f;
    float shakeAmplitude = 0.35f;
    float shakeSeconds = 0.45f;

    void Awake() override;
    void Update() override;

private:
    void TakeTheRunnersLook(GameObject& body) const;
    void JoltTheCamera() const;
    void RockWhatWasHit() const;
    float elapsed = 0.0f;
};
