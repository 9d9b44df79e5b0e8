/*
 * Places a camera behind one object and turns it towards another, easing both each frame.
 * LateUpdate takes off the last frame's jolt, runs Follow, then adds a fresh jolt, so the shake
 * stays out of the smoothing. Follow snaps when the target's id differs from placedFor and
 * otherwise eases through Approach.
 */
#include "Platform/Render/FollowCamera.h"

#include <cmath>

#include "Platform/Core/Time.h"
#include "Platform/Core/Transform.h"

// A damping of 0.3 closes 1 - e^-3, about 95%, of the gap in 0.3 s; zero or less closes it at
// once, which also avoids a division by zero.
Vector3 FollowCamera::Approach(const Vector3& from, const Vector3& to, const Vector3& damping, float deltaTime) {
    Vector3 result = from;
    for (int axis = 0; axis < 3; ++axis) {
        // Exponential approach: frame-rate independent; most of the gap is gone after `damping` s.
        const float fraction = damping[axis] <= 0.0f ? 1.0f : 1.0f - std::exp(-3.0f * deltaTime / damping[axis]);
        result[axis] += (to[axis] - from[axis]) * fraction;
    }
    return result;
}

void FollowCamera::Snap() {
    GameObject* target = follow.Get();
    if (target) transform().SetPosition(target->transform.Position() + offset);
    if (GameObject* looked = lookAt.Get()) {
        lookPoint = looked->transform.Position() + lookOffset;
        transform().LookAt(lookPoint);
    }
    // Recording the id stops Follow from snapping again on the next frame; 0 stands for no target.
    placedFor = target ? target->InstanceId() : 0;
}

void FollowCamera::Shake(float amplitude, float seconds) {
    shakeAmplitude = amplitude;
    shakeSeconds = seconds;
    shakeElapsed = 0.0f;
}

Vector3 FollowCamera::ShakeOffset() const {
    if (shakeElapsed >= shakeSeconds || shakeSeconds <= 0.0f) return Vector3(0.0f);
    // Squared below, so at half time the jolt is down to a quarter of its amplitude.
    const float fade = 1.0f - shakeElapsed / shakeSeconds;
    const float t = shakeElapsed * 40.0f;
    return shakeAmplitude * fade * fade * Vector3(std::sin(t), std::sin(t * 1.37f + 1.0f), 0.0f);
}

void FollowCamera::LateUpdate() {
    // The follow works from the unshaken place; the jolt goes on top again at the end.
    transform().SetPosition(transform().Position() - appliedShake);
    appliedShake = Vector3(0.0f);
    Follow();
    if (shakeElapsed < shakeSeconds) {
        shakeElapsed += time().unscaledDeltaTime;
        appliedShake = ShakeOffset();
        transform().SetPosition(transform().Position() + appliedShake);
    }
}

void FollowCamera::Follow() {
    GameObject* target = follow.Get();
    if (target && target->InstanceId() != placedFor) {
        Snap();
        return;
    }
    const float dt = time().deltaTime;
    if (target) {
        transform().SetPosition(Approach(transform().Position(), target->transform.Position() + offset, damping, dt));
    }
    if (GameObject* looked = lookAt.Get()) {
        lookPoint = Approach(lookPoint, looked->transform.Position() + lookOffset, lookDamping, dt);
        transform().LookAt(lookPoint);
    }
}
