#pragma once
// Bullet's side of a collider; only the physics library includes this.
#include <btBulletCollisionCommon.h>

#include <array>
#include <memory>

#include "Platform/Core/Transform.h"
#include "Platform/Physics/Bounds.h"
#include "Platform/Physics/Collider.h"

// The local values of one transform on the way from a collider up to its root, as they were when
// the body was last posed. A pose depends on nothing else, so which object holds them does not matter.
struct PosedLink {
    Vector3 position{0.0f};
    Quaternion rotation = kIdentityRotation;
    Vector3 scale{1.0f};
};

// Colliders sit a few transforms deep; deeper ones are posed afresh every time.
constexpr int kPosedDepth = 6;

struct ColliderBody {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // What the Bullet object was last synced from, to skip colliders that have not moved.
    ColliderShape syncedShape;
    Vector3 syncedCenter{0.0f};
    Quaternion syncedRotation = kIdentityRotation;
    // Bullet's box around the object as synced, kept for bounds(), which game code asks often.
    Bounds syncedBounds;
    Bounds shapeBox;  // the shape's own box, about its centre, unturned: every sweep starts from it
    // The local values it was posed from: while none of them changes, neither does the pose.
    std::array<PosedLink, kPosedDepth> posedChain;
    int posedDepth = 0;  // 0: nothing to compare with
    Vector3 posedCenter{0.0f};
    ShapeSettings posedSettings;
    // The shape made from them equals itself (no NaN in it): only then do the same settings mean
    // the same shape as far as a sync can tell.
    bool posedShapeComparable = false;
    uint64_t movedInFrame = 0;
    bool listedMoving = false;  // among the world's moving colliders
};
