#include "Platform/Render/SkyView.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this height of the sun its glow reaches under the horizon by more than a colour step.
constexpr float kSunHighEnough = 0.7f;
// A little sky under the horizon line (device units), against rounding where the two meet.
constexpr float kBandMargin = 0.02f;

// The height of the ray through a point on the screen; it is linear across the screen.
float RayHeight(const Matrix4& inverseViewProjection, const Vector3& eye, float x, float y) {
    const Vector4 far = inverseViewProjection * Vector4(x, y, 1.0f, 1.0f);
    return far.y - eye.y * far.w;
}

float BandBottom(const Matrix4& inverseViewProjection, const Vector3& eye) {
    const auto below = [&](float x, float y) { return RayHeight(inverseViewProjection, eye, x, y) < 0.0f; };
    // Every corner below the horizon: the ray height is linear across the screen, so all of it is.
    if (below(-1.0f, -1.0f) && below(1.0f, -1.0f) && below(-1.0f, 1.0f) && below(1.0f, 1.0f)) return 1.0f;
    const float centre = RayHeight(inverseViewProjection, eye, 0.0f, 0.0f);
    const float acrossX = RayHeight(inverseViewProjection, eye, 1.0f, 0.0f) - centre;
    const float upY = RayHeight(inverseViewProjection, eye, 0.0f, 1.0f) - centre;
    // Looking straight up or down, or rolled on the side: the horizon is no line across the screen.
    if (upY <= 1e-6f * (std::abs(centre) + std::abs(acrossX) + 1.0f)) return -1.0f;
    const float lowest = std::min(-(centre + acrossX) / upY, -(centre - acrossX) / upY);
    return std::clamp(lowest - kBandMargin, -1.0f, 1.0f);
}

}  // namespace

SkyView ViewOfSky(const Matrix4& inverseViewProjection, const Vector3& eye, const Vector3& towardsSun) {
    SkyView view;
    view.bandBottom = towardsSun.y >= kSunHighEnough ? BandBottom(inverseViewProjection, eye) : -1.0f;
    return view;
}
