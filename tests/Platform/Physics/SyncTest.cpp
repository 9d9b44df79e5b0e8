/*
 * Checks that physics().SyncTransforms() is what carries edits of transforms and size fields into
 * a collider's bounds(). One test edits size fields alone and expects a new shape after the next
 * sync; the other moves a crate and expects the old bounds until that sync. The order is edit,
 * sync, read.
 */
#include "tests/Platform/Physics/PhysicsFixture.h"

#include "Platform/Physics/CapsuleCollider.h"

namespace {

class SyncTest : public PhysicsTest {};

// A sync skips colliders whose transforms and size fields are as they were; a size field changed on
// its own, with every transform left alone, must still reshape the body.
TEST_F(SyncTest, ASizeChangedInPlaceReshapesTheBody) {
    BoxCollider& box = *Box("Crate", Vectors::zero, Vectors::one).GetComponent<BoxCollider>();
    GameObject& ball = world.CreateGameObject("Ball");
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    GameObject& post = world.CreateGameObject("Post");
    CapsuleCollider& capsule = post.AddComponent<CapsuleCollider>();
    CharacterController& runner = Runner(Vectors::zero);
    physics().SyncTransforms();

    // The change is held as a function so that it runs inside the loop, after the first sync has
    // already settled every transform; the collider is held by reference, so its bounds are read
    // afterwards.
    struct Case {
        const char* what;
        std::function<void()> change;
        const Collider& collider;
        Vector3 halfSize;  // of its box afterwards, margins aside
    };
    // The order of the capsule cases matters, since changes pile up on one collider: the axis case
    // expects a half length of 3 along x because the case before it set the height to 6.
    const Case cases[] = {
        {"box size",
         [&] {
             box.size = {2.0f, 4.0f, 6.0f};
         },
         box,
         {1.0f, 2.0f, 3.0f}},
        {"sphere radius", [&] { sphere.radius = 2.0f; }, sphere, {2.0f, 2.0f, 2.0f}},
        {"capsule height", [&] { capsule.height = 6.0f; }, capsule, {0.5f, 3.0f, 0.5f}},
        {"capsule axis", [&] { capsule.direction = 0; }, capsule, {3.0f, 0.5f, 0.5f}},
        {"controller radius", [&] { runner.radius = 0.8f; }, runner, {0.8f, 1.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        physics().SyncTransforms();
        const Bounds bounds = c.collider.bounds();
        const Vector3 half = (bounds.max - bounds.min) * 0.5f;
        EXPECT_NEAR(half.x, c.halfSize.x, 0.05f);
        EXPECT_NEAR(half.y, c.halfSize.y, 0.05f);
        EXPECT_NEAR(half.z, c.halfSize.z, 0.05f);
    }
}

TEST_F(SyncTest, BoundsAreTheBoxAsOfTheLastSync) {
    GameObject& crate = Box("Crate", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
    crate.transform.localRotation = EulerDegrees(0.0f, 45.0f, 0.0f);
    physics().SyncTransforms();
    const Bounds turned = crate.GetComponent<BoxCollider>()->bounds();
    // Turned by 45 degrees, a square of half size 1 reaches its half diagonal, about 1.414, along
    // x and z.
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(turned.min.z, 5.0f - std::sqrt(2.0f), 0.02f);

    crate.transform.localPosition = {3.0f, 0.0f, 5.0f};
    EXPECT_NEAR(crate.GetComponent<BoxCollider>()->bounds().max.x, turned.max.x, 1e-6f);  // not synced yet
    physics().SyncTransforms();
    EXPECT_NEAR(crate.GetComponent<BoxCollider>()->bounds().max.x, turned.max.x + 3.0f, 1e-5f);
}

}  // namespace
