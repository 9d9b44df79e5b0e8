/*
 * Defines the templates for what the runner can collect, along with the bursts that go with rings,
 * gem shards and hearts. Each pickup has the same shape: a root with a trigger sphere and its
 * behaviour component, and below it a spinning model that is only for show. RegisterPickupPrefabs
 * ties every builder to its template name. Pickups refer to their bursts by name too, so those
 * names must match the registered ones.
 */
#include "Assets/Prefabs/PickupPrefabs.h"

#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Scripts/DoubleScore.h"
#include "Assets/Scripts/GemShard.h"
#include "Assets/Scripts/Magnet.h"
#include "Assets/Scripts/Ring.h"
#include "Assets/Scripts/Rotate.h"
#include "Assets/Scripts/RunTuning.h"
#include "Assets/Scripts/Skooter.h"
#include "Platform/Physics/SphereCollider.h"

namespace {

constexpr Color kGold{1.0f, 0.82f, 0.15f, 1.0f};
constexpr Color kGoldGlow{0.35f, 0.25f, 0.0f, 1.0f};

// The trigger sits on the root, away from the spinning, scaled model, so every pickup has the same
// reach whatever its mesh or size. As a trigger it reports contact without blocking the runner.
GameObject& MakePickupRoot(World& world, std::string_view name) {
    GameObject& root = world.CreateGameObject(std::string(name));
    SphereCollider& reach = root.AddComponent<SphereCollider>();
    reach.radius = RunTuning::kPickupReach;
    reach.isTrigger = true;
    return root;
}

// A pivot whose own x axis points up, so Rotate spins the model about the vertical.
GameObject& AddSpinningModel(GameObject& root, std::string mesh, const Material& material, float size) {
    GameObject& pivot = AddChild(root, "Spin");
    pivot.transform.localRotation = EulerDegrees(0.0f, 0.0f, 90.0f);
    pivot.AddComponent<Rotate>().rotateSpeed = 120.0f;
    GameObject& model = AddMeshChild(pivot, "Model", std::move(mesh), material, Vectors::zero, Vector3(size));
    // Undoes the pivot's quarter turn, so the mesh stands upright while it spins. Changing only
    // one of the two angles would tip the model over.
    model.transform.localRotation = EulerDegrees(0.0f, 0.0f, -90.0f);
    return model;
}

// Both ring templates share this builder and look the same; only the name and the isTutorial flag
// differ.
GameObject& BuildRing(World& world, std::string_view name, bool tutorial) {
    GameObject& root = MakePickupRoot(world, name);
    Ring& ring = root.AddComponent<Ring>();
    ring.isTutorial = tutorial;
    ring.ringCollectPS = std::string(kRingBurst);
    AddSpinningModel(root, "Coin", Flat(kGold, kGoldGlow), 0.8f);
    return root;
}

// Gem shards and hearts are one component told apart by isHeart. Both burst names are filled in
// either way, while the mesh, colours and size depend on the flag.
GameObject& BuildGemShard(World& world, bool heart) {
    GameObject& root = MakePickupRoot(world, heart ? kHeartTemplate : kGemShardTemplate);
    GemShard& shard = root.AddComponent<GemShard>();
    shard.isHeart = heart;
    shard.gemVFX = std::string(kGemBurst);
    shard.heartVFX = std::string(kHeartBurst);
    if (heart) {
        AddSpinningModel(root, "Heart", Flat({0.95f, 0.15f, 0.25f, 1.0f}, {0.35f, 0.0f, 0.05f, 1.0f}), 0.9f);
    } else {
        AddSpinningModel(root, "Octahedron", Flat({0.3f, 0.85f, 1.0f, 1.0f}, {0.0f, 0.25f, 0.4f, 1.0f}), 0.8f);
    }
    return root;
}

GameObject& BuildMagnet(World& world) {
    GameObject& root = MakePickupRoot(world, kMagnetTemplate);
    root.AddComponent<Magnet>();
    AddSpinningModel(root, "Magnet", Flat({1.0f, 1.0f, 1.0f, 1.0f}), 0.9f);
    return root;
}

GameObject& BuildDoubleScore(World& world) {
    GameObject& root = MakePickupRoot(world, kDoubleScoreTemplate);
    root.AddComponent<DoubleScore>();
    AddSpinningModel(root, "Star", Flat({1.0f, 0.55f, 0.1f, 1.0f}, {0.4f, 0.15f, 0.0f, 1.0f}), 1.0f);
    return root;
}

GameObject& BuildSkooter(World& world) {
    GameObject& root = MakePickupRoot(world, kSkooterTemplate);
    root.AddComponent<Skooter>();
    AddSpinningModel(root, "Scooter", Flat({1.0f, 1.0f, 1.0f, 1.0f}), 0.8f);
    return root;
}

}  // namespace

void RegisterPickupPrefabs(TemplateRegistry& templates) {
    // The lambdas fix the extra arguments and capture nothing, so they do not depend on this
    // function still running.
    templates.Register(std::string(kRingTemplate),
                       [](World& w) -> GameObject& { return BuildRing(w, kRingTemplate, false); });
    templates.Register(std::string(kTutorialRingTemplate),
                       [](World& w) -> GameObject& { return BuildRing(w, kTutorialRingTemplate, true); });
    templates.Register(std::string(kGemShardTemplate), [](World& w) -> GameObject& { return BuildGemShard(w, false); });
    templates.Register(std::string(kHeartTemplate), [](World& w) -> GameObject& { return BuildGemShard(w, true); });
    // These three builders already take just a World, so they are passed without a lambda.
    templates.Register(std::string(kMagnetTemplate), BuildMagnet);
    templates.Register(std::string(kDoubleScoreTemplate), BuildDoubleScore);
    templates.Register(std::string(kSkooterTemplate), BuildSkooter);
    // Uses the coin's own kGold, so the ring and its burst change colour together.
    templates.Register(std::string(kRingBurst), [](World& w) -> GameObject& {
        return MakeOneShotEffect(w, std::string(kRingBurst), kGold, 14, 4.0f, 0.25f, 0.5f);
    });
    // The colour repeats the gem model's main colour by hand; a new gem colour has to be entered
    // in both places.
    templates.Register(std::string(kGemBurst), [](World& w) -> GameObject& {
        return MakeOneShotEffect(w, std::string(kGemBurst), {0.3f, 0.85f, 1.0f, 1.0f}, 18, 4.0f, 0.25f, 0.6f);
    });
    templates.Register(std::string(kHeartBurst), [](World& w) -> GameObject& {
        return MakeOneShotEffect(w, std::string(kHeartBurst), {1.0f, 0.3f, 0.4f, 1.0f}, 18, 3.5f, 0.3f, 0.7f);
    });
}
