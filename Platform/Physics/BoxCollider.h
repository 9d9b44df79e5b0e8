/*
 * Describes a box by its full edge lengths, which ScaledShape turns into half extents.
 */
#pragma once
#include "Platform/Physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 size = Vectors::one;

    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    ShapeSettings Settings() const override { return {size, 0}; }
};
