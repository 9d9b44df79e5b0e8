#include "Platform/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Physics/ColliderBody.h"
#include "Platform/Physics/SweepBroadphase.h"
#include "Platform/Physics/WorldPose.h"

namespace {

// Bullet loses precision on rays of astronomical length; nothing in a level is this far away.
constexpr float kLongestRay = 100000.0f;
// Bullet's default is 0.04; the shapes that sweep against boxes bring margins of their own.
constexpr float kBoxMargin = 0.005f;
// Cosine of the steepest approach to a surface that still counts as moving along it.
constexpr float kSkimming = 1e-3f;
// Overlaps shallower than this are contact noise, not something to push out of.
constexpr float kPenetrationSlop = 1e-4f;
// Push-out rounds: each frees the mover from what it overlaps; a wedge may take a few.
constexpr int kPushOutRounds = 4;
// The contact algorithms' pools start small: a frame tests a handful of pairs at a time.
constexpr int kAlgorithmPoolSize = 64;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 ToVector(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Collider& ColliderOf(const btCollisionObject* object) { return *static_cast<Collider*>(object->getUserPointer()); }
Collider& ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

int LayerOf(const Collider& collider) { return std::clamp(collider.gameObject().layer, 0, kLayerCount - 1); }
bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// Destroy takes effect at the end of the frame, but what is about to go should no longer be met.
bool IsGoing(const Collider& collider) {
    if (collider.IsDestroyPending()) return true;
    for (const Transform* t = &collider.gameObject().transform; t; t = t->Parent()) {
        if (t->gameObject.IsDestroyPending()) return true;
    }
    return false;
}

// Colliders on a mover's object or below it move with it and are part of it.
bool PartOf(const Collider& collider, const Collider& mover) {
    return collider.gameObject().transform.IsChildOf(mover.gameObject().transform);
}

std::unique_ptr<btBoxShape> MakeBox(const Vector3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    // The margin lies inside the box and rounds its edges, leaving a groove where two boxes meet
    // end to end (ground pieces of level parts); keep it thin. A thin box needs a thinner one.
    const float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
    return box;
}

// Owns the tiles of a long box.
class TiledBoxShape : public btCompoundShape {
public:
    std::vector<std::unique_ptr<btBoxShape>> tiles;
};

// Sweeps against a box hundreds of units long lose precision and miss, so a long box is made of
// tiles no longer than this.
constexpr float kLongestTile = 64.0f;

std::unique_ptr<btCollisionShape> MakeTiledBox(const Vector3& halfExtents) {
    const glm::ivec3 counts = glm::ivec3(glm::ceil(halfExtents * 2.0f / kLongestTile));
    const Vector3 tileHalf = halfExtents / Vector3(counts);
    auto compound = std::make_unique<TiledBoxShape>();
    for (int x = 0; x < counts.x; ++x) {
        for (int y = 0; y < counts.y; ++y) {
            for (int z = 0; z < counts.z; ++z) {
                const Vector3 offset = -halfExtents + tileHalf * (2.0f * Vector3(x, y, z) + 1.0f);
                compound->tiles.push_back(MakeBox(tileHalf));
                btTransform place;
                place.setIdentity();
                place.setOrigin(ToBullet(offset));
                compound->addChildShape(place, compound->tiles.back().get());
            }
        }
    }
    return compound;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule: {
            const float between = shape.height - 2.0f * shape.radius;
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, between);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, between);
            return std::make_unique<btCapsuleShape>(shape.radius, between);
        }
        case ColliderShape::Kind::Box: break;
    }
    const float longest = std::max({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z}) * 2.0f;
    if (longest > kLongestTile) return MakeTiledBox(shape.halfExtents);
    return MakeBox(shape.halfExtents);
}

Bounds BoxOf(const btCollisionShape& shape, const btTransform& pose) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(pose, min, max);
    return {ToVector(min), ToVector(max)};
}

// Notes the local values up the collider's parents that its pose is made from.
void RecordChain(const Collider& collider, ColliderBody& body) {
    int depth = 0;
    for (const Transform* t = &collider.gameObject().transform; t; t = t->Parent(), ++depth) {
        if (depth == kPosedDepth) {
            body.posedDepth = 0;
            return;
        }
        body.posedChain[depth] = {t->localPosition, t->localRotation, t->localScale};
    }
    body.posedDepth = depth;
    body.posedCenter = collider.center;
}

// Whether the collider's transforms, centre and size are all as they were when it was last posed,
// which is far cheaper to find out than composing its pose again. Compared bit for bit: a zero that
// changed sign just poses it again.
bool PosedAsBefore(const Collider& collider, const ColliderBody& body) {
    if (body.posedDepth == 0 || !SameBits(collider.center, body.posedCenter)) return false;
    int depth = 0;
    for (const Transform* t = &collider.gameObject().transform; t; t = t->Parent(), ++depth) {
        if (depth == body.posedDepth) return false;
        const PosedLink& link = body.posedChain[depth];
        if (!SameBits(t->localPosition, link.position) || !SameBits(t->localRotation, link.rotation) ||
            !SameBits(t->localScale, link.scale)) {
            return false;
        }
    }
    // The same settings at the same scale make the same shape, which WriteBody left synced.
    return depth == body.posedDepth && body.posedShapeComparable && SameBits(collider.Settings(), body.posedSettings);
}

// Brings the Bullet object up to the collider's transform and size; says whether anything changed.
// Callers that sync often ask PosedAsBefore first, so the check stays small.
bool WriteBody(Collider& collider, ColliderBody& body) {
    const WorldPose pose = PoseOf(collider.gameObject().transform);
    RecordChain(collider, body);
    const ColliderShape shape = collider.ScaledShape(pose.scale);
    body.posedSettings = collider.Settings();
    body.posedShapeComparable = shape == shape;
    const Vector3 center = pose.TransformPoint(collider.center);
    const Quaternion rotation = collider.FollowsRotation() ? pose.rotation : kIdentityRotation;
    const bool reshaped = !body.shape || !(shape == body.syncedShape);
    if (!reshaped && center == body.syncedCenter && rotation == body.syncedRotation) return false;
    if (reshaped) {
        body.shape = MakeShape(shape);
        body.object.setCollisionShape(body.shape.get());
        body.shapeBox = BoxOf(*body.shape, btTransform::getIdentity());
        body.syncedShape = shape;
    }
    body.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(center)));
    body.syncedBounds = BoxOf(*body.shape, body.object.getWorldTransform());
    body.syncedCenter = center;
    body.syncedRotation = rotation;
    return true;
}

// GJK stops a little short on face contacts (a capsule along a face touches it on a whole segment),
// leaving the normal tilted by a degree or so; sliding along it would drift into the face. A box's
// normal that close to one of its faces is that face's.
Vector3 CleanNormal(const ColliderBody& body, const Vector3& normal) {
    constexpr float kFaceCosine = 0.998f;
    if (body.syncedShape.kind != ColliderShape::Kind::Box) return normal;
    for (const Vector3& axis : {Vectors::right, Vectors::up, Vectors::forward}) {
        const Vector3 face = body.syncedRotation * axis;
        const float alignment = glm::dot(normal, face);
        if (glm::abs(alignment) > kFaceCosine) return alignment > 0.0f ? face : -face;
    }
    return normal;
}

bool BoxesOverlap(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

bool Inside(const Bounds& inner, const Bounds& outer) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
}

// The boxes a sweep has to overlap for Bullet to test the body at all. Bullet tests a compound's
// pieces by their own boxes (a sweep along the top of a ground tile reaches none), so an unturned
// compound gives its pieces' boxes; anything else gives the box it has in the broadphase.
void AddReachBoxes(const btCollisionObject& object, std::vector<Bounds>& into) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& place = object.getWorldTransform();
    if (shape->isCompound() && place.getBasis() == btMatrix3x3::getIdentity()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            btVector3 min;
            btVector3 max;
            compound->getChildShape(i)->getAabb(place * compound->getChildTransform(i), min, max);
            into.push_back({ToVector(min), ToVector(max)});
        }
        return;
    }
    const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())->leaf->volume;
    into.push_back({ToVector(volume.Mins()), ToVector(volume.Maxs())});
}

// The box a shape of unturned pose covers on its way between two centres, a little wider than
// Bullet's own so that rounding never makes it narrower.
Bounds SweptBox(const Bounds& shapeBox, const btVector3& from, const btVector3& to) {
    Bounds swept{glm::min(ToVector(from), ToVector(to)) + shapeBox.min,
                 glm::max(ToVector(from), ToVector(to)) + shapeBox.max};
    const Vector3 slack = 1e-4f + 1e-5f * glm::max(glm::abs(swept.min), glm::abs(swept.max));
    swept.min -= slack;
    swept.max += slack;
    return swept;
}

struct BroadphaseCollector : btBroadphaseAabbCallback {
    explicit BroadphaseCollector(std::vector<Collider*>& found) : found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(&ColliderOf(proxy));
        return true;
    }
    std::vector<Collider*>& found;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0.0f) touching = true;
        return 0.0f;
    }
    bool touching = false;
};

void NotifyTriggerEnter(GameObject& object, Collider& other) {
    // A hook may add components or deactivate the object: walk a copy, asking each time.
    const std::vector<std::shared_ptr<Component>> receivers = object.Components();
    for (const auto& receiver : receivers) {
        if (receiver->isActiveAndEnabled()) receiver->OnTriggerEnter(other);
    }
}

}  // namespace

// --- Queries' filters ----------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int layerMask, QueryTriggers triggers)
        : ClosestRayResultCallback(from, to), layerMask(layerMask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider& collider = ColliderOf(proxy);
        if (collider.isTrigger && triggers == QueryTriggers::Ignore) return false;
        return MaskHasLayer(layerMask, LayerOf(collider)) && !IsGoing(collider);
    }

    int layerMask;
    QueryTriggers triggers;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsWorld& physics, const Collider& mover, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), physics(physics), mover(mover), motion(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return physics.Blocks(mover, ColliderOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the motion runs along or leaves does not block it. Contact normals carry some
        // noise, so skimming along the ground is not running into it.
        if (normal.dot(motion) >= -kSkimming * motion.length()) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsWorld& physics;
    const Collider& mover;
    btVector3 motion;
};

// Gathers how far and which way to push a mover out of what it overlaps: the deepest point of each
// collider, the pushes added up.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsWorld& physics, const Collider& mover, const btCollisionObject& probe)
        : physics(physics), mover(mover), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return physics.Blocks(mover, ColliderOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= kPenetrationSlop) return 0.0f;
        // The normal on B points towards A.
        const bool moverIsA = a->getCollisionObject() == &probe;
        const btCollisionObject* other = moverIsA ? b->getCollisionObject() : a->getCollisionObject();
        const Vector3 away = ToVector(point.m_normalWorldOnB) * (moverIsA ? 1.0f : -1.0f);
        const Vector3 where = ToVector(moverIsA ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        for (Deepest& known : deepest) {
            if (known.collider != &ColliderOf(other)) continue;
            if (depth > known.depth) known = {known.collider, away, where, depth};
            return 0.0f;
        }
        deepest.push_back({&ColliderOf(other), away, where, depth});
        return 0.0f;
    }

    struct Deepest {
        Collider* collider;
        Vector3 away;
        Vector3 point;
        float depth;
    };
    const PhysicsWorld& physics;
    const Collider& mover;
    const btCollisionObject& probe;
    std::vector<Deepest> deepest;
};

}  // namespace

// --- The world -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world(world) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kAlgorithmPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    pairCache = std::make_unique<btNullPairCache>();
    broadphase = std::make_unique<SweepBroadphase>(pairCache.get());
    collisionWorld = std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), configuration.get());
    layerCollides.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : colliders) {
        collisionWorld->removeCollisionObject(&collider->body->object);
        collider->body.reset();
        collider->physics = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.physics) return;
    ForgetBlockers();
    collider.body = std::make_unique<ColliderBody>();
    ColliderBody& body = *collider.body;
    body.object.setUserPointer(&collider);
    // Moved by their transforms, never simulated.
    body.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    WriteBody(collider, body);
    // No filter bits: the broadphase keeps no pairs of its own; every query filters for itself.
    collisionWorld->addCollisionObject(&body.object, 0, 0);
    collider.physics = this;
    colliders.push_back(&collider);
    entered.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.physics != this) return;
    ForgetBlockers();
    collisionWorld->removeCollisionObject(&collider.body->object);
    collider.body.reset();
    collider.physics = nullptr;
    std::erase(colliders, &collider);
    std::erase(entered, &collider);
    std::erase(moving, &collider);
    std::erase_if(overlaps,
                  [&](const TriggerPair& pair) { return pair.mover == &collider || pair.trigger == &collider; });
}

void PhysicsWorld::SyncTransforms() {
    entered.clear();
    for (Collider* collider : colliders) SyncCollider(*collider);
}

void PhysicsWorld::SyncChanged() {
    for (Collider* collider : entered) MarkMoving(*collider);
    entered.clear();
    for (Collider* collider : moving) SyncCollider(*collider);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    // Most colliders rest: the check stays small enough to inline, the writing apart from it.
    if (collider.physics != this || PosedAsBefore(collider, *collider.body)) return;
    Rewrite(collider);
}

void PhysicsWorld::Rewrite(Collider& collider) {
    if (!WriteBody(collider, *collider.body)) return;
    ForgetBlockers();
    collisionWorld->updateSingleAabb(&collider.body->object);
    MarkMoving(collider);
}

void PhysicsWorld::MarkMoving(Collider& collider) {
    ColliderBody& body = *collider.body;
    body.movedInFrame = frame;
    if (body.listedMoving) return;
    body.listedMoving = true;
    moving.push_back(&collider);
}

void PhysicsWorld::EndFrame() {
    // What did not move during this frame is resting; the rest is read again by next frame's queries.
    std::erase_if(moving, [&](Collider* collider) {
        ColliderBody& body = *collider->body;
        if (body.movedInFrame >= frame) return false;
        body.listedMoving = false;
        return true;
    });
    ++frame;
}

// --- Layers --------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        world.log.Error("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(layerA) + " and " +
                        std::to_string(layerB));
        return;
    }
    ForgetBlockers();
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (ignore) {
        layerCollides[layerA] &= ~bitB;
        layerCollides[layerB] &= ~bitA;
    } else {
        layerCollides[layerA] |= bitB;
        layerCollides[layerB] |= bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (layerCollides[layerA] & (1u << layerB)) != 0;
}

// --- Queries -------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !std::isfinite(length) || !IsFinite(origin)) {
        return false;
    }
    SyncChanged();
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction / length * reach);
    RayCallback callback(from, to, layerMask, triggers);
    collisionWorld->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.point = ToVector(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToVector(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = &ColliderOf(callback.m_collisionObject);
    return true;
}

std::optional<SweepHit> PhysicsWorld::Sweep(const Collider& mover, const Vector3& fromCenter, const Vector3& toCenter) {
    // Only movers of one convex piece sweep (a tiled long box does not).
    if (mover.physics != this || !mover.body->shape->isConvex()) return std::nullopt;
    const auto* shape = static_cast<const btConvexShape*>(mover.body->shape.get());
    const btQuaternion rotation = ToBullet(mover.body->syncedRotation);
    const btVector3 from = ToBullet(fromCenter);
    const btVector3 to = ToBullet(toCenter);
    // A turned shape sweeps a box Bullet widens for the turn; only unturned ones use what was gathered.
    const Bounds swept = SweptBox(mover.body->shapeBox, from, to);
    const bool gathered = mover.body->syncedRotation == kIdentityRotation && WithinGathered(mover, swept);
    if (gathered && ReachesNoBlocker(swept)) return std::nullopt;
    SweepCallback callback(*this, mover, from, to);
    broadphase->leaves = gathered ? &blockerLeaves : nullptr;
    collisionWorld->convexSweepTest(shape, btTransform(rotation, from), btTransform(rotation, to), callback);
    broadphase->leaves = nullptr;
    if (!callback.hasHit()) return std::nullopt;
    Collider& hit = ColliderOf(callback.m_hitCollisionObject);
    const Vector3 normal = CleanNormal(*hit.body, glm::normalize(ToVector(callback.m_hitNormalWorld)));
    return SweepHit{&hit, ToVector(callback.m_hitPointWorld), normal, callback.m_closestHitFraction};
}

void PhysicsWorld::GatherBlockers(const Collider& mover, const Bounds& region) {
    ForgetBlockers();
    if (mover.physics != this) return;
    candidates.clear();
    BroadphaseCollector collector(candidates);
    broadphase->aabbTest(ToBullet(region.min), ToBullet(region.max), collector);
    for (const Collider* candidate : candidates) {
        if (!Blocks(mover, *candidate)) continue;
        const btCollisionObject& object = candidate->body->object;
        AddReachBoxes(object, blockerBoxes);
        blockerLeaves.push_back(static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())->leaf);
    }
    blockerRegion = region;
    blockersOf = &mover;
}

void PhysicsWorld::ForgetBlockers() {
    blockersOf = nullptr;
    blockerBoxes.clear();
    blockerLeaves.clear();
}

bool PhysicsWorld::WithinGathered(const Collider& mover, const Bounds& swept) const {
    return blockersOf == &mover && Inside(swept, blockerRegion);
}

bool PhysicsWorld::ReachesNoBlocker(const Bounds& swept) const {
    return std::none_of(blockerBoxes.begin(), blockerBoxes.end(),
                        [&](const Bounds& box) { return BoxesOverlap(swept, box); });
}

bool PhysicsWorld::Blocks(const Collider& mover, const Collider& other) const {
    return &other != &mover && !other.isTrigger && !PartOf(other, mover) &&
           LayersCollide(LayerOf(mover), LayerOf(other)) && !IsGoing(other);
}

Vector3 PhysicsWorld::PushOut(const Collider& mover, const Vector3& center, std::vector<SweepHit>& touched) {
    if (mover.physics != this) return center;
    // A stand-in at the centre being tested, so the mover's own object stays where it was synced.
    btCollisionObject probe;
    probe.setCollisionShape(mover.body->shape.get());
    Vector3 freed = center;
    for (int round = 0; round < kPushOutRounds; ++round) {
        probe.setWorldTransform(btTransform(ToBullet(mover.body->syncedRotation), ToBullet(freed)));
        PenetrationCallback callback(*this, mover, probe);
        collisionWorld->contactTest(&probe, callback);
        if (callback.deepest.empty()) break;
        for (const PenetrationCallback::Deepest& overlap : callback.deepest) {
            const Vector3 away = CleanNormal(*overlap.collider->body, overlap.away);
            freed += away * overlap.depth;
            const bool known = std::any_of(touched.begin(), touched.end(),
                                           [&](const SweepHit& hit) { return hit.collider == overlap.collider; });
            if (!known) touched.push_back({overlap.collider, overlap.point, away, 0.0f});
        }
    }
    return freed;
}

// --- Trigger contacts ----------------------------------------------------------------------------

void PhysicsWorld::OnFramePhase(FramePhase phase) {
    // What moves during a frame's updates is found moving before its trigger contacts and re-read
    // before every query of the next frame; what was changed between frames, when the frame begins.
    if (phase == FramePhase::Input) SyncTransforms();
    if (phase == FramePhase::TriggerContacts) {
        UpdateTriggerContacts();
        EndFrame();
    }
}

bool PhysicsWorld::Overlap(Collider& a, Collider& b) {
    OverlapCallback callback;
    collisionWorld->contactPairTest(&a.body->object, &b.body->object, callback);
    return callback.touching;
}

void PhysicsWorld::FindTriggersOverlapping(Collider& mover, std::vector<TriggerPair>& into) {
    btVector3 min;
    btVector3 max;
    const btCollisionObject& object = mover.body->object;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    candidates.clear();
    BroadphaseCollector collector(candidates);
    broadphase->aabbTest(min, max, collector);
    for (Collider* trigger : candidates) {
        if (!trigger->isTrigger || trigger == &mover || PartOf(*trigger, mover) || PartOf(mover, *trigger)) continue;
        if (!LayersCollide(LayerOf(mover), LayerOf(*trigger)) || IsGoing(*trigger)) continue;
        if (!Overlap(mover, *trigger)) continue;
        const uint64_t moverId = mover.InstanceId();
        const uint64_t triggerId = trigger->InstanceId();
        into.push_back({std::min(moverId, triggerId), std::max(moverId, triggerId), &mover, trigger});
    }
}

void PhysicsWorld::UpdateTriggerContacts() {
    SyncTransforms();
    std::vector<TriggerPair> current;
    for (Collider* collider : colliders) {
        if (collider->IsMover() && !IsGoing(*collider)) FindTriggersOverlapping(*collider, current);
    }
    std::sort(current.begin(), current.end());
    // Two kinematic triggers find each other twice.
    current.erase(std::unique(current.begin(), current.end(),
                              [](const TriggerPair& a, const TriggerPair& b) { return a.SameAs(b); }),
                  current.end());
    std::vector<TriggerPair> begun;
    std::set_difference(current.begin(), current.end(), overlaps.begin(), overlaps.end(), std::back_inserter(begun));
    overlaps = std::move(current);
    // Lets the broadphase tidy its trees; it keeps no pairs.
    broadphase->calculateOverlappingPairs(dispatcher.get());
    if (begun.empty()) return;

    // The hooks may deactivate, destroy or create colliders: hold the contacts weakly.
    struct Contact {
        Ref<Collider> mover;
        Ref<Collider> trigger;
    };
    std::vector<Contact> contacts;
    contacts.reserve(begun.size());
    for (const TriggerPair& pair : begun) contacts.push_back({pair.mover, pair.trigger});
    for (const Contact& contact : contacts) {
        Collider* mover = contact.mover.Get();
        Collider* trigger = contact.trigger.Get();
        if (!mover || !trigger || !mover->IsInPhysicsWorld() || !trigger->IsInPhysicsWorld()) continue;
        NotifyTriggerEnter(trigger->gameObject(), *mover);
        NotifyTriggerEnter(mover->gameObject(), *trigger);
    }
}
