#pragma once
#include "Platform/Core/Core.h"

// What the runner crashed into rocks back and settles, so the hit has somewhere to go.
class HitWobble : public Component {
public:
    float seconds = 0.6f;
    float degrees = 14.0f;

    void Awake() override;
    void Update() override;

private:
    Quaternion rest = kIdentityRotation;
    float elapsed = 0.0f;
};
