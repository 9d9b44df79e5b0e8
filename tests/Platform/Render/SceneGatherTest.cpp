/*
 * Fills a scene, gathers it and reads the resulting draw list: which meshes are in it, in which of
 * the opaque and transparent lists, with what colour, place and camera. Gathering reads the world
 * as it stands, so the tests set positions and flags directly and gather without stepping. Each
 * gather replaces the contents of the list, which lets a test change something and gather again.
 */
#include <gtest/gtest.h>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/World.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/SceneGather.h"
#include "Platform/Render/SceneLighting.h"
#include "Platform/Render/ShaderGlobals.h"
#include "tests/Platform/Render/GatherScene.h"

TEST(SceneGather, DrawsWhatIsVisibleWithMaterialTimesTint) {
    GatherScene scene;
    MeshRenderer& box = scene.Add("Box", {1.0f, 0.5f, 0.25f, 1.0f});
    box.tint = {0.5f, 1.0f, 1.0f, 1.0f};
    box.sharedMaterial.emissive = {0.2f, 0.1f, 0.0f, 1.0f};
    scene.Add("Sphere", {1, 1, 1, 1}).visible = false;
    scene.Add("Cone", {1, 1, 1, 1}).SetEnabled(false);
    scene.Add("Torus", {1, 1, 1, 1}).gameObject().SetActive(false);
    // The alpha of 0.5 is what sends this one to the transparent list.
    scene.Add("BlobShadow", {0, 0, 0, 0.5f});
    scene.Add("Cylinder", {1, 1, 1, 1}, {0.0f, 0.0f, -60.0f});  // far behind the camera
    scene.Add("Octahedron", {1, 1, 1, 1}, {0.0f, 0.0f, 500.0f});  // lost in the haze
    scene.Gather();
    ASSERT_EQ(scene.list.opaque.size(), 1u);
    EXPECT_EQ(scene.list.opaque[0].mesh, "Box");
    // Colour and tint multiply channel by channel: 1 x 0.5, 0.5 x 1 and 0.25 x 1.
    EXPECT_EQ(scene.list.opaque[0].color, Vector4(0.5f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(scene.list.opaque[0].emissive, Vector3(0.2f, 0.1f, 0.0f));
    // Column 3 of a model matrix holds its translation.
    EXPECT_EQ(Vector3(scene.list.opaque[0].model[3]), Vector3(0.0f, 0.0f, 10.0f));
    ASSERT_EQ(scene.list.transparent.size(), 1u);
    EXPECT_EQ(scene.list.transparent[0].mesh, "BlobShadow");
}

TEST(SceneGather, ReadsCameraCurveLightingAndParticles) {
    GatherScene scene;
    scene.world.Server<ShaderGlobals>().SetGlobalFloat(ShaderGlobals::PropertyToID("_CurveStrength"), 0.004f);
    SceneLighting& lighting = scene.world.CreateGameObject("Light").AddComponent<SceneLighting>();
    lighting.lighting.fogEnd = 60.0f;
    ParticleSystem& dust = scene.world.CreateGameObject("Dust").AddComponent<ParticleSystem>();
    dust.gameObject().transform.SetPosition({1.0f, 0.0f, 5.0f});
    dust.Emit(5);
    scene.Gather();
    EXPECT_FLOAT_EQ(scene.list.curveStrength, 0.004f);
    EXPECT_EQ(scene.list.lighting.fogEnd, 60.0f);
    EXPECT_EQ(scene.list.camera.position, Vector3(0.0f, 3.0f, -6.0f));
    EXPECT_EQ(scene.list.billboards.size(), 5u);
    // Looking along +z: a point ahead lands in front of the camera (positive view depth).
    const Vector4 ahead = scene.list.camera.view * Vector4(0.0f, 3.0f, 10.0f, 1.0f);
    EXPECT_GT(ahead.z, 0.0f);
}

TEST(SceneGather, FiguresArePosedByTheirRegisteredPoserFromTheirAnimator) {
    GatherScene scene;
    Looks& looks = scene.world.InstallServer<Looks>();
    // The poser turns one figure into several parts, each placed relative to the object. It takes
    // the animator by pointer and tests it for null before reading the flag.
    looks.figures.Register(
        "Dancer", [](const Material& material, const Animator* animator, float, std::vector<FigurePart>& parts) {
            const float height = animator && animator->GetBool("Spin") ? 2.0f : 1.0f;
            parts.push_back({"Box", glm::translate(Matrix4(1.0f), Vector3(0.0f, height, 0.0f)), material.color});
            parts.push_back({"Sphere", Matrix4(1.0f), Color{0.0f, 0.0f, 1.0f, 1.0f}});
        });
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Spin");
    controller->AddState("Idle", 1.0f, true);
    GameObject& dancer = scene.world.CreateGameObject("Dancer");
    dancer.transform.SetPosition({0.0f, 0.0f, 5.0f});
    Animator& animator = dancer.AddComponent<Animator>(std::shared_ptr<const AnimatorController>(controller));
    dancer.AddComponent<SkinnedMeshRenderer>("Dancer", Material("Red", {1.0f, 0.0f, 0.0f, 1.0f}));
    scene.Gather();
    // The list points at the registry inside the installed Looks and does not copy it.
    EXPECT_EQ(scene.list.meshes, &looks.meshes);
    ASSERT_EQ(scene.list.opaque.size(), 2u);
    EXPECT_EQ(scene.list.opaque[0].mesh, "Box");
    EXPECT_EQ(scene.list.opaque[0].color, Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(scene.list.opaque[0].model[3], Vector4(0.0f, 1.0f, 5.0f, 1.0f));  // object's place times the part's
    EXPECT_EQ(scene.list.opaque[1].color, Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    // The flag is read afresh at each gather, so the box rises from 1 to 2 without a step in
    // between.
    animator.SetBool("Spin", true);
    scene.Gather();
    ASSERT_EQ(scene.list.opaque.size(), 2u);
    EXPECT_EQ(scene.list.opaque[0].model[3], Vector4(0.0f, 2.0f, 5.0f, 1.0f));
}

TEST(SceneGather, WithoutRegisteredLooksAFigureNameIsOneMesh) {
    GatherScene scene;
    scene.Add("Dancer", {1, 1, 1, 1});
    scene.Gather();
    // With no Looks installed there is no mesh registry to point at, and the name passes through
    // unchanged.
    EXPECT_EQ(scene.list.meshes, nullptr);
    ASSERT_EQ(scene.list.opaque.size(), 1u);
    EXPECT_EQ(scene.list.opaque[0].mesh, "Dancer");
}

TEST(SceneGather, WhatStandsBetweenTheEyeAndTheFollowedObjectIsSeeThrough) {
    GatherScene scene;
    GameObject& eye = *scene.world.Find("Camera");
    GameObject& runner = scene.Add("Box", {1, 1, 1, 1}, {0.0f, 0.0f, 0.0f}).gameObject();
    GameObject& arm = scene.world.CreateGameObject("Arm", &runner.transform);
    arm.transform.localPosition = {0.0f, 1.0f, -0.5f};  // across the line, but the runner's own
    arm.AddComponent<MeshRenderer>("Cylinder", Color{1, 1, 1, 1});
    FollowCamera& follow = eye.AddComponent<FollowCamera>();
    // The world must not be stepped after this, as the follow camera would then move the eye away
    // from the place the geometry below relies on.
    follow.follow = runner;
    // The camera at (0, 3, -6) looks at the runner's middle, a unit above its feet.
    MeshRenderer& across = scene.Add("Sphere", {1, 1, 1, 1}, {0.0f, 2.0f, -3.0f});
    across.gameObject().transform.localScale = {3.0f, 0.5f, 0.5f};
    // At the same height and depth but four units to the side, clear of the line.
    scene.Add("Cone", {1, 1, 1, 1}, {4.0f, 2.0f, -3.0f});
    // The eye itself inside a wide panel.
    MeshRenderer& around = scene.Add("Torus", {1, 1, 1, 0.8f}, {0.0f, 3.0f, -6.0f});
    around.gameObject().transform.localScale = {4.0f, 4.0f, 0.3f};
    scene.Gather();

    // Looks in both lists, since fading can change which one an item belongs to. The result of -1
    // for a missing mesh matches none of the expected values, so a mesh that was not drawn fails
    // too.
    auto alphaOf = [&](std::string_view mesh) {
        for (const auto* items : {&scene.list.opaque, &scene.list.transparent}) {
            for (const DrawItem& item : *items) {
                if (item.mesh == mesh) return item.color.a;
            }
        }
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(alphaOf("Sphere"), 0.3f);
    // Fading multiplies the alpha the material already has, giving 0.24 here, and does not replace
    // it.
    EXPECT_FLOAT_EQ(alphaOf("Torus"), 0.8f * 0.3f);
    EXPECT_FLOAT_EQ(alphaOf("Cone"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("Box"), 1.0f) << "the followed object never fades";
    // The arm is a child of the followed object, so it counts as part of it and stays solid.
    EXPECT_FLOAT_EQ(alphaOf("Cylinder"), 1.0f);
}

TEST(SceneGather, ATallScreenWidensTheViewToKeepTheCamerasSideToSideFloor) {
    GatherScene scene;
    Camera& camera = *scene.world.FindObjectOfType<Camera>();
    // With a vertical view of 60 degrees, a 1280 by 720 screen sees about 91 degrees across, above
    // this floor; turned upright it would see only about 36.
    camera.minHorizontalFieldOfView = 78.0f;
    // Landscape already sees wider than the floor: the vertical view stays.
    scene.gather.Gather(scene.world, {1280, 720}, scene.list);
    const Matrix4 wide = scene.list.camera.projection;
    EXPECT_NEAR(wide[1][1], 1.0f / std::tan(glm::radians(30.0f)), 1e-4f);
    // Portrait: the horizontal view is held at the floor.
    scene.gather.Gather(scene.world, {720, 1280}, scene.list);
    // The first projection entry is one over the tangent of half the horizontal angle, so this
    // recovers the full angle. Holding it at 78 degrees on the upright screen takes a vertical
    // view of about 110.
    const float horizontal = 2.0f * std::atan(1.0f / scene.list.camera.projection[0][0]);
    EXPECT_NEAR(glm::degrees(horizontal), 78.0f, 0.1f);
}
