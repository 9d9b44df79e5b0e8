#pragma once
#include "Assets/Scripts/RunTuning.h"
#include "Platform/Core/Core.h"

class Camera;

// The camera's view widens as the gears raise the game's speed, so a higher gear feels faster.
class SpeedFeel : public Component {
public:
    float baseFieldOfView = RunTuning::kBaseFieldOfView;
    float extraAtTopGear = RunTuning::kExtraFieldOfViewAtTopGear;  // degrees added at the last gear's time scale
    float settleSeconds = 0.6f;

    void Start() override;
    void LateUpdate() override;

private:
    Ref<Camera> eye;
};
