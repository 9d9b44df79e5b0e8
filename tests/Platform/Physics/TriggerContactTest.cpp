/*
 * Steps the world with triggers and movers overlapping and reads, from the recorder on each
 * object, the names of what it touched. A contact is reported to both sides when an overlap
 * begins, not again while it lasts, and once more after it has been broken. Movers here are
 * character controllers and colliders marked isKinematicBody. Since contacts are reported during
 * world.Step, each change of position, layer or activity is followed by a step before the records
 * are read.
 */
#include "tests/Platform/Physics/PhysicsFixture.h"

namespace {

class TriggerContactTest : public PhysicsTest {
protected:
    // Runs forward at a steady pace, frame after frame, as the runner does.
    void RunFrames(CharacterController& runner, int frames, float speed = 10.0f) {
        for (int i = 0; i < frames; ++i) {
            // The small downward part presses the runner onto the ground; at the default speed a
            // frame of 1/60 second carries it a sixth of a unit forward.
            runner.Move({0.0f, -0.1f, speed * kFrame});
            world.Step(kFrame);
        }
    }
};

TEST_F(TriggerContactTest, EnterFiresOnceOnBothObjectsWhileTheyOverlap) {
    Ground();
    GameObject& ring = TriggerBox("Ring", {0.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 1.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});

    RunFrames(runner, 6);  // 1 unit: not there yet
    EXPECT_TRUE(Recorder(ring).triggers.empty());
    RunFrames(runner, 12);  // through and past it
    EXPECT_EQ(Recorder(ring).triggers, std::vector<std::string>{"Runner"});
    EXPECT_EQ(Recorder(runner).triggers, std::vector<std::string>{"Ring"});
}

TEST_F(TriggerContactTest, FiresAgainAfterLeavingAndComingBack) {
    GameObject& zone = TriggerBox("Zone", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    // Two steps inside the zone must leave one record, as the second only continues the overlap.
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_EQ(Recorder(zone).triggers.size(), 1u);

    // The world has to step while the runner is away, so that the overlap is seen to end; there
    // and back within one frame would not show a parting. The last of the steps below checks that
    // the return, too, counts once.
    runner.Move({0.0f, 0.0f, 5.0f});
    world.Step(kFrame);
    runner.Move({0.0f, 0.0f, -5.0f});
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(Recorder(zone).triggers.size(), 2u);
}

TEST_F(TriggerContactTest, ATriggerDeactivatedOnContactFiresNoMore) {
    GameObject& ring = TriggerBox("Ring", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& coin = TriggerBox("Coin", {0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    int collected = 0;
    // The lambda captures locals by reference, which holds because every step that can call it
    // runs within this test.
    Recorder(ring).onTrigger = [&](Collider& other) {
        ++collected;
        ring.SetActive(false);
        coin.SetActive(false);  // a hook may switch off another pending contact too
    };
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(Recorder(coin).triggers.empty());
    // The runner still hears of the ring, although the ring's own hook has just switched it off;
    // the coin's contact is dropped for both sides.
    EXPECT_EQ(Recorder(runner).triggers, std::vector<std::string>{"Ring"});
    EXPECT_FALSE(ring.GetComponent<BoxCollider>()->IsInPhysicsWorld());

    // Switched on again while still overlapping, it is a new contact.
    ring.SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(collected, 2);
}

TEST_F(TriggerContactTest, ATriggerMovingIntoAStillMoverCounts) {
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    GameObject& ring = TriggerBox("Ring", {0.0f, 1.0f, 6.0f}, {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 60; ++i) {
        // A quarter of a unit a frame is less than the ring's depth of half a unit, so it cannot
        // jump over the runner. In 60 frames it goes from z = 6 to z = -9, in one side and out of
        // the other, which must still give one contact.
        ring.transform.localPosition.z -= 15.0f * kFrame;  // homing in
        world.Step(kFrame);
    }
    EXPECT_EQ(Recorder(ring).triggers, std::vector<std::string>{"Runner"});
    EXPECT_EQ(Recorder(runner).triggers, std::vector<std::string>{"Ring"});
}

TEST_F(TriggerContactTest, SwitchedOffLayerPairsMakeNoContacts) {
    TriggerBox("Gate", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 7);
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f}, 6);
    physics().IgnoreLayerCollision(6, 7, true);
    world.Step(kFrame);
    EXPECT_TRUE(Recorder(runner).triggers.empty());
    // Switched back on while inside: that is when the contact begins.
    physics().IgnoreLayerCollision(6, 7, false);
    world.Step(kFrame);
    EXPECT_EQ(Recorder(runner).triggers, std::vector<std::string>{"Gate"});
}

TEST_F(TriggerContactTest, OnlyMoversMakeContacts) {
    GameObject& zone = TriggerBox("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    Box("Rock", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});  // scenery: no contact
    TriggerBox("Other zone", {0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});  // two triggers: none
    GameObject& cart = Box("Cart", {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // The cart spans x from 0.5 to 1.5, so it overlaps both zones, and this flag alone sets it
    // apart from the rock.
    cart.GetComponent<BoxCollider>()->isKinematicBody = true;  // a body: contact
    world.Step(kFrame);
    EXPECT_EQ(Recorder(zone).triggers, std::vector<std::string>{"Cart"});
    // The comparison covers order as well: the zone created first is expected first.
    EXPECT_EQ(Recorder(cart).triggers, (std::vector<std::string>{"Zone", "Other zone"}));
}

TEST_F(TriggerContactTest, AKinematicTriggerOnTheRunnerCollectsTriggersButNotItsRunner) {
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    GameObject& magnet = world.CreateGameObject("Magnet field");
    magnet.transform.SetParent(&runner.transform(), false);
    SphereCollider& field = magnet.AddComponent<SphereCollider>();
    field.radius = 3.0f;
    field.isTrigger = true;
    // Without this the field would be a plain trigger, and two plain triggers make no contact with
    // each other.
    field.isKinematicBody = true;
    magnet.AddComponent<ContactRecorder>();
    GameObject& ring = TriggerBox("Ring", {0.0f, 1.0f, 2.5f}, {0.5f, 0.5f, 0.5f});
    GameObject& far = TriggerBox("Far ring", {0.0f, 1.0f, 8.0f}, {0.5f, 0.5f, 0.5f});

    world.Step(kFrame);
    // The ring's nearest point is about 2.4 from the field's centre, within the radius of 3, while
    // the far ring starts almost 7.8 away. The field also overlaps the runner it hangs on, yet
    // neither side may record that.
    EXPECT_EQ(Recorder(magnet).triggers, std::vector<std::string>{"Ring"});
    EXPECT_EQ(Recorder(ring).triggers, std::vector<std::string>{"Magnet field"});
    EXPECT_TRUE(Recorder(runner).triggers.empty());

    // The field follows the runner.
    runner.Move({0.0f, 0.0f, 5.0f});
    // After the move the far ring's nearest point is about 2.9 from the centre, just inside the
    // field, though still well ahead of the runner's own body.
    world.Step(kFrame);
    EXPECT_EQ(Recorder(far).triggers, std::vector<std::string>{"Magnet field"});
}

TEST_F(TriggerContactTest, HooksMayDestroyBothSidesAndWhatIsGoingMakesNoContacts) {
    Runner({0.0f, 0.0f, 0.0f});
    GameObject& obstacle = TriggerBox("Obstacle", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject& beside = TriggerBox("Beside", {0.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f});
    int obstacleContacts = 0;
    // Destroying objects inside a hook is allowed: contacts already found in this step are still
    // delivered, and both objects have left the physics world by the time the step returns.
    Recorder(obstacle).onTrigger = [&](Collider& other) {
        ++obstacleContacts;
        world.Destroy(other.gameObject());
        world.Destroy(obstacle);
    };
    world.Step(kFrame);
    EXPECT_EQ(obstacleContacts, 1);
    // Its contact was found in the same frame, before the runner was doomed.
    EXPECT_EQ(Recorder(beside).triggers, std::vector<std::string>{"Runner"});
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(physics().Colliders().size(), 1u);
    EXPECT_EQ(physics().Colliders()[0]->gameObject().name, "Beside");

    // A mover doomed this frame makes no new contacts.
    CharacterController& next = Runner({0.0f, 0.0f, 5.0f});
    world.Destroy(next.gameObject());
    // The move puts the doomed runner inside the remaining trigger, so only its pending
    // destruction can keep the count at 1.
    next.Move({0.0f, 0.0f, -5.0f});
    world.Step(kFrame);
    EXPECT_EQ(Recorder(beside).triggers.size(), 1u);
}

}  // namespace
