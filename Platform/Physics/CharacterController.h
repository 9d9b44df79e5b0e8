#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Physics/Collider.h"
#include "Platform/Physics/ControllerColliderHit.h"

struct SweepHit;

// Which sides of the controller touched something during the last Move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

// An upright capsule moved by displacements: it stops at and slides along solid colliders, never
// passing through them however long the move. Triggers and switched-off layer pairs let it pass.
class CharacterController : public Collider {
public:
    float height = 2.0f;  // end to end, caps included
    float radius = 0.5f;
    // Contacts this close count as touching: ground this far below after a move still grounds it.
    float skinWidth = 0.08f;

    // Moves at once. Every collider touched on the way gets one OnControllerColliderHit on this
    // object's components before Move returns.
    CollisionFlags Move(const Vector3& motion);
    bool isGrounded() const { return grounded; }
    CollisionFlags collisionFlags() const { return lastFlags; }

    bool IsMover() const override { return true; }
    ColliderShape ScaledShape(const Vector3& lossyScale) const override;
    ShapeSettings Settings() const override { return {{radius, height, 0.0f}, 0}; }
    bool FollowsRotation() const override { return false; }

private:
    struct MoveState;
    // Where the sweeps of a move from `from` can go.
    Bounds Reach(const ColliderShape& capsule, const Vector3& from, float length, int steps) const;
    void Touch(const SweepHit& hit, MoveState& state);
    void SlideStep(const ColliderShape& capsule, const Vector3& step, MoveState& state);
    bool GroundBelow(const ColliderShape& capsule, const Vector3& position);
    void ReportHits(const std::vector<ControllerColliderHit>& hits);

    bool grounded = false;
    CollisionFlags lastFlags = CollisionFlags::None;
};
