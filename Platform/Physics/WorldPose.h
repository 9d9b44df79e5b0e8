#pragma once
#include <cmath>

#include "Platform/Core/Math.h"
#include "Platform/Core/Transform.h"

// Where a transform is in the world, composed from the local values up its parents. Cheaper than
// the full matrices, which matters when every collider is read before each query.
struct WorldPose {
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;
    Vector3 scale{1.0f};

    Vector3 TransformPoint(const Vector3& local) const { return position + rotation * (scale * local); }
};

inline WorldPose PoseOf(const Transform& transform) {
    const WorldPose local{transform.localPosition, transform.localRotation, transform.localScale};
    const Transform* parent = transform.Parent();
    if (!parent) return local;
    const WorldPose above = PoseOf(*parent);
    return {above.TransformPoint(local.position), above.rotation * local.rotation, above.scale * local.scale};
}

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
