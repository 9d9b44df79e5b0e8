#include "Assets/Scripts/HitWobble.h"

#include <cmath>

void HitWobble::Awake() { rest = transform().localRotation; }

void HitWobble::Update() {
    if (elapsed >= seconds) return;
    elapsed = std::min(seconds, elapsed + time().unscaledDeltaTime);
    // A damped rock away from the runner: top first, back past upright, then still.
    const float u = elapsed / seconds;
    const float angle = degrees * (1.0f - u) * std::sin(u * 3.0f * 3.14159265f);
    transform().localRotation = rest * EulerDegrees(angle, 0.0f, 0.0f);
}
