#pragma once
#include "Platform/Core/Core.h"

// Feeds the world shaders the strength of the curve that bends the track away from the camera.
class WorldCurver : public Component {
public:
    float curveStrength = 0.01f;
    int m_CurveStrengthID = 0;

    void OnEnable() override;
    void Update() override;
};
