#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"

// Moves its object behind a follow target and turns it towards a look-at target, smoothing each
// axis. Put it on the object with the Camera. Offsets are in world axes, since the run always heads
// along +z. Runs after every other LateUpdate, once the targets have moved.
class FollowCamera : public Component {
public:
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vector3 offset{0.0f, 3.6f, -6.2f};  // camera position relative to the follow target
    Vector3 lookOffset{0.0f, 1.1f, 5.0f};  // point looked at, relative to the look-at target
    Vector3 damping{0.18f, 0.3f, 0.0f};  // seconds per axis to close most of the gap; 0 = rigid
    Vector3 lookDamping{0.12f, 0.25f, 0.0f};
    float sightHeight = 1.0f;  // the point above the follow target that must stay in sight

    int ExecutionOrder() const override { return 10000; }
    void LateUpdate() override;
    // Jumps straight to the targets (on the first frame, and after a target is swapped).
    void Snap();
    // A short jolt that dies away over `seconds`, on top of wherever the camera is (a hit).
    void Shake(float amplitude, float seconds);

private:
    static Vector3 Approach(const Vector3& from, const Vector3& to, const Vector3& damping, float deltaTime);

    void Follow();
    Vector3 ShakeOffset() const;

    uint64_t placedFor = 0;
    float shakeAmplitude = 0.0f;
    float shakeSeconds = 0.0f;
    float shakeElapsed = 0.0f;
    Vector3 appliedShake{0.0f};  // instance id of the follow target the camera last snapped to
    Vector3 lookPoint{0.0f};
};
