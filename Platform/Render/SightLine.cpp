/*
 * Holds the segment from the eye to a point above the followed object and tells whether a mesh
 * stands across it. Aim has to run before the queries, and again whenever the eye or target moves.
 * With nothing followed it leaves the line inactive, and both queries answer false.
 */
#include "Platform/Render/SightLine.h"

#include <algorithm>
#include <utility>

#include "Platform/Core/World.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/FollowCamera.h"

namespace {

// Distance from a point to the segment a-b.
float DistanceToSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Clamping keeps the nearest point between the ends; when a and b coincide, t stays 0 to avoid
    // dividing by zero.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (a + t * ab));
}

// Slab test of the segment a-b against the box from -half to half on each axis.
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, float half) {
    // Starting at 0 to 1 limits the test to the segment, and an eye inside the box still counts as
    // meeting it. Going from z = -2 to 2 with half 0.5, the z slab narrows the range to 0.375 to
    // 0.625.
    float enter = 0.0f, leave = 1.0f;
    const Vector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < -half || a[axis] > half) return false;
            continue;
        }
        float t0 = (-half - a[axis]) / d[axis];
        float t1 = (half - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

void SightLine::Aim(World& world, const ViewPoint& camera) {
    active = false;
    target = nullptr;
    const FollowCamera* follow = world.FindObjectOfType<FollowCamera>();
    const GameObject* followed = follow ? follow->follow.Get() : nullptr;
    if (!followed) return;
    target = &followed->transform;
    from = camera.position;
    to = followed->transform.Position() + follow->sightHeight * Vectors::up;
    active = true;
}

bool SightLine::Crosses(const Matrix4& model, float reach) const {
    // The cheap distance test spares most distant meshes the matrix inverse below.
    if (!active || DistanceToSegment(Vector3(model[3]), from, to) > reach + 0.5f) return false;
    // In the mesh's own space a turned or stretched box becomes a plain cube, and the segment
    // stays straight.
    const Matrix4 toLocal = glm::inverse(model);
    return SegmentMeetsBox(Vector3(toLocal * Vector4(from, 1.0f)), Vector3(toLocal * Vector4(to, 1.0f)), 0.5f);
}

bool SightLine::Follows(const GameObject& object) const {
    return target && (&object.transform == target || object.transform.IsChildOf(*target));
}
