#pragma once
// Bullet's side of the physics world; only the physics library includes this.
#include <btBulletCollisionCommon.h>

#include <vector>

// Bullet's tree broadphase, to which a sweep can hand the few leaves it may reach. A move gathers
// the leaves of what could block it once; each of its sweeps then puts those alone to the ray test
// the tree walk puts every node to, instead of walking a tree that holds every collider in the
// scene. The leaves left out are ones the sweep's own filter turns down, so nothing it finds changes.
//
// It keeps no pairs (its cache is a null one), so it never looks for them: with collisions deferred,
// moving a proxy or adding one skips the search for what it overlaps, and the deferred search is
// switched off while the trees are tidied. The trees themselves are kept exactly as before.
class SweepBroadphase : public btDbvtBroadphase {
public:
    explicit SweepBroadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) { m_deferedcollide = true; }

    // Tidies the trees without looking for pairs.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;

    // While set, ray tests read these leaves only, in the order the tree walk meets them.
    const std::vector<const btDbvtNode*>* leaves = nullptr;
};
