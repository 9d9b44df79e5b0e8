/*
 * Moves a capsule character through small scenes of boxes and checks where it ends up, whether it
 * counts as grounded and which contacts it reports. The scenes come from the PhysicsTest helpers,
 * and most of the expected positions follow from box faces and the capsule's radius of 0.5.
 * Contacts arrive during Move, so a test can read the recorder as soon as Move returns. Grounded
 * state and collision flags describe the latest move, which makes the order of Move calls part of
 * what is tested.
 */
#include "tests/Platform/Physics/PhysicsFixture.h"

namespace {

// The capsule rests a hair above what it stands on.
constexpr float kRestTolerance = 0.02f;

class CharacterControllerTest : public PhysicsTest {};

TEST_F(CharacterControllerTest, FallingLandsOnTheGroundAndIsGrounded) {
    GameObject& ground = Ground();
    CharacterController& runner = Runner({0.0f, 3.3f, 0.0f});

    // From 3.3 this move ends at 2.3, still in free air, so nothing may be reported.
    runner.Move({0.0f, -1.0f, 0.0f});
    EXPECT_FALSE(runner.isGrounded());
    EXPECT_TRUE(Recorder(runner).hits.empty());

    // The feet pass 1.3 and 0.3, the third move lands, and the last two press on the ground. The
    // first recorded hit is therefore the landing itself.
    for (int i = 0; i < 5; ++i) runner.Move({0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(runner.isGrounded());
    EXPECT_TRUE(HasFlag(runner.collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(Feet(runner).y, 0.0f, kRestTolerance);
    // The tolerance is one-sided: the capsule may hover slightly but must not sink into the
    // ground.
    EXPECT_GE(Feet(runner).y, 0.0f);

    const ControllerColliderHit& landing = Recorder(runner).hits.front();
    EXPECT_EQ(landing.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(landing.controller, &runner);
    EXPECT_GT(landing.normal.y, 0.99f);
    EXPECT_NEAR(landing.point.y, 0.0f, kRestTolerance);
    EXPECT_EQ(landing.moveDirection, Vectors::down);
    EXPECT_NEAR(landing.moveLength, 0.3f, kRestTolerance);  // it was 0.3 up when that move began
}

TEST_F(CharacterControllerTest, GroundedFollowsTheLastMove) {
    Ground();
    CharacterController& runner = Runner({0.0f, 0.5f, 0.0f});
    // The drop of 1 is more than the starting height of 0.5, so this one move both lands and goes
    // forward.
    runner.Move({0.0f, -1.0f, 0.2f});
    ASSERT_TRUE(runner.isGrounded());

    // A sideways lane change on the ground keeps it grounded, though it pushes into nothing.
    runner.Move({0.3f, 0.0f, 0.0f});
    EXPECT_TRUE(runner.isGrounded());
    EXPECT_NEAR(Feet(runner).x, 0.3f, 1e-4f);

    runner.Move({0.0f, 0.3f, 0.0f});  // a jump
    EXPECT_FALSE(runner.isGrounded());
    runner.Move({0.0f, 0.0f, 0.2f});  // still in the air
    EXPECT_FALSE(runner.isGrounded());

    // The jump left the feet about 0.3 up, so a drop of 0.5 reaches the ground again.
    runner.Move({0.0f, -0.5f, 0.0f});
    EXPECT_TRUE(runner.isGrounded());
}

TEST_F(CharacterControllerTest, RunningOffALedgeFalls) {
    Box("Ledge", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    runner.Move({0.0f, -0.1f, 0.0f});
    ASSERT_TRUE(runner.isGrounded());
    // At z = 3 the back of the capsule is at 2.5, half a unit beyond the ledge.
    runner.Move({0.0f, -0.1f, 3.0f});  // the capsule is clear of the edge at z = 2
    // With nothing below any more, a separate downward move shows both the lost grounding and the
    // fall.
    runner.Move({0.0f, -0.1f, 0.0f});
    EXPECT_FALSE(runner.isGrounded());
    EXPECT_LT(Feet(runner).y, -0.05f);
}

TEST_F(CharacterControllerTest, ARunnerCrossesLevelPartSeamsGroundedAndAtPace) {
    // Parts laid end to end, each a root with its ground as a child, the way level parts are built.
    for (int part = 0; part < 12; ++part) {
        // Part n covers z from 20n to 20n + 20, so the twelve make a floor from 0 to 240. The
        // runner covers 38 * 5 = 190 units from z = 1 and stays on it.
        GameObject& root = world.CreateGameObject("Part");
        root.transform.localPosition = {0.0f, 0.0f, part * 20.0f};
        Box("Part ground", {0.0f, -0.5f, 10.0f}, {9.0f, 1.0f, 20.0f}).transform.SetParent(&root.transform, false);
    }
    CharacterController& runner = Runner({0.0f, 0.0f, 1.0f});
    constexpr float kSpeed = 9.5f * 4.0f;  // the top gear
    float fall = -1.0f;  // kept while grounded, as the runner keeps it
    float laneX = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 100) laneX = 3.0f;  // a lane change
        // With a gravity of 40, a jump at 12 lasts about 2 * 12 / 40 = 0.6 s, or 36 frames, so the
        // runner is down again long before frame 300.
        if (frame == 200) fall = 12.0f;  // a jump
        // Gravity is added only in the air. On the ground, fall keeps its downward value, which
        // presses the runner onto the floor so that the next move finds it.
        if (!runner.isGrounded()) fall -= 40.0f * kFrame;
        const Vector3 before = Feet(runner);
        runner.Move(Vector3{0.0f, fall, kSpeed} * kFrame);
        const float toLane = laneX - Feet(runner).x;
        // This second move goes only sideways, at most a third of a unit per frame, so the lane
        // change of 3 takes about nine frames. It must not lose the grounding the first move
        // found.
        runner.Move({glm::clamp(toLane, -20.0f * kFrame, 20.0f * kFrame), 0.0f, 0.0f});
        world.Step(kFrame);
        // Each frame must advance 38 / 60, about 0.633 units; catching on a seam between parts
        // would shorten that.
        ASSERT_NEAR(Feet(runner).z - before.z, kSpeed * kFrame, 1e-3f) << "frame " << frame;
        // From frame 200 on the runner is jumping, so height and grounding are no longer checked
        // on every frame.
        if (frame < 200) {
            ASSERT_TRUE(runner.isGrounded()) << "frame " << frame;
            // This allows feet heights from -0.001 to 0.011, so a bump at a seam shows up as well
            // as a sink.
            ASSERT_NEAR(Feet(runner).y, 0.005f, 0.006f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(runner.isGrounded());  // landed again
    EXPECT_NEAR(Feet(runner).x, 3.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsInto) {
    GameObject& wall = Box("Wall", {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f});  // face at x = 1.5
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});

    const CollisionFlags flags = runner.Move({3.0f, 0.0f, 3.0f});
    // The scene has no ground, so the sides must be the only flag.
    EXPECT_EQ(flags, CollisionFlags::Sides);
    EXPECT_NEAR(Feet(runner).x, 1.0f, kRestTolerance);  // the radius short of the face
    EXPECT_LE(Feet(runner).x, 1.0f);
    EXPECT_NEAR(Feet(runner).z, 3.0f, 1e-3f);  // the part along the wall is kept

    // Pressed against the wall over several steps, the wall is still reported once.
    ASSERT_EQ(Recorder(runner).hits.size(), 1u);
    EXPECT_EQ(Recorder(runner).hits[0].collider, wall.GetComponent<BoxCollider>());
    EXPECT_LT(Recorder(runner).hits[0].normal.x, -0.99f);
}

TEST_F(CharacterControllerTest, KeepsItsPaceAndDistanceSlidingForMinutes) {
    // Grounds and walls hundreds of units long, as level parts may have.
    Ground();
    // Wall and ground both reach from z = -200 to 200, so the run from -150 to 150 never leaves
    // them.
    Box("Wall", {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 400.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, -150.0f});
    // Every move presses into the wall and the ground while going forward, so a small loss per
    // contact would add up: 1000 * 0.3 = 300 units are due, with 0.05 allowed.
    for (int frame = 0; frame < 1000; ++frame) runner.Move({0.3f, -0.1f, 0.3f});
    EXPECT_NEAR(Feet(runner).z, 150.0f, 0.05f);
    EXPECT_NEAR(Feet(runner).x, 1.0f, kRestTolerance);
    EXPECT_LE(Feet(runner).x, 1.0f);
    EXPECT_NEAR(Feet(runner).y, 0.0f, kRestTolerance);
    EXPECT_GE(Feet(runner).y, 0.0f);
    EXPECT_TRUE(runner.isGrounded());
}

TEST_F(CharacterControllerTest, ASolidMovingIntoTheMoverPushesItOutAndIsTouched) {
    Ground();
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    GameObject& truck = Box("Truck", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
    truck.tag = "Obstacle";
    // The transform is changed directly with no world step in between, so Move has to notice the
    // new place by itself.
    truck.transform.localPosition.z = 1.3f;  // it drove 0.2 into the capsule: face at z = 0.3
    runner.Move({0.0f, -0.1f, 0.0f});
    // The capsule's front was at 0.5 and the truck's face is at 0.3, so the mover is pushed back
    // by 0.2.
    EXPECT_NEAR(Feet(runner).z, -0.2f, kRestTolerance);
    EXPECT_NEAR(Feet(runner).y, 0.0f, kRestTolerance);
    // One hit is for the truck, which comes first, and one for the ground.
    ASSERT_EQ(Recorder(runner).hits.size(), 2u);
    EXPECT_EQ(Recorder(runner).hits[0].gameObject().tag, "Obstacle");
    EXPECT_LT(Recorder(runner).hits[0].normal.z, -0.99f);
}

TEST_F(CharacterControllerTest, StopsInACornerOfTwoWalls) {
    Box("Right wall", {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});
    Box("Front wall", {0.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 1.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    // The faces are at x = 1.5 and z = 2.5, so with a radius of 0.5 the capsule's centre stops at
    // (1, 2). Sliding along one wall must not push it through the other.
    runner.Move({5.0f, 0.0f, 5.0f});
    EXPECT_NEAR(Feet(runner).x, 1.0f, kRestTolerance);
    EXPECT_NEAR(Feet(runner).z, 2.0f, kRestTolerance);
    EXPECT_EQ(Recorder(runner).hits.size(), 2u);
}

TEST_F(CharacterControllerTest, HitsNameTheColliderItsObjectAndParent) {
    Ground();
    GameObject& truck = world.CreateGameObject("Truck");
    truck.transform.localPosition = {0.0f, 0.0f, 5.0f};
    GameObject& cab = Box("Cab", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f});
    // Passing false keeps the local position, so the cab moves with its new parent to z = 5 and
    // its near face is at 4.5.
    cab.transform.SetParent(&truck.transform, false);
    cab.tag = "BigObstacle";
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    ContactRecorder& other = runner.gameObject().AddComponent<ContactRecorder>();

    runner.Move({0.0f, -0.1f, 6.0f});

    std::vector<std::string> touched;
    for (const ControllerColliderHit& hit : Recorder(runner).hits) touched.push_back(hit.gameObject().name);
    // Contacts are listed in the order they were met, with one entry per collider even though the
    // move touches the ground all along.
    EXPECT_EQ(touched, (std::vector<std::string>{"Ground", "Cab"}));
    const ControllerColliderHit& hit = Recorder(runner).hits[1];
    EXPECT_EQ(hit.gameObject().tag, "BigObstacle");
    ASSERT_NE(hit.transform().Parent(), nullptr);
    EXPECT_EQ(hit.transform().Parent()->gameObject.name, "Truck");
    EXPECT_NEAR(hit.point.z, 4.5f, kRestTolerance);
    EXPECT_NEAR(Feet(runner).z, 4.0f, kRestTolerance);
    // Every component of the mover hears it; the obstacle's own do not.
    EXPECT_EQ(other.hits.size(), 2u);
    EXPECT_TRUE(Recorder(cab).hits.empty());
}

TEST_F(CharacterControllerTest, SwitchedOffLayerPairLetsTheMoverPass) {
    constexpr int kRunnerLayer = 6;
    constexpr int kBarrierLayer = 7;
    Ground();
    Box("Barrier", {0.0f, 1.0f, 3.0f}, {6.0f, 2.0f, 0.5f}, kBarrierLayer);
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f}, kRunnerLayer);

    physics().IgnoreLayerCollision(kRunnerLayer, kBarrierLayer, true);
    // The layers are asked for in the opposite order on purpose: the setting belongs to the pair,
    // not to a direction.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(kBarrierLayer, kRunnerLayer));
    runner.Move({0.0f, -0.1f, 5.0f});
    EXPECT_NEAR(Feet(runner).z, 5.0f, 1e-3f);
    for (const ControllerColliderHit& hit : Recorder(runner).hits) EXPECT_NE(hit.gameObject().name, "Barrier");

    // Back on, the same barrier stops the way back.
    physics().IgnoreLayerCollision(kRunnerLayer, kBarrierLayer, false);
    // Coming from z = 5, the runner meets the far face at 3.25 and stops a radius short of it, at
    // 3.75.
    runner.Move({0.0f, -0.1f, -5.0f});
    EXPECT_NEAR(Feet(runner).z, 3.75f, kRestTolerance);
    EXPECT_EQ(Recorder(runner).hits.back().gameObject().name, "Barrier");
}

TEST_F(CharacterControllerTest, LayerSwitchOutlivesSceneLoads) {
    world.scenes.Register(0, "Run", [](World& w) { w.CreateGameObject("Start"); });
    world.Launch(0);
    physics().IgnoreLayerCollision(6, 7, true);
    world.LoadScene(0);
    // The load gets a frame to take place before the setting is read back.
    world.Step(kFrame);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(6, 7));
    // A neighbouring pair shows that the switch touched only the layers it was given.
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(6, 8));
}

TEST_F(CharacterControllerTest, BadLayersAreRefusedWithAnError) {
    // Layers run from 0 to 31, so 32 is the first one out of range. The call logs an error and the
    // test goes on.
    physics().IgnoreLayerCollision(6, 32, true);
    ASSERT_FALSE(world.log.Lines().empty());
    EXPECT_NE(world.log.Lines().back().text.find("0 to 31"), std::string::npos);
    // A layer outside the range counts as colliding with nothing.
    EXPECT_FALSE(physics().LayersCollide(-1, 0));
}

TEST_F(CharacterControllerTest, FastMoversNeverTunnelThroughThinObstacles) {
    Ground();
    GameObject& obstacle = Box("Obstacle", {0.0f, 1.0f, 10.0f}, {6.0f, 2.0f, 0.5f});  // face at z = 9.75
    // The two runners stand at x = -1.5 and 1.5, both in front of the six-unit-wide obstacle and
    // too far apart to touch each other.
    CharacterController& runner = Runner({-1.5f, 0.0f, 0.0f});
    // This is about 0.667 units forward per frame, more than the obstacle's depth of 0.5; sixty
    // unhindered frames would reach z = 40.
    const Vector3 perFrame = Vector3{0.0f, -0.2f, 40.0f} * kFrame;
    for (int frame = 0; frame < 60; ++frame) runner.Move(perFrame);
    EXPECT_NEAR(Feet(runner).z, 9.25f, kRestTolerance);

    // One teleport-sized move is no different.
    CharacterController& other = Runner({1.5f, 0.0f, 0.0f});
    // The target lies far behind the obstacle, so looking only at the end position would find
    // nothing; the whole path has to be tested.
    other.Move({0.0f, 0.0f, 100.0f});
    EXPECT_NEAR(Feet(other).z, 9.25f, kRestTolerance);
    ASSERT_EQ(Recorder(other).hits.size(), 1u);
    EXPECT_EQ(Recorder(other).hits[0].collider, obstacle.GetComponent<BoxCollider>());
}

TEST_F(CharacterControllerTest, TriggersInactiveAndGoingCollidersDoNotBlock) {
    Ground();
    TriggerBox("Ring", {0.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& wall = Box("Wall", {0.0f, 1.0f, 4.0f}, {4.0f, 2.0f, 0.5f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});

    wall.SetActive(false);
    runner.Move({0.0f, -0.1f, 6.0f});
    // The path crosses both the ring and the inactive wall, and the full six units are still
    // covered.
    EXPECT_NEAR(Feet(runner).z, 6.0f, 1e-3f);

    wall.SetActive(true);
    runner.Move({0.0f, -0.1f, -6.0f});
    // On the way back the wall is active again; its far face at 4.25 plus the radius gives 4.75.
    EXPECT_NEAR(Feet(runner).z, 4.75f, kRestTolerance);

    world.Destroy(wall);  // at the end of the frame, yet already out of the way
    runner.Move({0.0f, -0.1f, -6.0f});
    // From 4.75 the full six units lead to -1.25, straight through the place of the destroyed
    // wall.
    EXPECT_NEAR(Feet(runner).z, -1.25f, kRestTolerance);
    for (const ControllerColliderHit& hit : Recorder(runner).hits) EXPECT_NE(hit.gameObject().name, "Ring");
}

TEST_F(CharacterControllerTest, AnObstacleDestroyedByItsHitIsGoneForTheNextMove) {
    Ground();
    Box("Barrel", {0.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 0.5f}).tag = "Obstacle";
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    int barrelHits = 0;
    // The callback runs inside Move, so the barrel is destroyed while the mover is still dealing
    // with that contact.
    Recorder(runner).onHit = [&](const ControllerColliderHit& hit) {
        if (!hit.gameObject().CompareTag("Obstacle")) return;
        ++barrelHits;
        runner.world().Destroy(hit.gameObject());
    };
    runner.Move({0.0f, -0.1f, 3.0f});
    runner.Move({0.0f, -0.1f, 3.0f});
    EXPECT_EQ(barrelHits, 1);
    // The first move still stops at the barrel, at 1.75 - 0.5 = 1.25, and the second adds its full
    // 3. A barrel that vanished in the middle of the first move would give a larger z.
    EXPECT_NEAR(Feet(runner).z, 4.25f, kRestTolerance);
}

TEST_F(CharacterControllerTest, FollowsParentsScaleAndMovesMadeAfterItEntered) {
    Ground();
    GameObject& part = world.CreateGameObject("Part");
    GameObject& block = Box("Block", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    block.transform.SetParent(&part.transform, false);
    // Moved and scaled after the collider entered the world: a 2x2x2 block centred at (0, 1, 6).
    part.transform.localPosition = {0.0f, 0.0f, 6.0f};
    // The scale applies to the block's local offset as well as its size: the centre rises from 0.5
    // to 1 and the near face lands at z = 6 - 1 = 5.
    part.transform.localScale = {2.0f, 2.0f, 2.0f};
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    runner.Move({0.0f, -0.1f, 10.0f});
    EXPECT_NEAR(Feet(runner).z, 4.5f, kRestTolerance);
    const Bounds bounds = block.GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(bounds.min.z, 5.0f, 1e-3f);
    EXPECT_NEAR(bounds.max.y, 2.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, CollidersOfTheMoversOwnChildrenDoNotBlockIt) {
    Ground();
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    // The board overlaps the capsule from the start and travels with it, so treating it as an
    // obstacle would hinder every move.
    GameObject& board = Box("Skateboard", {0.0f, 0.2f, 0.5f}, {0.6f, 0.2f, 1.5f});
    board.transform.SetParent(&runner.transform(), false);
    runner.Move({0.0f, -0.1f, 3.0f});
    EXPECT_NEAR(Feet(runner).z, 3.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, AMoverThatIsSwitchedOffDoesNotMove) {
    Ground();
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    runner.SetEnabled(false);
    EXPECT_EQ(runner.Move({0.0f, 0.0f, 2.0f}), CollisionFlags::None);
    EXPECT_EQ(Feet(runner), Vectors::zero);
    runner.SetEnabled(true);
    // A NaN must be turned down before it reaches the position, since further arithmetic on it
    // would stay NaN.
    runner.Move({0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(Feet(runner), Vectors::zero);
    // Each of the two refused moves writes one line to the log.
    EXPECT_EQ(world.log.Lines().size(), 2u);
}

}  // namespace
