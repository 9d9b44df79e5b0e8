#pragma once
// Vector maths for the whole game: glm under the names the game code uses.
// World axes: +X right, +Y up, +Z forward (the run direction), a left-handed frame: seen from
// behind the runner, lane x = -3 is on the left and x = 3 on the right.
#define GLM_FORCE_RADIANS
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
};

namespace Vectors {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
}  // namespace Vectors

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Whether two values hold the same bits: a few loads where comparing floats is a branch per
// component. A cache keyed by bits is always right, since the same bits in give the same bits out;
// it only misses on zeros of opposite sign, which compare equal as floats.
template <class Value>
bool SameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

// Rotation from Euler angles in degrees (applied Z, then X, then Y, as a left-handed engine would).
inline Quaternion EulerDegrees(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), Vectors::up) * glm::angleAxis(glm::radians(x), Vectors::right) *
           glm::angleAxis(glm::radians(z), Vectors::forward);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (glm::abs(target - current) <= maxDelta) return target;
    return current + glm::sign(target - current) * maxDelta;
}

inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
