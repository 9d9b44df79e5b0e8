#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Bounds.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Layers.h"
#include "Platform/Physics/RaycastHit.h"

class btCollisionDispatcher;
class btCollisionWorld;
struct btDbvtNode;
class btDefaultCollisionConfiguration;
class btOverlappingPairCache;
class SweepBroadphase;

// The first solid collider a swept collider runs into.
struct SweepHit {
    Collider* collider = nullptr;
    Vector3 point = Vectors::zero;
    Vector3 normal = Vectors::zero;  // of the surface met, facing the swept collider
    float fraction = 0.0f;  // of the sweep travelled before touching
};

// Collision detection and queries on Bullet, with no dynamics: colliders, ray casts, sweeps for the
// character controller, trigger contacts once a frame, and the layer-pair switches, which outlive
// scene loads like the world's other servers.
class PhysicsWorld : public WorldServer {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Switched-off pairs neither block movers nor make trigger contacts. Every pair starts on.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // The nearest collider on a layer of the mask along the ray. A collider the ray starts inside
    // is not hit. A zero direction or a distance of zero or less hits nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);

    // Sweeps the mover's own shape between two centres and returns the first collider that blocks it:
    // solid, not itself, on a layer that collides with the mover's, and facing the motion.
    std::optional<SweepHit> Sweep(const Collider& mover, const Vector3& fromCenter, const Vector3& toCenter);

    // Notes what could block the mover within `region`, for the sweeps of one move: a sweep inside
    // the region puts only that to Bullet, and one that reaches none of it is not put to Bullet at
    // all. Anything that changes the world forgets it, and so does ForgetBlockers.
    void GatherBlockers(const Collider& mover, const Bounds& region);
    void ForgetBlockers();

    // Whether `other` stops `mover`: solid, not the mover or part of it, on a layer that collides
    // with the mover's, and not about to be destroyed.
    bool Blocks(const Collider& mover, const Collider& other) const;

    // Pushes the mover's shape, centred at `center`, out of the solid colliders it overlaps (those a
    // sweep would stop at) and returns the freed centre; each collider it was inside is added to
    // `touched` once, its normal the way it was pushed.
    Vector3 PushOut(const Collider& mover, const Vector3& center, std::vector<SweepHit>& touched);

    // Reads every collider's transform and size into the physics world; those that changed join the
    // moving ones. The world does it when a frame begins and before trigger contacts. In between, queries re-read only the colliders
    // that entered or were seen moving since the last frame's trigger contacts, and a controller
    // its own capsule: call this after teleporting a resting collider for queries in the same
    // frame to see it there.
    void SyncTransforms();
    // What queries do first: re-reads the colliders that entered or were seen moving lately.
    void SyncChanged();
    void SyncCollider(Collider& collider);

    // In the order they entered the world (for debug views and tests).
    const std::vector<Collider*>& Colliders() const { return colliders; }

    void OnFramePhase(FramePhase phase) override;

private:
    friend class Collider;
    // A mover overlapping a trigger, keyed by the two colliders' ids, lower first.
    struct TriggerPair {
        uint64_t lowId;
        uint64_t highId;
        Collider* mover;
        Collider* trigger;
        bool operator<(const TriggerPair& other) const {
            return lowId != other.lowId ? lowId < other.lowId : highId < other.highId;
        }
        bool SameAs(const TriggerPair& other) const { return lowId == other.lowId && highId == other.highId; }
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Writes a collider whose transforms or size may have changed; it joins the moving ones if they did.
    void Rewrite(Collider& collider);
    void MarkMoving(Collider& collider);
    // Trigger contacts close a frame: colliders that rested through it leave the moving ones.
    void EndFrame();

    // Whether a sweep of the mover over this box stays where its blockers were gathered.
    bool WithinGathered(const Collider& mover, const Bounds& swept) const;
    bool ReachesNoBlocker(const Bounds& swept) const;
    void FindTriggersOverlapping(Collider& mover, std::vector<TriggerPair>& into);
    bool Overlap(Collider& a, Collider& b);
    void UpdateTriggerContacts();

    World& world;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btOverlappingPairCache> pairCache;  // keeps nothing: no query reads broadphase pairs
    std::unique_ptr<SweepBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> collisionWorld;
    std::vector<Collider*> colliders;
    std::vector<Collider*> entered;  // since the last sync: their size may be set after OnEnable
    std::vector<Collider*> moving;  // changed or entered in this frame or the last one
    uint64_t frame = 1;  // counts trigger contact phases
    std::array<uint32_t, kLayerCount> layerCollides;  // bit b of entry a: layers a and b collide
    std::vector<TriggerPair> overlaps;  // sorted
    std::vector<Collider*> candidates;  // scratch for the broadphase
    // From GatherBlockers: boxes that a sweep must overlap for Bullet to test anything against them,
    // and the blockers' broadphase leaves in the order the broadphase lists them.
    const Collider* blockersOf = nullptr;
    Bounds blockerRegion;
    std::vector<Bounds> blockerBoxes;
    std::vector<const btDbvtNode*> blockerLeaves;
};
