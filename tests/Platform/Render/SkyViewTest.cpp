#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Render/SkyView.h"

namespace {

const Vector3 kEye(0.0f, 3.0f, -6.0f);
const Vector3 kHighSun = glm::normalize(Vector3(0.45f, 0.8f, -0.4f));  // up and behind a camera looking ahead

// A 16:9 view with a 60 degree vertical field, looking along `forward`.
Matrix4 InverseViewProjection(const Vector3& forward) {
    const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
    const Matrix4 view = glm::lookAtLH(kEye, kEye + forward, up);
    const Matrix4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 220.0f);
    return glm::inverse(projection * view);
}

Vector3 Pitched(float degreesDown) {
    const float a = glm::radians(degreesDown);
    return {0.0f, -std::sin(a), std::cos(a)};
}

}  // namespace

TEST(SkyView, TheBandStartsJustBelowTheHorizonLine) {
    struct Case {
        float pitchDown;
        float horizon;  // screen height of the horizon, device units
    };
    // A camera pitched down by a sees the horizon tan(a) / tan(30 degrees) above the centre.
    for (const Case c : {Case{0.0f, 0.0f}, Case{10.0f, 0.3054f}, Case{-15.0f, -0.4641f}}) {
        const SkyView view = ViewOfSky(InverseViewProjection(Pitched(c.pitchDown)), kEye, kHighSun);
        EXPECT_LT(view.bandBottom, c.horizon) << c.pitchDown;
        EXPECT_GT(view.bandBottom, c.horizon - 0.05f) << c.pitchDown;
    }
}

TEST(SkyView, NoBandWhenOnlyGroundShowsAndAllOfTheScreenWhenTheHorizonIsNoLine) {
    EXPECT_EQ(ViewOfSky(InverseViewProjection(Pitched(60.0f)), kEye, kHighSun).bandBottom, 1.0f);
    EXPECT_EQ(ViewOfSky(InverseViewProjection(Vector3(0.0f, 1.0f, 0.0f)), kEye, kHighSun).bandBottom, -1.0f);
}

TEST(SkyView, ALowSunGlowsBelowTheHorizonSoTheBandIsTheWholeScreen) {
    const Vector3 lowSun = glm::normalize(Vector3(0.0f, 0.2f, 1.0f));
    EXPECT_EQ(ViewOfSky(InverseViewProjection(Pitched(10.0f)), kEye, lowSun).bandBottom, -1.0f);
}
