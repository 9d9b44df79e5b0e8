#pragma once
#include "Platform/Core/Core.h"

class Camera;

// The camera's view widens as the gears raise the game's speed, so a higher gear feels faster.
class SpeedFeel : public Component {
public:
    float baseFieldOfView = 60.0f;
    float extraAtTopGear = 14.0f;  // degrees added at the last gear's time scale
    float settleSeconds = 0.6f;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Camera> eye;
};
