/*
 * Derives centre, size and containment from two corners; points on a face count as inside, and the
 * default is a single point.
 */
#pragma once
#include "Platform/Core/Math.h"

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min = Vectors::zero;
    Vector3 max = Vectors::zero;

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    bool Contains(const Vector3& point) const {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
    }
};
