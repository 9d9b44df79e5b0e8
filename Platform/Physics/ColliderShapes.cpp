/*
 * Turns each collider's own sizes and the object's scale into the shape to build, with lengths
 * made positive and kept above a minimum, so mirrored or zero scales still give a usable shape.
 */
#include <algorithm>

#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/SphereCollider.h"

namespace {
// Degenerate sizes would make Bullet divide by zero; the smallest shape is a speck.
constexpr float kMinimumExtent = 1e-4f;

float Extent(float value) { return std::max(glm::abs(value), kMinimumExtent); }
}  // namespace

ColliderShape BoxCollider::ScaledShape(const Vector3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    const Vector3 half = size * lossyScale * 0.5f;
    shape.halfExtents = {Extent(half.x), Extent(half.y), Extent(half.z)};
    return shape;
}

ColliderShape SphereCollider::ScaledShape(const Vector3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    const Vector3 scale = glm::abs(lossyScale);
    // A sphere cannot stretch, so the largest axis scale sets its radius.
    shape.radius = Extent(radius * std::max({scale.x, scale.y, scale.z}));
    return shape;
}

ColliderShape CapsuleCollider::ScaledShape(const Vector3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = std::clamp(direction, 0, 2);
    const Vector3 scale = glm::abs(lossyScale);
    // The radius follows the larger scale of the two axes across the capsule's length.
    const float across = shape.axis == 0   ? std::max(scale.y, scale.z)
                         : shape.axis == 1 ? std::max(scale.x, scale.z)
                                           : std::max(scale.x, scale.y);
    shape.radius = Extent(radius * across);
    // The caps alone need two radii: radius 0.5 and height 2 on the y axis, scaled by (3, 1, 1),
    // give radius 1.5 and height 3 instead of 2.
    shape.height = std::max(Extent(height * scale[shape.axis]), 2.0f * shape.radius);
    return shape;
}
