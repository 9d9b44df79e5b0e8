#include "Assets/Prefabs/MenuBackdropPrefab.h"

#include "Assets/Looks/RunnerFigures.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Scripts/PlayerMenu.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"

namespace {
// The stroll runs across the view and ends out of sight on both sides, even on a wide screen.
constexpr float kStrollHalfWidth = 16.0f;
constexpr float kStrollDepth = 4.0f;
constexpr float kShortestPause = 2.0f;
constexpr float kLongestPause = 5.0f;
constexpr int kStrollingCharacter = 0;

std::shared_ptr<const AnimatorController> WalkAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->AddState("Walk", 0.9f, true);
        return std::shared_ptr<const AnimatorController>(std::move(built));
    }();
    return controller;
}

// In tiles: the haze is worked out at the corners of each piece, and a few huge pieces would
// take the far haze all the way to the camera.
void BuildMeadow(World& world) {
    GameObject& meadow = world.CreateGameObject("Meadow");
    constexpr float kTile = 8.0f;
    for (int row = 0; row < 6; ++row) {
        for (int column = -6; column < 6; ++column) {
            const float z = static_cast<float>(row) * kTile + kTile * 0.5f - 2.0f;
            GameObject& tile = AddChild(meadow, "Tile", {(static_cast<float>(column) + 0.5f) * kTile, -0.5f, z});
            tile.transform.localScale = {kTile, 1.0f, kTile};
            const Color grass =
                (row + column) % 2 == 0 ? Color{0.42f, 0.72f, 0.36f, 1.0f} : Color{0.39f, 0.68f, 0.34f, 1.0f};
            tile.AddComponent<MeshRenderer>("Box", grass);
        }
    }
    // The footpath the character strolls along, in pieces like the grass.
    for (int column = -6; column < 6; ++column) {
        GameObject& stone =
            AddChild(meadow, "Path", {(static_cast<float>(column) + 0.5f) * kTile, -0.48f, kStrollDepth});
        stone.transform.localScale = {kTile, 1.0f, 1.6f};
        stone.AddComponent<MeshRenderer>("Box", Color{0.72f, 0.6f, 0.42f, 1.0f});
    }
    const Vector3 clouds[] = {{-14.0f, 12.0f, 40.0f}, {10.0f, 15.0f, 50.0f}, {24.0f, 10.0f, 36.0f}};
    for (const Vector3& place : clouds) {
        GameObject& cloud = world.CreateGameObject("Cloud");
        cloud.transform.localPosition = place;
        cloud.transform.localScale = Vector3(4.0f);
        cloud.AddComponent<MeshRenderer>("Cloud", Color{1.0f, 1.0f, 1.0f, 0.95f});
    }
}

PlayerMenu& BuildStroll(World& world) {
    GameObject& stroll = world.CreateGameObject("MenuStroll");
    GameObject& pointA = AddChild(stroll, "PointA", {-kStrollHalfWidth, 0.0f, kStrollDepth});
    GameObject& pointB = AddChild(stroll, "PointB", {kStrollHalfWidth, 0.0f, kStrollDepth});
    // The model walks along +x: turned a quarter from the figure's own +z.
    GameObject& model = world.CreateGameObject("StrollingCharacter");
    model.transform.localRotation = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
    model.AddComponent<Animator>(WalkAnimatorController());
    model.AddComponent<SkinnedMeshRenderer>(std::string(FigureName(kStrollingCharacter)),
                                            FigureMaterial(kStrollingCharacter, false));
    PlayerMenu& walker = stroll.AddComponent<PlayerMenu>();
    walker.playerModel = model;
    walker.pointA = pointA;
    walker.pointB = pointB;
    walker.minTime = kShortestPause;
    walker.maxTime = kLongestPause;
    return walker;
}
}  // namespace

PlayerMenu& BuildMenuBackdrop(World& world) {
    GameObject& camera = world.CreateGameObject("Main Camera");
    camera.transform.localPosition = {0.0f, 3.35f, -4.0f};
    camera.transform.localRotation = glm::angleAxis(glm::radians(6.0f), Vector3(1.0f, 0.0f, 0.0f));
    camera.AddComponent<Camera>();
    BuildMeadow(world);
    return BuildStroll(world);
}
