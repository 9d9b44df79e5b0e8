#pragma once
#include "Platform/Core/Component.h"

// The eye the world is drawn from: its object's transform, looking along its forward axis.
// The first active camera is used.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    // The narrowest side-to-side view, degrees; on a tall screen the vertical view widens to keep
    // it (0: no such floor).
    float minHorizontalFieldOfView = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 220.0f;
};
