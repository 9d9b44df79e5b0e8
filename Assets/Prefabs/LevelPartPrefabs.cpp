/*
 * Turns level files into templates and builds the parts from them. RegisterLevelPartPrefabs loads
 * and checks the files of two folders and registers a builder that keeps the description.
 * Instantiating such a template runs BuildLevelPart, which creates a root and hangs track,
 * markers, obstacles, rings, loot points, pieces and scenery under it. The templates a file names
 * must be registered earlier, or the file is left out. LevelPartNames afterwards lists the parts
 * the streamer can draw from.
 */
#include "Assets/Prefabs/LevelPartPrefabs.h"

#include <iostream>
#include <memory>

#include "Assets/Looks/GameModels.h"
#include "Assets/Prefabs/LevelPartFile.h"
#include "Assets/Prefabs/PickupPrefabs.h"
#include "Assets/Prefabs/RunPrefabParts.h"
#include "Assets/Scripts/GarbageCollector.h"
#include "Assets/Scripts/ItemSpawner.h"
#include "Assets/Scripts/MovingEnemy.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Assets/Scripts/ThemeBlend.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/MeshRenderer.h"

namespace {

// Three lanes 3 units apart make a road 9 wide, so each side is 4.5 from the middle lane's centre.
constexpr float kTrackHalfWidth = 4.5f;
constexpr float kVergeWidth = 26.0f;
// Track boxes reach a little into their neighbours so the seam never opens a gap under the runner.
constexpr float kSeamOverlap = 0.25f;
// Over how many units, in how many strips, one part's theme turns into the next.
constexpr float kBlendLength = 8.0f;
// Six strips over 8 units make each about 1.33 long. More strips give a smoother change but add
// three meshes apiece, one of track and two of verge.
constexpr int kBlendStrips = 6;

struct Theme {
    std::string_view name;
    Color track;
    Color line;
    Color verge;
    Color curb;
    // Black unless a theme sets it, which only dusk does.
    Color lineGlow{0.0f, 0.0f, 0.0f, 1.0f};
};

// Matches the exact name and returns null for an unknown one. The table is static, so the pointer
// stays valid after the call.
const Theme* FindTheme(std::string_view name) {
    static const Theme themes[] = {
        {"park", {0.33f, 0.35f, 0.40f}, {0.95f, 0.95f, 0.88f}, {0.42f, 0.70f, 0.33f}, {0.85f, 0.85f, 0.80f}},
        {"city", {0.24f, 0.25f, 0.29f}, {1.00f, 0.84f, 0.25f}, {0.63f, 0.61f, 0.58f}, {0.80f, 0.30f, 0.28f}},
        {"desert", {0.70f, 0.50f, 0.36f}, {0.96f, 0.90f, 0.76f}, {0.93f, 0.80f, 0.55f}, {0.60f, 0.42f, 0.30f}},
        // Blue-grey snow and a deep blue curb: the ground stays apart from the pale sky and the road.
        {"snow", {0.46f, 0.52f, 0.64f}, {0.95f, 0.95f, 1.00f}, {0.78f, 0.84f, 0.93f}, {0.22f, 0.36f, 0.70f}},
        {"dusk",
         {0.28f, 0.24f, 0.34f},
         {1.00f, 0.45f, 0.75f},
         {0.36f, 0.30f, 0.52f},
         {0.55f, 0.45f, 0.80f},
         {0.9f, 0.3f, 0.6f, 1.0f}},
        {"tutorial", {0.36f, 0.40f, 0.48f}, {0.55f, 0.95f, 0.70f}, {0.50f, 0.78f, 0.42f}, {0.95f, 0.95f, 0.95f}},
    };
    for (const Theme& theme : themes) {
        if (theme.name == name) return &theme;
    }
    return nullptr;
}

// Separates what the runner stands on from what is seen. The hidden solid box covers the whole
// part plus the overlap: with trackStart -30 and length 90 it is centred at z = 30 and runs from
// -30.25 to 90.25. The visible surface has no overlap and leaves its first units to the blend
// strips. Boxes are 1 high and centred at y = -0.5, which puts the road's top at y = 0.
void AddTrack(GameObject& root, const LevelPartDescription& part, const Theme& theme) {
    const float middle = (part.trackStart + part.length) * 0.5f;
    GameObject& track =
        AddMeshChild(root, "Track", "Box", Flat(theme.track), {0.0f, -0.5f, middle},
                     {2.0f * kTrackHalfWidth, 1.0f, part.length - part.trackStart + 2.0f * kSeamOverlap});
    track.layer = kGroundLayer;
    AddSolidBox(track, Vectors::one);
    // Seen, the parts meet end to end: overlapping surfaces at one height would fight over the
    // pixels in a band across the road.
    track.GetComponent<MeshRenderer>()->visible = false;
    // A streamed part shades in from the part before it over its first units.
    ThemeBlend& blend = root.AddComponent<ThemeBlend>();
    blend.length = part.endPosition.z;
    blend.track.own = theme.track;
    blend.verge.own = theme.verge;
    // A start part has no part before it to blend from, so its surface begins at trackStart. For a
    // part from 0 to 90 the plain surface covers 8 to 90 and the strips cover 0 to 8.
    const float blended = part.trackStart < 0.0f ? 0.0f : kBlendLength;
    const float surfaceStart = part.trackStart + blended;
    AddMeshChild(root, "TrackSurface", "Box", Flat(theme.track), {0.0f, -0.5f, (surfaceStart + part.length) * 0.5f},
                 {2.0f * kTrackHalfWidth, 1.0f, part.length - surfaceStart});
    for (const float side : {-1.0f, 1.0f}) {
        // The 0.4 is the curb's width: the curb fills 4.5 to 4.9 and the verge begins at 4.9, so
        // the two don't overlap.
        const float x = side * (kTrackHalfWidth + 0.4f + kVergeWidth * 0.5f);
        AddMeshChild(root, "Verge", "Box", Flat(theme.verge), {x, -0.55f, (surfaceStart + part.length) * 0.5f},
                     {kVergeWidth, 1.0f, part.length - surfaceStart});
    }
    if (blended > 0.0f) {
        const float strip = blended / static_cast<float>(kBlendStrips);
        for (int i = 0; i < kBlendStrips; ++i) {
            // Centre of strip i: with trackStart 0 the first sits at about 0.67 and the last at
            // 7.33.
            const float z = part.trackStart + strip * (static_cast<float>(i) + 0.5f);
            // Strips are stored from the near end to the far end. The verge list gets two entries
            // per step, left then right, so it holds twelve against the track's six. They start in
            // this part's own colours.
            blend.track.strips.push_back(*AddMeshChild(root, "TrackBlend", "Box", Flat(theme.track), {0.0f, -0.5f, z},
                                                       {2.0f * kTrackHalfWidth, 1.0f, strip})
                                              .GetComponent<MeshRenderer>());
            for (const float side : {-1.0f, 1.0f}) {
                const float x = side * (kTrackHalfWidth + 0.4f + kVergeWidth * 0.5f);
                blend.verge.strips.push_back(*AddMeshChild(root, "VergeBlend", "Box", Flat(theme.verge), {x, -0.55f, z},
                                                           {kVergeWidth, 1.0f, strip})
                                                  .GetComponent<MeshRenderer>());
            }
        }
    }
    const float length = part.length - part.trackStart;
    // Lines lie midway between lane centres and curbs along the road's edges. Both run the full
    // length, across the blend strips too, and keep this theme's colours there.
    for (const float x : {-RunTuning::kHalfLaneDistance, RunTuning::kHalfLaneDistance}) {
        AddMeshChild(root, "LaneLine", "Box", Flat(theme.line, theme.lineGlow), {x, 0.01f, middle},
                     {0.12f, 0.02f, length});
    }
    for (const float side : {-1.0f, 1.0f}) {
        AddMeshChild(root, "Curb", "Box", Flat(theme.curb), {side * (kTrackHalfWidth + 0.2f), 0.1f, middle},
                     {0.4f, 0.2f, length});
    }
}

void AddMarkers(GameObject& root, const LevelPartDescription& part) {
    AddChild(root, "EndPosition", part.endPosition);
    // Spans the track and a jump's height, so the runner enters it in any lane, even airborne.
    GameObject& collector = AddChild(root, "Collector", {0.0f, 3.0f, part.collectorZ});
    // The box is 11 wide and reaches from y = -1 to y = 7, a unit beyond the road on either side.
    AddTriggerBox(collector, {2.0f * kTrackHalfWidth + 2.0f, 8.0f, 1.0f});
    collector.AddComponent<GarbageCollector>();
}

// Reads range and speed from the placed enemy itself, so tuning its template also moves its
// starting point. An enemy without a MovingEnemy stays at its row.
float OncomingOffset(GameObject& enemy) {
    const MovingEnemy* mover = enemy.GetComponentInChildren<MovingEnemy>(true);
    return mover ? OncomingApproach(mover->agroRange, mover->speed) : 0.0f;
}

void AddObstacles(World& world, GameObject& root, const LevelPartDescription& part) {
    for (const auto& row : part.rows) {
        for (const auto& obstacle : row.obstacles) {
            const ObstacleKind* kind = FindObstacleKind(obstacle.kind);
            if (!kind) continue;  // the parser refuses unknown kinds
            // Shifts a wide kind to the middle of the lanes it covers: two lanes from lane -3 give
            // x = -3 + 1.5 = -1.5, while one lane adds nothing.
            const float x = obstacle.lane + RunTuning::kHalfLaneDistance * static_cast<float>(kind->lanes - 1);
            GameObject& placed =
                world.Instantiate(kind->templateName, {x, 0.0f, row.z}, kIdentityRotation, &root.transform);
            // The file gives the meeting point, so the start has to be moved further along the
            // run.
            if (kind->oncoming) placed.transform.localPosition.z += OncomingOffset(placed);
        }
    }
}

void AddRings(World& world, GameObject& root, const LevelPartDescription& part) {
    const std::string_view ring = part.ringTemplate.empty() ? kRingTemplate : std::string_view(part.ringTemplate);
    for (const auto& group : part.rings) {
        const float half = 0.5f * static_cast<float>(group.count - 1);
        for (int i = 0; i < group.count; ++i) {
            // A parabola through both ends at the group's height, peaking `arc` above it in the middle.
            const float u = half > 0.0f ? (static_cast<float>(i) - half) / half : 0.0f;
            const float y = group.height + group.arc * (1.0f - u * u);
            const Vector3 at{group.lane, y, group.z + group.spacing * static_cast<float>(i)};
            world.Instantiate(ring, at, kIdentityRotation, &root.transform);
        }
    }
}

void AddLootPoints(GameObject& root, const LevelPartDescription& part) {
    for (const auto& point : part.loot) {
        GameObject& spawnPoint = AddChild(root, "LootSpawnPoint", {point.lane, point.height, point.z});
        spawnPoint.AddComponent<ItemSpawner>().hasParent = point.hasParent;
    }
}

void AddPieces(World& world, GameObject& root, const LevelPartDescription& part) {
    for (const auto& piece : part.pieces) {
        world.Instantiate(piece.templateName, piece.position, kIdentityRotation, &root.transform);
    }
}

void AddScenery(GameObject& root, const LevelPartDescription& part) {
    for (const auto& item : part.scenery) {
        // Multi-part models keep their own colours under a white material.
        const Material look = Flat(item.color.value_or(Color{1.0f, 1.0f, 1.0f, 1.0f}));
        GameObject& object = AddMeshChild(root, "Scenery", item.mesh, look, item.position, item.scale);
        object.transform.localRotation = EulerDegrees(0.0f, item.rotation, 0.0f);
    }
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The templates a file names must exist by the time level parts are registered; a misspelt one
// would leave the part without its ring or trigger.
std::string UnknownTemplate(const TemplateRegistry& templates, const LevelPartDescription& part) {
    if (!part.ringTemplate.empty() && !templates.Has(part.ringTemplate)) {
        return "part: unknown ring template " + Quoted(part.ringTemplate);
    }
    for (std::size_t i = 0; i < part.pieces.size(); ++i) {
        if (!templates.Has(part.pieces[i].templateName)) {
            return "pieces[" + std::to_string(i) + "]: unknown template " + Quoted(part.pieces[i].templateName);
        }
    }
    return {};
}

// A file that fails to load or names an unknown template is reported and skipped, and the loop
// goes on with the next.
void RegisterFolder(TemplateRegistry& templates, const std::filesystem::path& folder) {
    for (const auto& file : LevelFiles(folder)) {
        std::string error;
        auto part = LoadLevelPartFile(file, error);
        if (part) error = UnknownTemplate(templates, *part);
        if (!part || !error.empty()) {
            std::cerr << "Level part " << file.string() << ": " << error << "; left out\n";
            continue;
        }
        // The builder runs long after this loop ends, so it shares ownership of the description
        // and keeps it alive for as long as the template is registered.
        auto shared = std::make_shared<const LevelPartDescription>(std::move(*part));
        templates.Register(shared->name,
                           [shared](World& world) -> GameObject& { return BuildLevelPart(world, *shared); });
    }
}

}  // namespace

bool IsLevelTheme(std::string_view name) { return FindTheme(name) != nullptr; }

bool IsSceneryMesh(std::string_view name) {
    // Filled once, on the first call, and kept for later ones, so checking many names doesn't
    // register the models again.
    static const MeshRegistry models = [] {
        MeshRegistry meshes;
        RegisterGameModels(meshes);
        return meshes;
    }();
    return models.Has(name);
}

// How far an enemy travels before it meets the runner. The gap agroRange closes at the sum of both
// speeds, and the enemy covers its share of it. An enemy as fast as the runner with a range of 30
// gets 15: it starts when the runner is 15 short of the row, and both reach the row together. One
// that doesn't move needs no lead.
float OncomingApproach(float agroRange, float enemySpeed) {
    if (enemySpeed <= 0.0f) return 0.0f;
    return agroRange * enemySpeed / (enemySpeed + RunTuning::kRunnerSpeed);
}

GameObject& BuildLevelPart(World& world, const LevelPartDescription& part) {
    GameObject& root = world.CreateGameObject(part.name);
    // The parser refuses unknown themes; a part described in code falls back on the first.
    const Theme* found = FindTheme(part.theme);
    const Theme& theme = found ? *found : *FindTheme("park");
    AddTrack(root, part, theme);
    AddMarkers(root, part);
    AddObstacles(world, root, part);
    AddRings(world, root, part);
    AddLootPoints(root, part);
    AddPieces(world, root, part);
    AddScenery(root, part);
    return root;
}

// The parts in "start" are registered like the others but kept in their own folder, so
// LevelPartNames doesn't offer them to the streamer.
void RegisterLevelPartPrefabs(TemplateRegistry& templates) {
    RegisterFolder(templates, LevelsDirectory());
    RegisterFolder(templates, LevelsDirectory() / "start");
}

// Reads the folder again and keeps the names that are registered, which drops files RegisterFolder
// left out. Called before registration, it finds none of them.
std::vector<std::string> LevelPartNames(const TemplateRegistry& templates) {
    std::vector<std::string> names;
    for (const auto& file : LevelFiles(LevelsDirectory())) {
        std::string name = LevelPartName(file);
        if (templates.Has(name)) names.push_back(std::move(name));
    }
    return names;
}
