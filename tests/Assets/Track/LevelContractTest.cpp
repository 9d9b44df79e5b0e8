// Every level file against the level part contract: its markers, its lanes, and a way through
// every row of obstacles for a runner at the top speed gear.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "Assets/Prefabs/LevelPartFile.h"
#include "Assets/Prefabs/LevelPartPrefabs.h"
#include "Assets/Prefabs/RunPrefabs.h"
#include "Assets/Scripts/GarbageCollector.h"
#include "Assets/Scripts/ItemSpawner.h"
#include "Assets/Scripts/MovingEnemy.h"
#include "Assets/Scripts/Obstacle.h"
#include "Assets/Scripts/Ring.h"
#include "Assets/Scripts/RunLayers.h"
#include "Assets/Scripts/RunTuning.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Render/MeshRenderer.h"
#include "tests/Support/GameTestWorld.h"
#include "tests/Support/TemporaryDirectory.h"
#include "tests/Support/TestFile.h"

namespace {

using RunTuning::kHalfLaneDistance, RunTuning::kJumpForce, RunTuning::kLaneDistance, RunTuning::kPickupReach;

// The runner at the top gear, where scaled time runs fastest.
constexpr float kRunSpeed = RunTuning::kRunnerSpeed;
// Converts real seconds into scaled ones. The jump is worked out in scaled time and needs no
// conversion, but the reaction time is in real seconds and does: at a scale of 4, 0.3 real seconds
// would be 1.2 scaled seconds of running.
constexpr float kTopTimeScale = RunTuning::kTopGearTimeScale;
// Gravity is negative, hence the minus sign in the jump length below, where the time in the air is
// 2 * force / -gravity. A larger divisor weakens gravity and so lengthens the jump and the gap
// demanded between rows.
constexpr float kTopGravity = RunTuning::kGravity / RunTuning::kTopGear.gravityDivisor;
// A jump at the top gear covers this much track before the runner lands and can act again.
constexpr float kJumpLength = 2.0f * kJumpForce / -kTopGravity * kRunSpeed;
// What a player needs between landing and the next action, in real seconds at the top gear.
constexpr float kReaction = 0.3f;
// Free track between two rows' obstacles, and before the first and after the last row of a part
// (half of it each side, so two parts in a row keep the full gap across their seam).
constexpr float kMinRowGap = kJumpLength + kReaction * kRunSpeed * kTopTimeScale;
constexpr float kPartMargin = kMinRowGap / 2.0f;
constexpr float kLanes[] = {kLaneLeft, kLaneMiddle, kLaneRight};

struct LevelFile {
    std::filesystem::path path;
    bool random;  // in the streamer's pool, or a fixed start part
};

// Collects the streamer's pool from the levels folder and the fixed parts from its start
// subfolder, marking which is which. Some rules below apply to the pool alone.
std::vector<LevelFile> AllLevelFiles() {
    std::vector<LevelFile> files;
    for (const auto& path : LevelFiles(LevelsDirectory())) files.push_back({path, true});
    for (const auto& path : LevelFiles(LevelsDirectory() / "start")) files.push_back({path, false});
    return files;
}

// A file that does not load is recorded as a failure without stopping the test, and an empty
// description is returned. Callers can then go on with the next file.
LevelPartDescription Load(const LevelFile& file) {
    std::string error;
    auto part = LoadLevelPartFile(file.path, error);
    EXPECT_TRUE(part.has_value()) << file.path << ": " << error;
    return part.value_or(LevelPartDescription{});
}

// The lanes an obstacle covers.
std::vector<float> CoveredLanes(const LevelPartDescription::Obstacle& obstacle, const ObstacleKind& kind) {
    // The obstacle's own lane is its leftmost one and the rest follow to the right: lane -3 with
    // two lanes covers -3 and 0. The callers compare these floats exactly, which works because
    // lanes are small whole numbers.
    std::vector<float> lanes;
    for (int i = 0; i < kind.lanes; ++i) lanes.push_back(obstacle.lane + kLaneDistance * static_cast<float>(i));
    return lanes;
}

// How far along the run a row's obstacles reach, either side of its z.
float RowHalfDepth(const LevelPartDescription::Row& row) {
    // A row without obstacles has depth 0. The kind is used unchecked here and in the helpers
    // below, so unknown kinds must be ruled out before they are called.
    float half = 0.0f;
    for (const auto& obstacle : row.obstacles) half = std::max(half, FindObstacleKind(obstacle.kind)->halfDepth);
    return half;
}

// One action has to clear everything in the lane. Both flags start true, so an empty lane passes,
// and each obstacle covering the lane can only clear them. An obstacle that must be jumped
// together with one that must be rolled under leaves neither.
bool LanePasses(const LevelPartDescription::Row& row, float lane) {
    bool jump = true;
    bool roll = true;
    for (const auto& obstacle : row.obstacles) {
        const ObstacleKind& kind = *FindObstacleKind(obstacle.kind);
        const auto lanes = CoveredLanes(obstacle, kind);
        if (std::find(lanes.begin(), lanes.end(), lane) == lanes.end()) continue;
        jump = jump && kind.jump;
        roll = roll && kind.roll;
    }
    return jump || roll;
}

// Whether a pickup at (lane, y, z) sits where a runner cannot be without hitting something.
bool InsideAnObstacle(const LevelPartDescription& part, float lane, float y, float z) {
    // Goes through the obstacles of all rows and stops at the first one that covers the lane, is
    // near enough in z and cannot be passed at the pickup's height.
    for (const auto& row : part.rows) {
        for (const auto& obstacle : row.obstacles) {
            const ObstacleKind& kind = *FindObstacleKind(obstacle.kind);
            const auto lanes = CoveredLanes(obstacle, kind);
            if (std::find(lanes.begin(), lanes.end(), lane) == lanes.end()) continue;
            // A pickup this close to an obstacle it cannot be reached through would lure the runner
            // into it. An oncoming enemy sweeps its lane on the way to the row; close to the row is
            // where it hits.
            const float reach = kind.halfDepth + kPickupReach + (kind.oncoming ? 3.0f : 0.0f);
            // The distance is measured both ways from the row, so a pickup just behind an obstacle
            // is judged like one just in front of it.
            if (std::abs(z - row.z) > reach) continue;
            if (kind.roll) continue;  // collected rolling underneath
            if (kind.jump && y >= 2.0f) continue;  // collected over it in a jump
            return true;
        }
    }
    return false;
}

TEST(LevelContract, EveryFileDescribesAPlayablePart) {
    const auto files = AllLevelFiles();
    ASSERT_FALSE(files.empty()) << "no level files under " << LevelsDirectory();
    for (const LevelFile& file : files) {
        SCOPED_TRACE(file.path.filename().string());
        const LevelPartDescription part = Load(file);
        // The failure was already recorded by Load; going on with an empty part would only add
        // misleading ones.
        if (part.length <= 0.0f) continue;

        // The comparison is exact, so an end marker shifted sideways or upwards fails as well as
        // one at the wrong distance.
        EXPECT_EQ(part.endPosition, Vector3(0.0f, 0.0f, part.length)) << "the next part joins at the end of the track";
        EXPECT_GT(part.collectorZ, 0.0f);
        EXPECT_LE(part.collectorZ, part.length) << "the collector sits on the part";
        EXPECT_FALSE(part.rings.empty()) << "every part has rings";
        EXPECT_FALSE(part.loot.empty()) << "every part has loot spawn points";

        for (const auto& row : part.rows) {
            SCOPED_TRACE(testing::Message() << "row at z " << row.z);
            for (const auto& obstacle : row.obstacles) {
                // A fatal check, because the lane, depth and pickup helpers that follow use the
                // looked-up kind without testing it. An unknown kind ends the whole test here.
                ASSERT_NE(FindObstacleKind(obstacle.kind), nullptr) << obstacle.kind;
                EXPECT_TRUE(IsLane(obstacle.lane));
                // Checks the last lane covered. Starting at lane 0, two lanes end at 3 and are
                // fine, while three would end at 6.
                EXPECT_TRUE(IsLane(obstacle.lane + kLaneDistance * (FindObstacleKind(obstacle.kind)->lanes - 1)))
                    << obstacle.kind << " reaches past the right lane";
            }
            EXPECT_TRUE(std::any_of(std::begin(kLanes), std::end(kLanes), [&](float lane) {
                return LanePasses(row, lane);
            })) << "no lane and no jump or roll passes this row";
        }

        // Rows far enough apart to land from a jump and act again at the top gear.
        float freeFrom = kPartMargin;
        // freeFrom is the first z where an obstacle may begin. With a gap of 20 and a margin of
        // 10, a row at 12 with half depth 1 begins at 11 and is accepted, and the next obstacle
        // may begin at 12 + 1 + 20 = 33. The rows have to be listed in order of z.
        for (const auto& row : part.rows) {
            const float half = RowHalfDepth(row);
            // The small allowance absorbs float rounding for a row placed exactly at the limit.
            EXPECT_GE(row.z - half, freeFrom - 1e-3f) << "row at z " << row.z << " is closer than " << kMinRowGap
                                                      << " to the one before (or the part's start)";
            freeFrom = row.z + half + kMinRowGap;
        }
        // A part may have no rows, and back() must not be called on an empty list. With rows in
        // order, the last one listed is the one nearest the end.
        if (!part.rows.empty()) {
            const auto& last = part.rows.back();
            EXPECT_LE(last.z + RowHalfDepth(last), part.length - kPartMargin + 1e-3f)
                << "last row too close to the end";
        }

        for (const auto& group : part.rings) {
            EXPECT_TRUE(IsLane(group.lane));
            for (int i = 0; i < group.count; ++i) {
                const float z = group.z + group.spacing * static_cast<float>(i);
                // Runs from -1 at the first ring to 1 at the last, so the arc is highest in the
                // middle. Five rings give u = -1, -0.5, 0, 0.5, 1 and add 0, 0.75, 1, 0.75 and 0
                // times the arc. A single ring takes u = 0, which avoids dividing by zero and puts
                // it at the full arc height.
                const float u =
                    group.count > 1 ? 2.0f * static_cast<float>(i) / static_cast<float>(group.count - 1) - 1.0f : 0.0f;
                const float y = group.height + group.arc * (1.0f - u * u);
                // Tested ring by ring, since in an arc over a barrier the middle rings can be high
                // enough for a jump while the outer ones are not.
                EXPECT_FALSE(InsideAnObstacle(part, group.lane, y, z)) << "ring at lane " << group.lane << ", z " << z;
                EXPECT_GE(z, part.trackStart);
                EXPECT_LE(z, part.length);
            }
        }
        for (const auto& point : part.loot) {
            EXPECT_TRUE(IsLane(point.lane));
            // Loot without a parent outlives its part; the streamer draws parts without end, so
            // what the runner passes by would pile up for as long as the run lasts.
            EXPECT_TRUE(point.hasParent || !file.random) << "loot at z " << point.z << " would outlive its part";
            EXPECT_FALSE(InsideAnObstacle(part, point.lane, point.height, point.z)) << "loot at z " << point.z;
        }
        for (const auto& piece : part.pieces) EXPECT_TRUE(IsLane(piece.position.x)) << piece.templateName;
        for (const auto& item : part.scenery) {
            // The outer lanes are centred 3 from the middle and half a lane more ends at 4.5, so
            // 5.5 leaves a strip free beside the track. The position is what is tested, not the
            // width of the mesh.
            EXPECT_GE(std::abs(item.position.x), 5.5f)
                << item.mesh << " at z " << item.position.z << " stands on the track";
        }
    }
}

// Enough different parts that a couple of minutes of running keep changing.
TEST(LevelContract, ThePoolIsLargeAndVaried) {
    std::set<std::string> themes;
    std::set<std::string> kinds;
    // A layout is the sequence of obstacle kinds and lanes in file order, without their z. Two
    // parts that differ in spacing, theme or rings alone therefore count as the same layout.
    std::set<std::vector<std::pair<std::string, float>>> layouts;
    int pool = 0;
    for (const LevelFile& file : AllLevelFiles()) {
        // The fixed start parts are left out, because variety matters in what the streamer draws
        // again and again.
        if (!file.random) continue;
        const LevelPartDescription part = Load(file);
        ++pool;
        themes.insert(part.theme);
        std::vector<std::pair<std::string, float>> layout;
        for (const auto& row : part.rows) {
            for (const auto& obstacle : row.obstacles) {
                kinds.insert(obstacle.kind);
                layout.emplace_back(obstacle.kind, obstacle.lane);
            }
        }
        // The insert reports false when an equal layout is already in the set. Two pool parts
        // without any obstacles would also collide here.
        EXPECT_TRUE(layouts.insert(layout).second) << file.path.filename() << " repeats another part's obstacles";
    }
    EXPECT_GE(pool, 10);
    EXPECT_GE(themes.size(), 3u);
    for (const ObstacleKind& kind : ObstacleKinds()) {
        // Harmless kinds are excused; a kind that can hurt the runner has to appear in at least
        // one pool part.
        if (!kind.harmless) {
            EXPECT_TRUE(kinds.contains(std::string(kind.kind))) << kind.kind << " is never used";
        }
    }
}

// The clearances the level files rely on, measured on the hazard templates themselves.
TEST(LevelContract, ObstacleKindsMatchTheirTemplates) {
    GameTestWorld game;
    PhysicsWorld& physics = game.world.Server<PhysicsWorld>();
    for (const ObstacleKind& kind : ObstacleKinds()) {
        SCOPED_TRACE(std::string(kind.kind));
        ASSERT_TRUE(game.world.templates.Has(kind.templateName));
        // Placed at z 500, which the depth checks below subtract again to get distances from the
        // template's own origin.
        GameObject& placed = game.world.Instantiate(kind.templateName, {0.0f, 0.0f, 500.0f}, kIdentityRotation);
        // Brings the colliders up to date with the placement before their bounds are read.
        physics.SyncTransforms();
        // Starts as an inside-out box, with min far above max, so the first collider replaces both
        // corners. Without colliders it stays inside out, which the check on x after the loop
        // detects.
        Bounds all{Vector3(1e9f), Vector3(-1e9f)};
        bool allOverhead = true;
        for (Collider* collider : placed.GetComponentsInChildren<Collider>(true)) {
            const Bounds box = collider->bounds();
            all.min = glm::min(all.min, box.min);
            all.max = glm::max(all.max, box.max);
            // A single collider on another layer clears the flag for good, since a rolling runner
            // would still hit that one.
            allOverhead = allOverhead && collider->gameObject().layer == kOverheadLayer;
        }
        ASSERT_LT(all.min.x, all.max.x) << "no colliders";
        // Front and back are checked separately against the same half depth, so the template must
        // also be centred on its origin in z.
        EXPECT_NEAR(all.max.z - 500.0f, kind.halfDepth, 0.05f);
        EXPECT_NEAR(500.0f - all.min.z, kind.halfDepth, 0.05f);
        // Distance from the middle of the obstacle to the centre of its outermost lane: 0 for one
        // lane, 1.5 for two and 3 for three.
        const float laneCentre = kHalfLaneDistance * static_cast<float>(kind.lanes - 1);
        // Together the four checks hold each side edge between 0.9 and 1.5 beyond the outermost
        // lane centre. A one-lane obstacle has its left edge between -1.5 and -0.9, a two-lane one
        // between -3 and -2.4. Narrower would leave a gap to slip through, wider would hit a
        // runner in the next lane.
        EXPECT_LE(all.min.x, -laneCentre - 0.9f) << "leaves room beside it in its own lane";
        EXPECT_GE(all.min.x, -laneCentre - kHalfLaneDistance) << "reaches into the next lane";
        EXPECT_GE(all.max.x, laneCentre + 0.9f);
        EXPECT_LE(all.max.x, laneCentre + kHalfLaneDistance);
        if (kind.jump) {
            EXPECT_LE(all.max.y, 1.2f) << "low enough to jump";
        }
        if (kind.roll) {
            EXPECT_TRUE(allOverhead) << "a roll only passes the overhead layer";
        }
        // The opposite of the jump check: a kind said to be impassable must really be too tall, or
        // LanePasses would judge rows by a wrong description.
        if (!kind.jump && !kind.roll) {
            EXPECT_GE(all.max.y, 1.5f) << "a block that a jump cannot clear";
        }
        const bool moves = placed.GetComponentInChildren<MovingEnemy>(true) != nullptr;
        EXPECT_EQ(moves, kind.oncoming);
        // Destruction takes effect in the step that follows, so the next template is measured
        // without this one in the scene.
        game.world.Destroy(placed);
        game.Step();
    }
}

// What the loader builds from each file: the markers the streamer and collector look for, and
// everything the file lists.
TEST(LevelContract, TemplatesCarryTheirMarkersAndContents) {
    GameTestWorld game;
    // The names in the pool plus the two fixed parts appended below. Each file's part must occur
    // in this list exactly once, so a part that is both in the pool and a start part fails.
    std::vector<std::string> names = LevelPartNames(game.world.templates);
    ASSERT_GE(names.size(), 10u);
    names.emplace_back(kRunStartLevelPart);
    names.emplace_back(kTutorialLevelPart);
    for (const LevelFile& file : AllLevelFiles()) {
        const LevelPartDescription part = Load(file);
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(game.world.templates.Has(part.name));
        EXPECT_EQ(std::count(names.begin(), names.end(), part.name), 1) << "in the pool or a start part, once";
        // Cleared so that the check after the next line sees just the messages of this one
        // instantiation.
        game.world.log.Clear();
        GameObject& built = game.world.Instantiate(part.name, {0.0f, 0.0f, 1000.0f}, kIdentityRotation);
        EXPECT_FALSE(game.world.log.Contains("Unknown template")) << "every template the file names exists";

        const Transform* end = built.transform.Find("EndPosition");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->Parent(), &built.transform);
        // Built at z 1000, so the marker's world position must be that offset plus the end
        // position from the file.
        EXPECT_EQ(end->Position(), Vector3(0.0f, 0.0f, 1000.0f) + part.endPosition);

        int collectors = 0;
        // Looks at direct children and wants the collector and its trigger collider on the same
        // object. A collector deeper in the hierarchy does not count.
        for (const Transform* child : built.transform.Children()) {
            const auto* trigger = child->gameObject.GetComponent<BoxCollider>();
            if (child->gameObject.GetComponent<GarbageCollector>() && trigger && trigger->isTrigger) ++collectors;
        }
        EXPECT_EQ(collectors, 1) << "one direct child with a trigger and a collector";

        int rings = 0;
        // A group stands for several rings, so the counts are summed. Loot points are compared one
        // to one with spawners below.
        for (const auto& group : part.rings) rings += group.count;
        EXPECT_EQ(static_cast<int>(built.GetComponentsInChildren<Ring>(true).size()), rings);
        EXPECT_EQ(built.GetComponentsInChildren<ItemSpawner>(true).size(), part.loot.size());

        // Oncoming enemies wait ahead of their row by their approach, so they meet the runner there.
        std::multiset<float> rowsWithEnemies;
        // Adds the row's z once per oncoming obstacle. In a multiset two enemies in one row need
        // two matching entries, so one that was not built is noticed.
        for (const auto& row : part.rows) {
            for (const auto& obstacle : row.obstacles) {
                if (FindObstacleKind(obstacle.kind)->oncoming) rowsWithEnemies.insert(row.z);
            }
        }
        std::multiset<float> meetings;
        for (const MovingEnemy* enemy : built.GetComponentsInChildren<MovingEnemy>(true)) {
            const float z = enemy->transform().Position().z - 1000.0f;
            // Works back from the waiting place to the row. An enemy waiting at 72 whose approach
            // is 12 belongs to the row at 60. Rounding removes float error, and it also means that
            // a row with an oncoming enemy must have a whole number as its z to match.
            meetings.insert(std::round(z - OncomingApproach(enemy->agroRange, enemy->speed)));
            // An enemy in a late row may wait a little past the end of its part, by at most 4
            // units.
            EXPECT_LE(z, part.length + 4.0f) << "an enemy waits on its own part";
        }
        EXPECT_EQ(meetings, rowsWithEnemies);

        game.world.Destroy(built);
        game.Step();
    }
}

TEST(LevelContract, AFaultyFileIsRefusedWithItsProblem) {
    // A level text and a fragment that the error must contain. A fragment suffices to show that
    // the right rule refused the text, without fixing the full wording.
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"EndPosition": [0, 0, 10], "collector": {"z": 8}})", "\"length\" is missing"},
        {R"({"length": 10, "collector": {"z": 8}})", "\"EndPosition\" is missing"},
        {R"({"length": 10, "EndPosition": [0, 0], "collector": {"z": 8}})", "EndPosition: must be three numbers"},
        {R"({"length": 10, "EndPosition": [0, 0, 10]})", "\"collector\" is missing"},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8},
             "rows": [{"z": 5, "obstacles": [{"kind": "LowBarrier", "lane": 1}]}]})",
         "rows[0].obstacles[0]: \"lane\" must be -3, 0 or 3"},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8},
             "rows": [{"z": 5, "obstacles": [{"kind": "Piano", "lane": 0}]}]})",
         "unknown kind \"Piano\""},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8}, "rings": [{"lane": 0, "z": 1, "count": 0}]})",
         "rings[0]: \"count\" must be a whole number from 1 to 50 (got 0)"},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8}, "rings": [{"lane": 0, "z": 1, "count": 2.7}]})",
         "(got 2.7)"},
        {R"({"length": 1e9, "EndPosition": [0, 0, 10], "collector": {"z": 8}})", "\"length\" must be a number from 1"},
        {R"({"length": 1e30, "EndPosition": [0, 0, 10], "collector": {"z": 8}})", "(got 1e+30)"},
        {R"({"length": 10, "trackStart": -1e30, "EndPosition": [0, 0, 10], "collector": {"z": 8}})", "\"trackStart\""},
        {R"({"length": 10, "EndPosition": [0, 0, -5], "collector": {"z": 8}})", "EndPosition: must lie ahead"},
        {R"({"length": 10, "EndPosition": [0, 1e39, 10], "collector": {"z": 8}})",
         "EndPosition: must be three numbers from"},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 80}})", "collector: \"z\""},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8}, "theme": "moon"})",
         "unknown theme \"moon\""},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8},
             "scenery": [{"mesh": "Teapot", "x": 8, "z": 1}]})",
         "scenery[0]: unknown mesh \"Teapot\""},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8},
             "scenery": [{"mesh": "Tree", "x": 1e39, "z": 1}]})",
         "scenery[0]: \"x\""},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8}, "loot": [{"lane": 0, "z": 1, "hasParent": 1}]})",
         "\"hasParent\" must be true or false (got 1)"},
        {R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8}, "loot": {"lane": 0}})",
         "loot: must be a list"},
    };
    // The text itself is the trace, so a failing case can be found in the table. The error string
    // is new for each case, so no message carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseLevelPart(c.text, "Faulty", error).has_value());
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }

    std::string manyGroups = R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8}, "rings": [)";
    // The comma goes before every entry but the first, which keeps the JSON well formed. The list
    // has to be refused for its length, 50000 against a limit of 500, with both numbers in the
    // message.
    for (int i = 0; i < 50000; ++i) manyGroups += std::string(i ? "," : "") + R"({"lane": 0, "z": 1})";
    std::string error;
    EXPECT_FALSE(ParseLevelPart(manyGroups + "]}", "Faulty", error).has_value());
    EXPECT_NE(error.find("rings: must hold at most 500 entries (got 50000)"), std::string::npos) << error;
}

TEST(LevelContract, AFileNamingAnUnknownTemplateIsLeftOutAndTheOthersStay) {
    // A copy of the whole content folder, which the game only takes with its sounds and terms.
    TemporaryDirectory content{"lanedash-levels"};
    // The copy is made before the environment variable is set, so it starts from the usual
    // content. The parent folder is taken because the levels alone are not accepted as content.
    std::filesystem::copy(LevelsDirectory().parent_path(), content.path, std::filesystem::copy_options::recursive);
    // Writes a smallest valid part with extra fields added before the closing brace. The extra
    // text must therefore be empty or begin with a comma.
    const auto writeLevel = [&](const char* name, const std::string& extra) {
        const auto path = content / "levels" / name;
        WriteTestFile(path, R"({"length": 10, "EndPosition": [0, 0, 10], "collector": {"z": 8})" + extra + "}");
    };
    // The first two files are well formed and fail only when their template names are looked up;
    // the third shows that a good neighbour still gets in.
    writeLevel("BadPiece.json", R"(, "pieces": [{"template": "NoSuchTrigger", "lane": 0, "z": 2}])");
    writeLevel("BadRing.json", R"(, "ring": "NoSuchRing")");
    writeLevel("Fine.json", "");
    // Has to be set before anything registers level parts. The variable belongs to the whole
    // process, so it is removed again below, or later tests would look for a temporary folder.
    setenv("LANEDASH_CONTENT_DIR", content.path.c_str(), 1);

    GameTestWorld game;
    // Capturing begins after the game world is built, so the lines come from the two registrations
    // below and not from the world's own start.
    testing::internal::CaptureStderr();
    TemplateRegistry templates;
    // The run's templates go in first, because the names in the level files are checked against
    // what the registry holds.
    RegisterRunPrefabs(templates);
    RegisterLevelPartPrefabs(templates);
    const std::string lines = testing::internal::GetCapturedStderr();
    unsetenv("LANEDASH_CONTENT_DIR");

    EXPECT_FALSE(templates.Has("LevelPart_BadPiece"));
    EXPECT_FALSE(templates.Has("LevelPart_BadRing"));
    EXPECT_TRUE(templates.Has("LevelPart_Fine"));
    EXPECT_TRUE(templates.Has(std::string(kRunStartLevelPart)));
    // The message must name the file, the place in it and the unknown template, which is what
    // someone editing a level needs to find the mistake.
    EXPECT_NE(lines.find("BadPiece.json: pieces[0]: unknown template \"NoSuchTrigger\"; left out"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("BadRing.json: part: unknown ring template \"NoSuchRing\"; left out"), std::string::npos)
        << lines;
}

}  // namespace

// Builds a park part with a snow part behind it and follows the colours of the snow part's blend
// strips from one theme to the other.
TEST(ThemeBlendTest, APartShadesInFromTheThemeOfThePartBeforeIt) {
    GameTestWorld game;
    std::string error;
    const auto park = ParseLevelPart(R"({"length": 40, "EndPosition": [0, 0, 40], "collector": {"z": 38},
                                         "theme": "park"})",
                                     "LevelPart_Park", error);
    const auto snow = ParseLevelPart(R"({"length": 40, "EndPosition": [0, 0, 40], "collector": {"z": 38},
                                         "theme": "snow"})",
                                     "LevelPart_Snow", error);
    // Both parts are dereferenced below, so the test stops here if either text was refused.
    ASSERT_TRUE(park && snow) << error;
    GameObject& first = BuildLevelPart(game.world, *park);
    GameObject& second = BuildLevelPart(game.world, *snow);
    // The first part is 40 long and stands at the origin, so z 40 puts the second directly behind
    // it.
    second.transform.SetPosition({0.0f, 0.0f, 40.0f});
    game.Step();

    // Colours of the second part's strips, from its start on.
    std::vector<Color> strips;
    // Takes the strips in child order, which the checks below treat as their order along the
    // track: the front one nearest the park, the back one nearest the snow.
    for (const Transform* child : second.transform.Children()) {
        if (child->gameObject.name == "TrackBlend")
            strips.push_back(child->gameObject.GetComponent<MeshRenderer>()->sharedMaterial.color);
    }
    // Fatal, since front() and back() need a strip to read, and fewer than three would hardly show
    // a gradual change.
    ASSERT_GE(strips.size(), 3u);
    const Color parkTrack =
        first.transform.Find("TrackSurface")->gameObject.GetComponent<MeshRenderer>()->sharedMaterial.color;
    const Color snowTrack =
        second.transform.Find("TrackSurface")->gameObject.GetComponent<MeshRenderer>()->sharedMaterial.color;
    // Sums the differences of the three colour channels and ignores alpha. For example, (1, 0, 0)
    // and (0.5, 0.25, 0) are 0.5 + 0.25 = 0.75 apart.
    auto distance = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    EXPECT_LT(distance(strips.front(), parkTrack), distance(strips.front(), snowTrack)) << "starts near the park";
    EXPECT_LT(distance(strips.back(), snowTrack), distance(strips.back(), parkTrack)) << "ends near the snow";
    // Strictly less, so two neighbouring strips of the same colour fail just as a step back
    // towards the park would.
    for (size_t i = 1; i < strips.size(); ++i) {
        EXPECT_LT(distance(strips[i], snowTrack), distance(strips[i - 1], snowTrack)) << "step by step";
    }
}
