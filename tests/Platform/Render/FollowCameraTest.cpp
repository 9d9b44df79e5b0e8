/*
 * Steps a small world in which a camera follows a runner and checks where the camera ends up. On
 * the first frame with a new target it jumps straight to the target's position plus its offset;
 * after that it eases sideways while staying locked along z. With its target destroyed it holds
 * still until it is given another.
 */
#include <gtest/gtest.h>

#include "Platform/Core/World.h"
#include "Platform/Render/FollowCamera.h"

namespace {

// Members are built in the order they are declared, so the world must stay first: the objects and
// the camera below it are references into it.
struct Rig {
    World world;
    GameObject& runner = world.CreateGameObject("Runner");
    GameObject& cameraObject = world.CreateGameObject("Camera");
    FollowCamera& camera = cameraObject.AddComponent<FollowCamera>();

    Rig() {
        camera.follow = runner;
        camera.lookAt = runner;
    }
};

}  // namespace

TEST(FollowCamera, SnapsBehindItsTargetOnTheFirstFrame) {
    Rig rig;
    rig.runner.transform.SetPosition({3.0f, 0.0f, 100.0f});
    rig.world.Step(1.0f / 60.0f);
    const Vector3 expected = Vector3(3.0f, 0.0f, 100.0f) + rig.camera.offset;
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform.Position(), expected), 0.0f, 1e-4f);
    // Looking ahead of the runner: forward points along +z and slightly down.
    const Vector3 forward = rig.cameraObject.transform.Forward();
    EXPECT_GT(forward.z, 0.8f);
    EXPECT_LT(forward.y, 0.0f);
}

TEST(FollowCamera, TrailsSidewaysButKeepsUpAlongTheRun) {
    Rig rig;
    // This step uses up the initial snap, so the move that follows is damped.
    rig.world.Step(1.0f / 60.0f);
    rig.runner.transform.SetPosition({3.0f, 0.0f, 10.0f});  // a lane change and a stretch of running
    rig.world.Step(1.0f / 60.0f);
    const Vector3 position = rig.cameraObject.transform.Position();
    EXPECT_GT(position.x, 0.0f);
    EXPECT_LT(position.x, 3.0f);  // damped
    EXPECT_NEAR(position.z, 10.0f + rig.camera.offset.z, 1e-4f);  // rigid along z
    // Two seconds of frames let the sideways easing settle on the runner's x of 3.
    for (int i = 0; i < 120; ++i) rig.world.Step(1.0f / 60.0f);
    EXPECT_NEAR(rig.cameraObject.transform.Position().x, 3.0f, 1e-3f);
}

TEST(FollowCamera, StaysPutOnceTheTargetIsGoneAndSnapsToANewOne) {
    Rig rig;
    rig.world.Step(1.0f / 60.0f);
    const Vector3 before = rig.cameraObject.transform.Position();
    rig.world.Destroy(rig.runner);
    rig.world.Step(1.0f / 60.0f);
    rig.world.Step(1.0f / 60.0f);
    EXPECT_EQ(rig.cameraObject.transform.Position(), before);

    GameObject& next = rig.world.CreateGameObject("Next");
    next.transform.SetPosition({-3.0f, 0.0f, 50.0f});
    rig.camera.follow = next;
    rig.camera.lookAt = next;
    rig.world.Step(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(rig.cameraObject.transform.Position(), next.transform.Position() + rig.camera.offset),
                0.0f, 1e-4f);
}
