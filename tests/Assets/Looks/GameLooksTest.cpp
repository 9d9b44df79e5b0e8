/*
 * Checks the game's meshes, icons and runner figures as data, without opening a window. The first
 * two tests install the looks into an empty world and query its registries by name. The third
 * gathers a small scene twice and compares the draw items, which shows that the animator's state
 * reaches the figure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Assets/Looks/GameIcons.h"
#include "Assets/Looks/GameLooks.h"
#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Primitives.h"
#include "Platform/Render/SceneGather.h"
#include "tests/Platform/Render/GatherScene.h"

namespace {

// Installs first, because the Looks server is dereferenced without a check. The result belongs to
// the world and is valid only as long as it lives.
const Looks& InstalledLooks(World& world) {
    InstallGameLooks(world);
    return *world.FindServer<Looks>();
}

}  // namespace

TEST(GameLooks, EveryModelBuildsAMeshInsideItsBoxAndSplitsToBend) {
    World world;
    const MeshRegistry& meshes = InstalledLooks(world).meshes;
    const std::vector<std::string_view> names = meshes.Names();
    for (std::string_view name : {"Heart", "Star", "Cloud", "Magnet", "Scooter", "Barrier", "TrafficCone", "Tree",
                                  "Rock", "Lamp", "Bush", "Coin"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (std::string_view name : names) {
        EXPECT_FALSE(IsPrimitiveName(name)) << name << " would hide behind the primitive";
        const std::optional<MeshData> mesh = meshes.Build(name);
        // Must stop the test on an empty result, as the mesh is dereferenced from here on.
        ASSERT_TRUE(mesh) << name;
        EXPECT_GT(mesh->TriangleCount(), 0) << name;
        Vector3 min, max;
        mesh->Bounds(min, max);
        // Limits the box's diagonal, not its sides: a 2 by 2 by 2 box measures about 3.46 and
        // passes, while one of 4 by 1 by 1 measures about 4.24 and fails.
        EXPECT_LE(glm::length(max - min), 4.0f) << name;
        // Lighting expects unit normals; a longer or shorter one would change the model's
        // brightness.
        for (const MeshVertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
        // A finer build has to add triangles, since a flat face bends only where it has vertices.
        // A model that ignored the request would stay stiff on a curved track.
        EXPECT_GT(meshes.Build(name, {16, 16, 16})->TriangleCount(), mesh->TriangleCount()) << name;
    }
}

TEST(GameLooks, EveryIconTheGameNamesHasAPainter) {
    World world;
    const SpriteRegistry& sprites = InstalledLooks(world).sprites;
    using namespace Sprites;
    for (std::string_view name : {kRing,           kGem,
                                  kHeart,          kMagnet,
                                  kDoubleScore,    kScooter,
                                  kStar,           kTrophy,
                                  kLock,           kCheck,
                                  kClose,          kPause,
                                  kPlay,           kBack,
                                  kHome,           kSettings,
                                  kMusic,          kSound,
                                  kShop,           kBag,
                                  kGift,           kChest,
                                  kVideo,          kLeaderboard,
                                  kPerson,         kGlobe,
                                  kRestart,        kQuit,
                                  kScoreBadge,     kScoreBadgeX2,
                                  kScoreBadgeX4,   kRingX2,
                                  kCharacter0,     kCharacter1,
                                  kCharacter2,     kCharacter0Dark,
                                  kCharacter1Dark, kCharacter2Dark,
                                  kHairBlue,       kHairYellow}) {
        // Only asks whether a painter is registered under the name; nothing is painted here.
        EXPECT_TRUE(sprites.Find(name)) << name;
    }
    EXPECT_FALSE(sprites.Find(kPanel));  // the platform's own shape
}

TEST(GameLooks, TheRunnerFiguresArePosedFromTheirAnimatorWhenDrawn) {
    GatherScene scene;
    InstallGameLooks(scene.world);
    auto controller = std::make_shared<AnimatorController>();
    // The parameter has to be declared on the controller, as the animator is driven through it
    // below.
    controller->AddBool("IsDriving");
    controller->AddState("Run", 0.6f, true);
    GameObject& model = scene.world.CreateGameObject("Model");
    model.transform.SetPosition({0.0f, 0.0f, 5.0f});
    Animator& animator = model.AddComponent<Animator>(std::shared_ptr<const AnimatorController>(controller));
    model.AddComponent<SkinnedMeshRenderer>("Hero", FigureMaterial(2, false));
    scene.Gather();
    // Copied, because the next Gather changes the scene's list and the two poses are compared
    // afterwards.
    const std::vector<DrawItem> running = scene.list.opaque;
    EXPECT_GT(running.size(), 20u);
    animator.SetBool("IsDriving", true);
    scene.Gather();
    // Both poses must give the same number of parts, so that index 3 means the same part in each
    // list and is within range.
    ASSERT_EQ(scene.list.opaque.size(), running.size());
    EXPECT_NE(scene.list.opaque[3].model, running[3].model);  // riding, not running
}
