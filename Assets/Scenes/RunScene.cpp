/*
 * Assembles a run scene from templates and plain objects, then connects the parts through
 * references. The two kinds of run differ only in the level part they start on. The helpers return
 * the camera, level generator, sky and game manager, since later steps need them: the screens are
 * wired to the manager and the fader, and the PlayerSpawner receives the rest. No runner is
 * created here; the spawner gets the template names and a spawn point instead.
 */
#include "Assets/Scenes/RunScene.h"

#include "Assets/Prefabs/FaderPrefabs.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/PickupPrefabs.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Prefabs/RunnerPrefabs.h"
#include "Assets/Prefabs/UiPrefabs.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/LevelFader.h"
#include "Assets/Scripts/LevelGenerator.h"
#include "Assets/Scripts/LootSpawner.h"
#include "Assets/Scripts/PlayerSpawner.h"
#include "Assets/Scripts/Rotate.h"
#include "Assets/Scripts/ScoreBoard/HighScores.h"
#include "Assets/Scripts/SizeScaler.h"
#include "Assets/Scripts/Sky.h"
#include "Assets/Scripts/SpeedFeel.h"
#include "Assets/Scripts/WorldCurver.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/MeshRenderer.h"

namespace {
constexpr float kCurveStrength = 0.0022f;

// Returns the FollowCamera without giving it anything to follow, as there is no runner yet.
// BuildRunScene passes it on to the PlayerSpawner.
FollowCamera& BuildCamera(World& world) {
    GameObject& camera = world.CreateGameObject("Main Camera");
    camera.transform.localPosition = {0.0f, 3.6f, -6.2f};
    // Wide enough side to side that a tall or narrow window still shows all three lanes.
    camera.AddComponent<Camera>().minHorizontalFieldOfView = 78.0f;
    camera.AddComponent<SpeedFeel>();
    return camera.AddComponent<FollowCamera>();
}

void BuildLootSpawner(World& world) {
    LootSpawner& loot = world.CreateGameObject("LootSpawner").AddComponent<LootSpawner>();
    // The table holds template names and not objects, so a pickup joins the loot by having its
    // template's name added here.
    loot.Items = {std::string(kMagnetTemplate), std::string(kDoubleScoreTemplate), std::string(kSkooterTemplate),
                  std::string(kGemShardTemplate), std::string(kHeartTemplate)};
}

// Places the opening stretch at the origin and hands it to the generator as its start part. A
// first run opens on the tutorial part, a normal run on the run start part.
LevelGenerator& BuildLevelStreamer(World& world, RunSceneKind kind) {
    const std::string_view start = kind == RunSceneKind::FirstRun ? kTutorialLevelPart : kRunStartLevelPart;
    GameObject& startPart = world.Instantiate(start, Vectors::zero, kIdentityRotation);
    LevelGenerator& generator = world.CreateGameObject("LevelGenerator").AddComponent<LevelGenerator>();
    generator.levelPart_Start = startPart;
    // The names are collected from the world's templates at this moment, so level parts have to be
    // registered before the scene is built.
    generator.levelPartList = LevelPartNames(world.templates);
    return generator;
}

// Clouds ride with the sky, 40 units ahead of the runner, each given its own size.
Sky& BuildSky(World& world) {
    GameObject& skyObject = world.CreateGameObject("Sky");
    skyObject.transform.localPosition = {0.0f, 0.0f, 40.0f};
    Sky& sky = skyObject.AddComponent<Sky>();
    struct CloudPlace {
        Vector3 position;
        bool big;
    };
    // Positions are relative to the sky object, which itself stands at z 40. The first cloud, at z
    // 30, therefore starts at z 70 in the world, and moving the sky moves all the clouds with it.
    const CloudPlace clouds[] = {
        {{-26.0f, 22.0f, 30.0f}, true}, {{18.0f, 26.0f, 45.0f}, true},   {{-8.0f, 30.0f, 70.0f}, false},
        {{34.0f, 18.0f, 20.0f}, false}, {{-40.0f, 28.0f, 60.0f}, false},
    };
    for (const CloudPlace& place : clouds) {
        GameObject& cloud = world.CreateGameObject("Cloud", &skyObject.transform);
        cloud.transform.localPosition = place.position;
        cloud.AddComponent<MeshRenderer>("Cloud", Color{1.0f, 1.0f, 1.0f, 0.95f});
        cloud.AddComponent<SizeScaler>().isBigCloud = place.big;
        if (place.big) cloud.transform.localScale = Vector3(3.0f);  // SizeScaler sets the final size
    }
    return sky;
}

// A windmill by the start line whose sails turn while the runner lives.
void BuildWindmill(World& world) {
    GameObject& mill = world.CreateGameObject("Windmill");
    mill.transform.localPosition = {-9.0f, 0.0f, 18.0f};
    GameObject& tower = world.CreateGameObject("Tower", &mill.transform);
    // Raised by 3, half the y scale of 6: a mesh one unit tall and centred on its origin then
    // stands on the ground and ends at y 6, the height at which the sails are hung. Changing the
    // tower's height means changing all three numbers.
    tower.transform.localPosition = {0.0f, 3.0f, 0.0f};
    tower.transform.localScale = {1.6f, 6.0f, 1.6f};
    tower.AddComponent<MeshRenderer>("Cylinder", Color{0.92f, 0.9f, 0.85f, 1.0f});
    GameObject& sails = world.CreateGameObject("Sails", &mill.transform);
    sails.transform.localPosition = {1.0f, 6.0f, 0.0f};
    sails.transform.localRotation = EulerDegrees(0.0f, 90.0f, 0.0f);
    // The rotation sits on the parent of both sails, so they turn as one piece and keep their
    // right angle.
    sails.AddComponent<Rotate>().rotateSpeed = 60.0f;
    // Two long boxes crossed at their middles make four arms. Each is 7 long, so an arm reaches
    // 3.5 from the hub, and the second box is turned by 90 degrees about x to complete the cross.
    for (const float angle : {0.0f, 90.0f}) {
        GameObject& sail = world.CreateGameObject("Sail", &sails.transform);
        sail.transform.localRotation = EulerDegrees(angle, 0.0f, 0.0f);
        sail.transform.localScale = {0.15f, 7.0f, 0.6f};
        sail.AddComponent<MeshRenderer>("Box", Color{0.75f, 0.3f, 0.25f, 1.0f});
    }
}

// The sound source goes on first and the manager second, on the same object. The clips are looked
// up in the sound bank by name, and the three "Meme" clips form one list.
GameManager& BuildGameManager(World& world) {
    GameObject& object = world.CreateGameObject("GameManager");
    AddSoundSource(object);
    GameManager& manager = object.AddComponent<GameManager>();
    SoundBank& sounds = world.Server<SoundBank>();
    manager.gameplayMusic = sounds.Get("RunMusic");
    manager.ReviveSFX = sounds.Get("Revive");
    manager.errorSFX = sounds.Get("Error");
    manager.explosionSFX = sounds.Get("Explosion");
    manager.memeSFX = {sounds.Get("Meme1"), sounds.Get("Meme2"), sounds.Get("Meme3")};
    return manager;
}
}  // namespace

void BuildRunScene(World& world, RunSceneKind kind) {
    FollowCamera& camera = BuildCamera(world);
    GameObject& curver = world.CreateGameObject("WorldCurver");
    curver.AddComponent<WorldCurver>().curveStrength = kCurveStrength;

    // The loot table exists before the first level part's spawn points ask it.
    BuildLootSpawner(world);
    LevelGenerator& generator = BuildLevelStreamer(world, kind);
    Sky& sky = BuildSky(world);
    BuildWindmill(world);

    // Both the fader and the manager must exist before BuildRunScreens, whose buttons call them.
    // The fader template has to carry a LevelFader on its root, as the result is dereferenced
    // directly.
    LevelFader& fader = *world.Instantiate(kFaderTemplate, Vectors::zero, kIdentityRotation).GetComponent<LevelFader>();
    GameManager& manager = BuildGameManager(world);
    BuildRunScreens(world, manager, fader);
    world.Instantiate(kAchievementNoticeTemplate, Vectors::zero, kIdentityRotation);
    // The run scene's leaderboard client: the results screen uploads through it.
    world.CreateGameObject("HighScores").AddComponent<HighScores>();

    // A bare object that only marks a place. No position is set on it here, so shifting the start
    // of the run means setting its transform.
    GameObject& spawnPoint = world.CreateGameObject("PlayerSpawnPosition");
    PlayerSpawner& spawner = world.CreateGameObject("PlayerSpawner").AddComponent<PlayerSpawner>();
    // Copies the runner template names in their given order, so an index into players matches the
    // same index in kRunnerTemplates.
    spawner.players.assign(kRunnerTemplates.begin(), kRunnerTemplates.end());
    spawner.playerSpawnPosition = spawnPoint;
    spawner.virtualCamera = camera;
    spawner.levelGenerator = generator;
    spawner.sky = sky;
}
