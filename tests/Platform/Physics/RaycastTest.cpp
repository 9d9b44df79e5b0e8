/*
 * Fires rays into small scenes and checks what they hit, at what distance, and how fresh the
 * collider positions are that they see. The first tests cover the query itself: nearest hit, layer
 * mask, triggers and odd directions or lengths. The later ones cover when a moved collider is read
 * again: a resting one once a frame or on SyncTransforms, a moving one before each query. Tests
 * about resting colliders therefore step the world twice before they change something.
 */
#include "tests/Platform/Physics/PhysicsFixture.h"

namespace {

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, ReportsPointNormalDistanceAndCollider) {
    GameObject& ground = Ground();
    RaycastHit hit;
    // The ray is off the ground's centre, so the expected x and z can only come from the ray and
    // not from the box.
    ASSERT_TRUE(physics().Raycast({1.0f, 5.0f, 2.0f}, Vectors::down, hit, 100.0f, kAllLayers));
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
}

TEST_F(RaycastTest, TakesTheNearestColliderOnTheMasksLayers) {
    // Seen from y = 5 above the origin, the ring's top is at 3.5, the crate's at 2 and the
    // ground's at 0, which gives distances of 1.5, 3 and 5. The ball stands apart at x = 4, so the
    // downward rays miss it.
    Box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 0);
    Box("Crate", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, 9);
    TriggerBox("Ring", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0);
    GameObject& sphere = world.CreateGameObject("Ball");
    sphere.transform.localPosition = {4.0f, 1.0f, 0.0f};
    sphere.AddComponent<SphereCollider>().radius = 1.0f;

    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        int layerMask;
        QueryTriggers triggers;
        const char* expected;  // nullptr: a miss
        float distance;
    };
    // Distances are in world units whatever the direction's length: {0, -7, 0} still reports 3 for
    // the crate. The sideways ray from x = 10 meets the ball at 4 + 1 = 5, so it travels 5. A ray
    // starting inside the crate passes out of it and finds the ground one unit below.
    const Case cases[] = {
        {"nearest first", {0, 5, 0}, Vectors::down, 100, kAllLayers, QueryTriggers::Ignore, "Crate", 3},
        {"mask skips the crate", {0, 5, 0}, Vectors::down, 100, LayerBit(0), QueryTriggers::Ignore, "Ground", 5},
        {"mask of the crate only", {0, 5, 0}, Vectors::down, 100, LayerBit(9), QueryTriggers::Ignore, "Crate", 3},
        {"empty mask", {0, 5, 0}, Vectors::down, 100, 0, QueryTriggers::Ignore, nullptr, 0},
        {"triggers when asked", {0, 5, 0}, Vectors::down, 100, kAllLayers, QueryTriggers::Collide, "Ring", 1.5f},
        {"too short", {0, 5, 0}, Vectors::down, 2.5f, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"unnormalised direction", {0, 5, 0}, {0, -7, 0}, 4, kAllLayers, QueryTriggers::Ignore, "Crate", 3},
        {"sphere from the side", {10, 1, 0}, Vectors::left, 100, kAllLayers, QueryTriggers::Ignore, "Ball", 5},
        {"pointing away", {0, 5, 0}, Vectors::up, 100, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"zero direction", {0, 5, 0}, Vectors::zero, 100, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"zero distance", {0, 5, 0}, Vectors::down, 0, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        {"endless",
         {0, 5000, 0},
         Vectors::down,
         std::numeric_limits<float>::infinity(),
         LayerBit(0),
         QueryTriggers::Ignore,
         "Ground",
         5000},
        {"starts inside the crate", {0, 1, 0}, Vectors::down, 100, kAllLayers, QueryTriggers::Ignore, "Ground", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = physics().Raycast(c.origin, c.direction, hit, c.maxDistance, c.layerMask, c.triggers);
        // A wrong answer ends the test here, before the collider of a hit that was not found could
        // be read.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        // The tolerance also has to suit the endless ray, where neighbouring floats near 5000 are
        // already about 0.0005 apart.
        EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
    }
}

TEST_F(RaycastTest, SeesCollidersWhereTheyAreNowAndNotOnceSwitchedOff) {
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    RaycastHit hit;
    // The crate has not been through a frame yet, so the queries must find it at its new place
    // without a step.
    crate.transform.localPosition = {3.0f, 0.5f, 0.0f};
    EXPECT_FALSE(physics().Raycast({0.0f, 5.0f, 0.0f}, Vectors::down, hit));
    ASSERT_TRUE(physics().Raycast({3.0f, 5.0f, 0.0f}, Vectors::down, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    // The object and its collider can be switched off separately, and either is enough to hide the
    // crate from rays.
    crate.SetActive(false);
    EXPECT_FALSE(physics().Raycast({3.0f, 5.0f, 0.0f}, Vectors::down, hit));
    crate.SetActive(true);
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(physics().Raycast({3.0f, 5.0f, 0.0f}, Vectors::down, hit));
    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(physics().Raycast({3.0f, 5.0f, 0.0f}, Vectors::down, hit));

    world.Destroy(crate);
    // A destroyed collider is hidden from queries at once, but it leaves the collider list only
    // with the next step.
    EXPECT_FALSE(physics().Raycast({3.0f, 5.0f, 0.0f}, Vectors::down, hit));
    world.Step(kFrame);
    EXPECT_TRUE(physics().Colliders().empty());
}

TEST_F(RaycastTest, RestingCollidersAreReadOnceAFrameAndMovingOnesBeforeEachQuery) {
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // Two steps without any movement let the crate count as resting.
    world.Step(kFrame);
    world.Step(kFrame);
    RaycastHit hit;
    const auto crateAt = [&](float x) { return physics().Raycast({x, 5.0f, 0.0f}, Vectors::down, hit); };

    crate.transform.localPosition.x = 3.0f;  // a resting crate teleported in the middle of a frame
    // The ray still hits the old place because a resting collider is not read again within the
    // frame; SyncTransforms forces that reading.
    EXPECT_TRUE(crateAt(0.0f));
    physics().SyncTransforms();
    EXPECT_FALSE(crateAt(0.0f));
    EXPECT_TRUE(crateAt(3.0f));

    // Once seen moving, every query reads it again, until it has rested for a frame.
    crate.transform.localPosition.x = 6.0f;
    // This step notices the move to 6 and marks the crate as moving, so the jump to 9 is seen
    // without SyncTransforms.
    world.Step(kFrame);
    crate.transform.localPosition.x = 9.0f;
    EXPECT_TRUE(crateAt(9.0f));
    EXPECT_FALSE(crateAt(6.0f));
}

TEST_F(RaycastTest, ARestingColliderMovesWithWhatItHangsFromAndWithItsOwnSize) {
    // A crate two units along a rack on a base; each change leaves the crate's own transform alone.
    struct Case {
        const char* change;
        std::function<void(GameObject& base, GameObject& rack, GameObject& crate)> apply;
        // A downward ray at this x must miss before the change and hit after it.
        float seenAtX;
    };
    // The crate starts at x = 2 and covers 1.5 to 2.5. Moving the rack or base by 3 brings it to
    // 5, doubling the rack's x scale to 4, and the hook at 5 to 7. A width of 7 covers -1.5 to
    // 5.5, which takes in x = 5 although the centre stays put.
    const std::vector<Case> cases = {
        {"rack moved", [](GameObject&, GameObject& rack, GameObject&) { rack.transform.localPosition.x = 3.0f; }, 5.0f},
        {"base moved", [](GameObject& base, GameObject&, GameObject&) { base.transform.localPosition.x = 3.0f; }, 5.0f},
        {"rack turned",
         [](GameObject&, GameObject& rack, GameObject&) {
             // Half a turn about y swings the crate from x = 2 to x = -2.
             rack.transform.localRotation = EulerDegrees(0.0f, 180.0f, 0.0f);
         },
         -2.0f},
        {"rack stretched", [](GameObject&, GameObject& rack, GameObject&) { rack.transform.localScale.x = 2.0f; },
         4.0f},
        {"crate hung elsewhere",
         [this](GameObject&, GameObject&, GameObject& crate) {
             // The hook stays in the world after its case, but it has no collider and cannot
             // affect the rays of later ones.
             GameObject& hook = world.CreateGameObject("Hook");
             hook.transform.localPosition.x = 5.0f;
             crate.transform.SetParent(&hook.transform, false);
         },
         7.0f},
        {"centre moved",
         [](GameObject&, GameObject&, GameObject& crate) { crate.GetComponent<BoxCollider>()->center.x = 3.0f; }, 5.0f},
        {"crate widened",
         [](GameObject&, GameObject&, GameObject& crate) { crate.GetComponent<BoxCollider>()->size.x = 7.0f; }, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& base = world.CreateGameObject("Base");
        GameObject& rack = world.CreateGameObject("Rack");
        rack.transform.SetParent(&base.transform, false);
        GameObject& crate = Box("Crate", {2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
        crate.transform.SetParent(&rack.transform, false);
        // The crate must be resting before the change; otherwise it would be read before every
        // query, and the test would not show that a change further up is noticed.
        world.Step(kFrame);
        world.Step(kFrame);
        RaycastHit hit;
        ASSERT_FALSE(physics().Raycast({c.seenAtX, 5.0f, 0.0f}, Vectors::down, hit));

        c.apply(base, rack, crate);
        // A resting collider is read once a frame, so the change becomes visible with this step.
        world.Step(kFrame);
        EXPECT_TRUE(physics().Raycast({c.seenAtX, 5.0f, 0.0f}, Vectors::down, hit));
        world.Destroy(base);
        // The crate is destroyed separately because one case takes it out from under the base.
        world.Destroy(crate);
        world.Step(kFrame);
    }
}

TEST_F(RaycastTest, CollidersMovedDuringUpdatesAreSeenByLaterQueriesOfTheNextFrame) {
    // A crate that slides along every update, and a probe that looks for it after it has moved.
    struct Slider : Component {
        // One unit per update is more than the crate's width of 0.5, so a ray aimed at the new
        // place misses if the collider is still at the last frame's position.
        void Update() override { transform().localPosition.x += 1.0f; }
    };
    struct Probe : Component {
        // Puts the probe's update after the slider's, so its ray is cast once the crate has moved
        // in that frame.
        int ExecutionOrder() const override { return 10; }
        void Update() override {
            RaycastHit hit;
            const float x = FindObjectOfType<Slider>()->transform().localPosition.x;
            // Overwritten on every update, so the check at the end speaks for the last frame only.
            seen = world().Server<PhysicsWorld>().Raycast({x, 5.0f, 0.0f}, Vectors::down, hit, 10.0f);
        }
        bool seen = false;
    };
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f});
    crate.AddComponent<Slider>();
    Probe& probe = world.CreateGameObject("Probe").AddComponent<Probe>();
    // The first frames give the physics world time to see the crate moving; from then on each
    // query must read its current place.
    for (int frame = 0; frame < 4; ++frame) world.Step(kFrame);
    EXPECT_TRUE(probe.seen);
}

TEST_F(RaycastTest, ARunnersShadowRayPassesOutOfItsOwnCapsule) {
    Ground();
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    RaycastHit hit;
    // One unit above the feet is the middle of the capsule, so the ray starts inside the runner's
    // own collider and must not report it.
    ASSERT_TRUE(physics().Raycast(Feet(runner) + Vectors::up, Vectors::down, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    // From outside, the capsule is there to be hit.
    ASSERT_TRUE(physics().Raycast({0.0f, 1.0f, -5.0f}, Vectors::forward, hit, 100.0f));
    // The controller is itself the collider that is reported. Its surface is at z = -0.5, which is
    // 4.5 from the ray's start.
    EXPECT_EQ(hit.collider, &runner);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
}

}  // namespace
