/*
 * Tests that world values of a Transform stay right when something above it changes after they
 * were read, and that repeated turns compose exactly. Each change is applied to two equal chains
 * in separate worlds: one whose values were read beforehand and one still untouched. Any value
 * kept from the earlier read would make the two differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Core.h"

namespace {

// A grandparent, a parent and a child, each placed, turned or scaled.
struct Chain {
    // Each transform is created under the one before it, so the members have to be declared in the
    // order grand, parent, child. The world owns the objects and must outlive the Chain.
    explicit Chain(World& world)
        : grand(world.CreateGameObject("grand").transform),
          parent(world.CreateGameObject("parent", &grand).transform),
          child(world.CreateGameObject("child", &parent).transform) {
        grand.localPosition = {0.0f, 1.0f, 10.0f};
        grand.localRotation = EulerDegrees(0.0f, 90.0f, 0.0f);
        parent.localPosition = {2.0f, 0.0f, 0.0f};
        parent.localScale = {2.0f, 2.0f, 2.0f};
        child.localPosition = {0.5f, 0.0f, 1.0f};
        child.localRotation = EulerDegrees(15.0f, 0.0f, 0.0f);
    }
    Transform& grand;
    Transform& parent;
    Transform& child;
};

struct Change {
    std::string name;
    std::function<void(Chain&)> apply;
};

// A transform that was read before a change anywhere up its chain answers as one that never was.
TEST(Transform, WorldValuesFollowAChangeAnywhereUpTheChainAfterBeingRead) {
    const std::vector<Change> changes{
        {"parent moved", [](Chain& c) { c.parent.localPosition += Vector3(1.0f, 2.0f, 3.0f); }},
        {"grandparent turned", [](Chain& c) { c.grand.localRotation = EulerDegrees(0.0f, 30.0f, 0.0f); }},
        {"grandparent scaled", [](Chain& c) { c.grand.localScale = {1.0f, 3.0f, 1.0f}; }},
        {"own scale", [](Chain& c) { c.child.localScale = {0.5f, 0.5f, 0.5f}; }},
        {"moved under the grandparent", [](Chain& c) { c.child.SetParent(&c.grand, false); }},
        {"made a root", [](Chain& c) { c.child.SetParent(nullptr, false); }},
        {"made a root and put back", [](Chain& c) {
             // The matrix is read between the two moves, so a value worked out while the child was
             // a root must not survive its return to the parent.
             c.child.SetParent(nullptr, false);
             (void)c.child.LocalToWorldMatrix();
             c.child.SetParent(&c.parent, false);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        World readWorld;
        Chain read(readWorld);
        (void)read.child.Position();
        (void)read.child.LocalToWorldMatrix();
        // Must come after the reads above; without them both chains would be fresh and the
        // comparison would show nothing.
        change.apply(read);

        World freshWorld;
        Chain fresh(freshWorld);
        change.apply(fresh);
        // Bits are compared rather than near values, so even a difference in the last place of a
        // float counts as a failure.
        EXPECT_TRUE(SameBits(read.child.LocalToWorldMatrix(), fresh.child.LocalToWorldMatrix()));
        EXPECT_TRUE(SameBits(read.child.Position(), fresh.child.Position()));
    }
}

TEST(Transform, RepeatedAndChangingTurnsComposeAsTheirRotations) {
    World world;
    Transform& spinner = world.CreateGameObject("spinner").transform;
    Quaternion expected = spinner.localRotation;
    // The same turn comes twice in a row, then another, then the first again, so a rotation
    // remembered from an earlier turn must be neither misapplied nor kept too long.
    for (const Vector3& turn : {Vector3(-5.0f, 0.0f, 0.0f), Vector3(-5.0f, 0.0f, 0.0f), Vector3(0.0f, 20.0f, 7.0f),
                                Vector3(-5.0f, 0.0f, 0.0f)}) {
        spinner.Rotate(turn);
        // The turn is multiplied on the right, so it applies about the spinner's own axes as they
        // stand after the earlier turns.
        expected = expected * EulerDegrees(turn.x, turn.y, turn.z);
        EXPECT_TRUE(SameBits(spinner.localRotation, expected));
    }
}

}  // namespace
