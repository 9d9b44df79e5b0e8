#include "Platform/Physics/SweepBroadphase.h"

namespace {

// The test the tree walk puts a node to: the ray against the node's box grown by the swept shape's.
bool RayReaches(const btDbvtNode& node, const btVector3& rayFrom, btBroadphaseRayCallback& callback,
                const btVector3& aabbMin, const btVector3& aabbMax) {
    const btVector3 bounds[2] = {node.volume.Mins() - aabbMax, node.volume.Maxs() - aabbMin};
    btScalar tmin = 1.0f;
    return btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0.0f,
                      callback.m_lambda_max);
}

}  // namespace

void SweepBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    // A leaf's box lies inside every box above it, so a leaf the ray reaches is one the walk gets to.
    // Which of two reached leaves comes first decides ties, and that order is the tree's: with more
    // than one, walk the tree after all.
    const btDbvtNode* reached = nullptr;
    if (leaves) {
        for (const btDbvtNode* leaf : *leaves) {
            if (!RayReaches(*leaf, rayFrom, callback, aabbMin, aabbMax)) continue;
            if (reached) {
                btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
                return;
            }
            reached = leaf;
        }
        if (reached) callback.process(static_cast<const btBroadphaseProxy*>(reached->data));
        return;
    }
    btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
}

void SweepBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The tidying pass searches for deferred pairs only while collisions are deferred.
    m_deferedcollide = false;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    m_deferedcollide = true;
}
