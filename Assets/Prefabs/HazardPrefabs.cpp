/*
 * Builds the hazards of the run and registers each under its template name. Standing hazards
 * (barriers, crates, containers) get solid boxes and tags, while the moving ones go through
 * MakeEnemy, which gives them a trigger box, a MovingEnemy and an Obstacle. Each builder places
 * its parts relative to a root at ground level, so the y offsets are mostly half heights. Colours
 * that depend on the player's options come from ColoursFor at the moment of building.
 */
#include "Assets/Prefabs/HazardPrefabs.h"

#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/RunnerPrefabs.h"
#include "Assets/Scripts/MovingEnemy.h"
#include "Assets/Scripts/Obstacle.h"
#include "Assets/Scripts/PlayerOptions.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/MeshRenderer.h"

namespace {

using RunTuning::kLaneObstacleWidth;
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kHazardRed{0.86f, 0.12f, 0.1f, 1.0f};

// The hazards' colours. The colour-safe set keeps to colours the common colour-vision deficiencies
// tell apart (black, yellow, blue, orange) and marks every barrier with stripes, so no hazard is
// known by its hue alone.
struct HazardColours {
    // Near black in the colour-safe set, red otherwise.
    Color stripe;  // on white
    Color car;
    Color container;
    Color containerRoof;
    // Adds the bands in BuildLowBarrier; the high barrier is striped in both sets.
    bool stripedLowBarrier;
};

// The choice is read at build time and goes straight into the materials, so nothing here recolours
// a hazard that already stands. The values are given by position and must keep the order of the
// fields in HazardColours.
HazardColours ColoursFor(World& world) {
    if (PlayerOptions::SafeHazardColours(world)) {
        return {{0.08f, 0.08f, 0.08f, 1.0f}, {0.0f, 0.45f, 0.7f, 1.0f}, {0.9f, 0.6f, 0.0f, 1.0f},
                {0.7f, 0.45f, 0.0f, 1.0f}, true};
    }
    return {kHazardRed, {0.85f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.55f, 0.35f, 1.0f}, {0.15f, 0.45f, 0.3f, 1.0f}, false};
}

GameObject& BuildLowBarrier(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kLowBarrier));
    root.tag = "Obstacle";
    // Centred at half its height, so the box covers y = 0 to 1.
    AddSolidBox(root, {kLaneObstacleWidth, 1.0f, 0.4f}, {0.0f, 0.5f, 0.0f});
    AddMeshChild(root, "Barrier", "Barrier", Flat(kWhite), {0.0f, 0.5f, 0.0f}, {kLaneObstacleWidth, 1.0f, 1.0f});
    if (const HazardColours colours = ColoursFor(world); colours.stripedLowBarrier) {
        constexpr int kBands = 5;
        // Steps by two to fill bands 0, 2 and 4 of five and leave the white board showing between
        // them. Their centres come out at -0.4, 0 and 0.4 of the width. At z = -0.22 they stand
        // clear of the board, whose face is at -0.1.
        for (int i = 0; i < kBands; i += 2) {
            const float x = kLaneObstacleWidth * ((static_cast<float>(i) + 0.5f) / kBands - 0.5f);
            AddMeshChild(root, "Band", "Box", Flat(colours.stripe), {x, 0.75f, -0.22f},
                         {kLaneObstacleWidth / kBands, 0.5f, 0.05f});
        }
    }
    return root;
}

// The tag, the layer and the solid box are on the "Board" child, so the board is what gets hit and
// the root is only a holder. The space below 0.9 stays open, too low for a figure about 1.7 tall
// unless it ducks.
GameObject& BuildHighBarrier(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kHighBarrier));
    // Tall enough that even the highest jump of the last gear does not clear it.
    constexpr float kBottom = 0.9f;
    constexpr float kTop = 7.5f;
    GameObject& board = AddChild(root, "Board");
    board.tag = "Obstacle";
    board.layer = kOverheadLayer;
    // One box for sign and stripes together: 7.5 - 0.9 = 6.6 high, centred at 4.2.
    AddSolidBox(board, {kLaneObstacleWidth, kTop - kBottom, 0.4f}, {0.0f, (kTop + kBottom) * 0.5f, 0.0f});
    AddMeshChild(board, "Sign", "Barrier", Flat(kWhite), {0.0f, 1.6f, 0.0f}, {kLaneObstacleWidth, 1.4f, 2.0f});
    // Hazard stripes, red on white, never the gold of what can be picked up.
    constexpr int kStripes = 6;
    constexpr float kPanelBottom = 2.45f;
    // The stripes fill the height above the sign, which ends at 2.3: 7.5 - 2.45 = 5.05, or about
    // 0.84 each. The first is centred near 2.87, and the last ends exactly at kTop.
    const float stripe = (kTop - kPanelBottom) / static_cast<float>(kStripes);
    for (int i = 0; i < kStripes; ++i) {
        const Color colour = i % 2 == 0 ? ColoursFor(world).stripe : kWhite;
        AddMeshChild(board, "Panel", "Box", Flat(colour),
                     {0.0f, kPanelBottom + stripe * (static_cast<float>(i) + 0.5f), 0.0f},
                     {kLaneObstacleWidth, stripe, 0.3f});
    }
    const Material post = Flat({0.35f, 0.35f, 0.4f, 1.0f});
    // The posts are given no box, tag or layer: they are there for the eye only.
    AddMeshChild(root, "PostLeft", "Cylinder", post, {-1.4f, kTop * 0.5f, 0.0f}, {0.15f, kTop, 0.15f});
    AddMeshChild(root, "PostRight", "Cylinder", post, {1.4f, kTop * 0.5f, 0.0f}, {0.15f, kTop, 0.15f});
    return root;
}

GameObject& BuildLaneBlock(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kLaneBlock));
    root.tag = "Obstacle";
    // A single box spans both crates. The lower one fills y = 0 to 3 and the upper one 3 to 4.5,
    // and the box keeps its full width and length even where the upper crate is smaller.
    AddSolidBox(root, {kLaneObstacleWidth, 4.5f, 6.0f}, {0.0f, 2.25f, 0.0f});
    AddMeshChild(root, "CrateLow", "RoundedBox", Flat({0.65f, 0.42f, 0.2f, 1.0f}), {0.0f, 1.5f, 0.0f},
                 {kLaneObstacleWidth, 3.0f, 6.0f});
    AddMeshChild(root, "CrateTop", "RoundedBox", Flat({0.55f, 0.35f, 0.15f, 1.0f}), {0.0f, 3.75f, 0.5f},
                 {kLaneObstacleWidth * 0.9f, 1.5f, 4.0f});
    return root;
}

GameObject& BuildBigObstacle(World& world) {
    GameObject& root = world.CreateGameObject(std::string(kBigObstacle));
    const HazardColours colours = ColoursFor(world);
    const Material shell = Flat(colours.container);
    // Rooted between the two lanes it blocks: each half stands on one of them.
    for (float x : {-RunTuning::kHalfLaneDistance, RunTuning::kHalfLaneDistance}) {
        GameObject& half = AddMeshChild(root, x < 0.0f ? "ContainerLeft" : "ContainerRight", "Box", shell,
                                        {x, 2.25f, 0.0f}, {2.9f, 4.5f, 8.0f});
        // Each part carries the tag next to its own box, as the root has neither.
        half.tag = "BigObstacle";
        // A unit box is enough, because the object is already scaled to the container's size and
        // the collider scales with it. Passing the real size here would apply the scale twice.
        AddSolidBox(half, Vectors::one);
    }
    GameObject& roof =
        AddMeshChild(root, "Roof", "Box", Flat(colours.containerRoof), {0.0f, 4.6f, 0.0f}, {5.9f, 0.2f, 8.1f});
    roof.tag = "BigObstacle";
    AddSolidBox(roof, Vectors::one);
    return root;
}

// Shared base of the moving hazards. `reach` is the full size of the trigger box, which is raised
// by half its height to rest on the ground: 1.6 high for the car gives a centre at 0.8. A null
// horn leaves hornSFX unset. Returns the component so that the caller can set its speed and kind;
// the root is reached through gameObject().
MovingEnemy& MakeEnemy(World& world, std::string_view name, const Vector3& reach, const char* horn) {
    GameObject& root = world.CreateGameObject(std::string(name));
    AddSoundSource(root);
    MovingEnemy& enemy = root.AddComponent<MovingEnemy>();
    if (horn) enemy.hornSFX = RunSound(world, horn);
    // The whole enemy is the obstacle: a scooter hit takes it off the track.
    AddTriggerBox(root, reach, {0.0f, reach.y * 0.5f, 0.0f});
    root.AddComponent<Obstacle>();
    return enemy;
}

GameObject& BuildOncomingCar(World& world) {
    MovingEnemy& enemy = MakeEnemy(world, kOncomingCar, {2.2f, 1.6f, 4.0f}, "Horn");
    GameObject& root = enemy.gameObject();
    AddMeshChild(root, "Body", "RoundedBox", Flat(ColoursFor(world).car), {0.0f, 0.8f, 0.0f}, {2.2f, 1.0f, 4.0f});
    AddMeshChild(root, "Cabin", "RoundedBox", Flat({0.6f, 0.8f, 0.95f, 1.0f}), {0.0f, 1.55f, 0.3f}, {1.9f, 0.6f, 2.0f});
    const Material tyre = Flat({0.1f, 0.1f, 0.1f, 1.0f});
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.3f, 1.3f}) {
            GameObject& wheel = AddMeshChild(root, "Wheel", "Cylinder", tyre, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f});
            // Turns the cylinder's axis from upright to sideways, so 0.7 becomes the wheel's
            // diameter and 0.3 its width. With the centre at y = 0.35, the wheel just touches the
            // road.
            wheel.transform.localRotation = EulerDegrees(0.0f, 0.0f, 90.0f);
        }
    }
    // The car's front is at -z, the side the runner comes from. The beam is 14 long and centred at
    // -9, so it runs from the bumper at -2 out to -16, ahead of the trigger box and not part of
    // what hits the runner.
    AddMeshChild(root, "HeadlightLeft", "Sphere", Flat(kWhite, {1.0f, 1.0f, 0.7f, 1.0f}), {-0.7f, 0.9f, -2.0f},
                 Vector3(0.3f));
    AddMeshChild(root, "HeadlightRight", "Sphere", Flat(kWhite, {1.0f, 1.0f, 0.7f, 1.0f}), {0.7f, 0.9f, -2.0f},
                 Vector3(0.3f));
    // Read from far away: light thrown on the road ahead of it, and a warning light over its roof.
    AddMeshChild(root, "HeadlightBeam", "Box", Flat({1.0f, 0.97f, 0.75f, 0.35f}, {0.9f, 0.85f, 0.5f, 1.0f}),
                 {0.0f, 0.03f, -9.0f}, {2.0f, 0.02f, 14.0f});
    AddMeshChild(root, "WarningLight", "Octahedron", Flat(kHazardRed, {0.9f, 0.1f, 0.05f, 1.0f}), {0.0f, 2.6f, 0.0f},
                 {0.6f, 0.9f, 0.6f});
    return root;
}

GameObject& BuildFigureGroup(World& world) {
    MovingEnemy& enemy = MakeEnemy(world, kFigureGroup, {2.6f, 2.0f, 2.5f}, "Horn");
    enemy.isUgandas = true;
    enemy.speed = 4.0f;
    GameObject& root = enemy.gameObject();
    // Red from head to toe: outfit, skin and trim.
    Material skin("FigureRed", {0.8f, 0.1f, 0.1f, 1.0f});
    skin.SetColor("_Skin", {0.85f, 0.15f, 0.15f, 1.0f}).SetColor("_Secondary", {0.6f, 0.05f, 0.05f, 1.0f});
    // A triangle with one figure in front, nearest the runner, and two behind it. All stay within
    // the 2.6 by 2.5 trigger box around the root.
    const Vector3 places[] = {{-0.8f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.3f}, {0.0f, 0.0f, -0.8f}};
    for (const Vector3& place : places) {
        GameObject& figure = AddChild(root, "Figure", place);
        figure.transform.localScale = Vector3(0.7f);
        // Faces the runner like the group does.
        figure.transform.localRotation = EulerDegrees(0.0f, 180.0f, 0.0f);
        // Each figure has its own animator on the shared controller, so "IsRunning" has to be set
        // on all three.
        figure.AddComponent<Animator>(FigureAnimatorController());
        figure.AddComponent<SkinnedMeshRenderer>("Boy", skin);
    }
    return root;
}

GameObject& BuildEmojiRoller(World& world) {
    MovingEnemy& enemy = MakeEnemy(world, kEmojiRoller, {2.0f, 2.0f, 2.0f}, nullptr);
    enemy.isEmoji = true;
    enemy.speed = 5.0f;
    GameObject& root = enemy.gameObject();
    GameObject& ball =
        AddMeshChild(root, "Face", "Sphere", Flat({0.92f, 0.28f, 0.16f, 1.0f}), {0.0f, 1.0f, 0.0f}, Vector3(2.0f));
    const Material dark = Flat({0.15f, 0.1f, 0.05f, 1.0f});
    // The features are children of the ball, so they turn with it, and their numbers are in its
    // local units: at scale 2 an eye is 0.24 across. Each eye lies about 0.5 from the centre,
    // which is right on the ball's surface.
    AddMeshChild(ball, "EyeLeft", "Sphere", dark, {-0.18f, 0.12f, -0.45f}, Vector3(0.12f));
    AddMeshChild(ball, "EyeRight", "Sphere", dark, {0.18f, 0.12f, -0.45f}, Vector3(0.12f));
    AddMeshChild(ball, "Mouth", "Torus", dark, {0.0f, -0.15f, -0.46f}, {0.4f, 0.2f, 0.1f});
    return root;
}

}  // namespace

// Built once and shared by its users. "IsRunning" switches between the two states with a 0.1 blend
// each way, and the state names select the figure's pose, so renaming a state changes how the
// figure moves.
std::shared_ptr<const AnimatorController> FigureAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->AddBool("IsRunning");
        built->AddState("Idle", 1.2f, true);
        built->AddState("Run", 0.5f, true);
        built->AddTransition("Idle", "Run").If("IsRunning").Duration(0.1f);
        built->AddTransition("Run", "Idle").IfNot("IsRunning").Duration(0.1f);
        return std::shared_ptr<const AnimatorController>(std::move(built));
    }();
    return controller;
}

// The keys are the same constants the builders use to name their root objects, so a hazard's name
// in the world tells which template it came from.
void RegisterHazardPrefabs(TemplateRegistry& templates) {
    templates.Register(std::string(kLowBarrier), BuildLowBarrier);
    templates.Register(std::string(kHighBarrier), BuildHighBarrier);
    templates.Register(std::string(kLaneBlock), BuildLaneBlock);
    templates.Register(std::string(kBigObstacle), BuildBigObstacle);
    templates.Register(std::string(kOncomingCar), BuildOncomingCar);
    templates.Register(std::string(kFigureGroup), BuildFigureGroup);
    templates.Register(std::string(kEmojiRoller), BuildEmojiRoller);
}
