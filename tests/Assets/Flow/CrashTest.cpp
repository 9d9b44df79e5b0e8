// The crash's weight: the runner is knocked down where it stood, the camera jolts, and what it ran
// into rocks, while the revive screen still opens 1.5 s after the death.
#include "Assets/Prefabs/HazardPrefabs.h"
#include "Assets/Scripts/HitWobble.h"
#include "Assets/Scripts/KnockDown.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/MeshRenderer.h"
#include "tests/Support/FlowTestWorld.h"

TEST(CrashTest, TheRunnerFallsInItsOwnLookTheCameraJoltsAndTheObstacleRocks) {
    FlowTestWorld game;
    game.StartRun();
    Player& runner = *game.runner();
    const std::string look = runner.GetComponentInChildren<SkinnedMeshRenderer>()->mesh;
    GameObject& crate =
        game.world.Instantiate(kLaneBlock, runner.GetPosition() + Vector3{0.0f, 0.0f, 3.0f}, kIdentityRotation);
    const Vector3 eyeBefore = game.world.FindObjectOfType<FollowCamera>()->transform().Position();
    game.KillRunner();

    const KnockDown* crash = game.world.FindObjectOfType<KnockDown>();
    ASSERT_NE(crash, nullptr);
    const GameObject& body = *crash->figure.Get();
    EXPECT_EQ(body.GetComponent<SkinnedMeshRenderer>()->mesh, look);
    EXPECT_NE(crate.GetComponent<HitWobble>(), nullptr) << "the crate it ran into";
    game.Step(3);
    EXPECT_NE(game.world.FindObjectOfType<FollowCamera>()->transform().Position(), eyeBefore) << "no jolt";
    game.RunSeconds(0.5f);
    EXPECT_LT(glm::dot(body.transform.Up(), Vectors::up), 0.3f) << "still standing";

    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("ReviveScreen"); }, 3.0f));
    EXPECT_TRUE(body.activeInHierarchy()) << "the fallen runner lies under the revive screen";
}
