#include "Platform/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/WorldPose.h"

namespace {

// The capsule rests this far from what it touches, so the next sweep never starts inside it.
constexpr float kContactOffset = 0.01f;
// Slides within one step: one per surface met; the third surface of a corner stops it.
constexpr int kMaxSlides = 4;
// Sweeps do not tunnel, but long moves slide more faithfully in steps no longer than the radius;
// a teleport-sized move is cut into at most this many.
constexpr int kMaxSteps = 32;
// A surface whose normal points up more than this is ground; down more than this, a ceiling.
constexpr float kGroundNormalY = 0.7f;
constexpr float kNegligibleMove = 1e-6f;

// Keeps the part of the motion that runs along every surface met so far.
Vector3 ClipToPlanes(const Vector3& motion, const Vector3* planes, int count) {
    const Vector3& newest = planes[count - 1];
    const Vector3 clipped = motion - newest * glm::dot(motion, newest);
    for (int i = 0; i < count - 1; ++i) {
        if (glm::dot(clipped, planes[i]) >= -kNegligibleMove) continue;
        // Into an earlier surface as well: follow the crease between the two, if nothing else blocks it.
        const Vector3 crease = glm::cross(planes[i], newest);
        const float creaseLength = glm::length(crease);
        if (creaseLength < 1e-4f) return Vectors::zero;
        const Vector3 along = crease / creaseLength;
        const Vector3 creep = along * glm::dot(motion, along);
        for (int j = 0; j < count - 1; ++j) {
            if (j != i && glm::dot(creep, planes[j]) < -kNegligibleMove) return Vectors::zero;
        }
        return creep;
    }
    return clipped;
}

CollisionFlags SideOf(const Vector3& normal) {
    if (normal.y > kGroundNormalY) return CollisionFlags::Below;
    if (normal.y < -kGroundNormalY) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

}  // namespace

struct CharacterController::MoveState {
    Vector3 position;  // of the capsule's centre
    Vector3 direction;  // of the whole move
    float travelled = 0.0f;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerColliderHit> hits;  // one per collider, in the order touched
};

ColliderShape CharacterController::ScaledShape(const Vector3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = 1;
    const Vector3 scale = glm::abs(lossyScale);
    shape.radius = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    shape.height = std::max(height * scale.y, 2.0f * shape.radius);
    return shape;
}

Bounds CharacterController::Reach(const ColliderShape& capsule, const Vector3& from, float length, int steps) const {
    // Each slide of a step backs off a contact offset and goes on no further than the step had left;
    // then the look below. Some spare, more far out where sweeps widen their boxes for rounding: a
    // sweep that leaves the region just asks Bullet.
    const float travel =
        length + static_cast<float>(steps * kMaxSlides) * kContactOffset + std::max(skinWidth, 0.0f) + kContactOffset;
    const Vector3 spare = 0.1f + 2e-5f * glm::abs(from);
    const Vector3 extent = Vector3{capsule.radius, capsule.height * 0.5f, capsule.radius} + travel + spare;
    return {from - extent, from + extent};
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    PhysicsWorld* physics = Physics();
    if (!physics) {
        log().Error("Move called on the inactive character controller of " + gameObject().name);
        return CollisionFlags::None;
    }
    if (!IsFinite(motion)) {
        log().Error("Move called with a non-finite motion on " + gameObject().name);
        return CollisionFlags::None;
    }
    physics->SyncChanged();
    physics->SyncCollider(*this);
    const WorldPose pose = PoseOf(transform());
    const ColliderShape capsule = ScaledShape(pose.scale);
    const Vector3 start = pose.TransformPoint(center);
    const float length = glm::length(motion);

    MoveState state{start, length > kNegligibleMove ? motion / length : Vectors::zero};
    // Something may have moved into the capsule, or a layer pair been switched back on around it.
    std::vector<SweepHit> overlapped;
    state.position = physics->PushOut(*this, start, overlapped);
    for (const SweepHit& hit : overlapped) Touch(hit, state);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / capsule.radius)), 1, kMaxSteps);
    physics->GatherBlockers(*this, Reach(capsule, state.position, length, steps));
    for (int i = 0; i < steps; ++i) SlideStep(capsule, motion / static_cast<float>(steps), state);

    grounded = HasFlag(state.flags, CollisionFlags::Below) || GroundBelow(capsule, state.position);
    physics->ForgetBlockers();
    lastFlags = state.flags;
    transform().SetPosition(transform().Position() + (state.position - start));
    physics->SyncCollider(*this);
    ReportHits(state.hits);
    return lastFlags;
}

void CharacterController::SlideStep(const ColliderShape& capsule, const Vector3& step, MoveState& state) {
    PhysicsWorld& physics = *Physics();
    Vector3 remaining = step;
    Vector3 planes[kMaxSlides];
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < kNegligibleMove) return;
        const std::optional<SweepHit> hit = physics.Sweep(*this, state.position, state.position + remaining);
        if (!hit) {
            state.position += remaining;
            state.travelled += length;
            return;
        }
        const Vector3 direction = remaining / length;
        const float travel = hit->fraction * length;
        // Up to the surface, then back off along its normal: sweeps that start clear of a surface
        // get clean normals from it.
        state.position += direction * travel + hit->normal * kContactOffset;
        state.travelled += travel;
        Touch(*hit, state);
        planes[slide] = hit->normal;
        remaining = ClipToPlanes(direction * (length - travel), planes, slide + 1);
    }
}

void CharacterController::Touch(const SweepHit& hit, MoveState& state) {
    state.flags = state.flags | SideOf(hit.normal);
    const bool known = std::any_of(state.hits.begin(), state.hits.end(),
                                   [&](const ControllerColliderHit& h) { return h.collider == hit.collider; });
    if (!known) state.hits.push_back({this, hit.collider, hit.point, hit.normal, state.direction, state.travelled});
}

bool CharacterController::GroundBelow(const ColliderShape& capsule, const Vector3& position) {
    const float reach = std::max(skinWidth, 0.0f) + kContactOffset;
    const std::optional<SweepHit> hit = Physics()->Sweep(*this, position, position + Vectors::down * reach);
    return hit && hit->normal.y > kGroundNormalY;
}

void CharacterController::ReportHits(const std::vector<ControllerColliderHit>& hits) {
    if (hits.empty()) return;
    // Hooks may destroy or switch off what was hit, or this object: ask before each call.
    std::vector<Ref<Collider>> alive;
    alive.reserve(hits.size());
    for (const ControllerColliderHit& hit : hits) alive.emplace_back(hit.collider);
    const std::vector<std::shared_ptr<Component>> receivers = gameObject().Components();
    for (size_t i = 0; i < hits.size(); ++i) {
        for (const auto& receiver : receivers) {
            const Collider* collider = alive[i].Get();
            if (!collider || !collider->IsInPhysicsWorld()) break;
            if (receiver->isActiveAndEnabled()) receiver->OnControllerColliderHit(hits[i]);
        }
    }
}
