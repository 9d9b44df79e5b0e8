#pragma once
#include "Platform/Core/Math.h"

// One directional light, a sky/ground ambient, distance fog and the sky's colours. A scene that
// wants its own mood carries a SceneLighting component; otherwise these defaults hold.
struct Lighting {
    Vector3 lightDirection = glm::normalize(Vector3(-0.45f, -0.8f, 0.4f));  // the way the light travels
    Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
    Color skyAmbient{0.58f, 0.66f, 0.80f, 1.0f};
    Color groundAmbient{0.36f, 0.33f, 0.34f, 1.0f};
    Color fogColor{0.80f, 0.88f, 0.98f, 1.0f};  // also the sky at the horizon
    float fogStart = 18.0f;
    float fogEnd = 90.0f;
    Color skyTop{0.30f, 0.55f, 0.95f, 1.0f};
    bool clouds = true;
};
