#pragma once

#include "Platform/Core/Math.h"

// What the sky needs to know about the view, worked out once a frame on the CPU so the sky is
// shaded only where it differs from the haze colour the frame is cleared to.
struct SkyView {
    // The band of the screen the sky is drawn over, from this height (normalised device
    // coordinates) to the top. Below the horizon the sky is the haze colour, unless a low sun
    // glows there; then the band is the whole screen. 1 when no sky shows at all.
    float bandBottom = -1.0f;
};

// `inverseViewProjection` maps the screen back into the world; `towardsSun` is a unit vector.
// Works for any view; a camera that rolls or looks straight up gets the whole screen.
SkyView ViewOfSky(const Matrix4& inverseViewProjection, const Vector3& eye, const Vector3& towardsSun);
