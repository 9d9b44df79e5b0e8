/*
 * Checks how loot is drawn and placed. A draw takes two random numbers: a roll from 0 to 100 that
 * decides which kinds take part, and a pick among those. The spawner fills its table when it
 * starts, so a frame has to run before the first draw. Spawn points in a level part ask the shared
 * spawner once, and their drop either becomes a child of the part or stands on its own. Tests
 * queue the random numbers in the order they are consumed, so an extra or missing one would shift
 * the draws after it.
 */
#include <gtest/gtest.h>

#include <map>

#include "Assets/Scripts/ItemSpawner.h"
#include "Assets/Scripts/LootSpawner.h"
#include "tests/Assets/Track/TrackTestWorld.h"

namespace {

// The order has to match the loot table, from Magnet to Heart, because an entry's place in Items
// decides which pickup is spawned for it.
constexpr std::array<const char*, 5> kPickups{"MagnetPickup", "DoubleScorePickup", "SkooterPickup", "GemPickup",
                                              "HeartPickup"};

// A loot spawner over five stand-in pickup templates, started.
class LootTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kPickups) {
            track.world.templates.Register(name, [name](World& w) -> GameObject& { return w.CreateGameObject(name); });
        }
        track.RegisterPart("Part", 30.0f);
        World::ConstructionScope scope(track.world);
        spawner = &MakeSpawner();
    }
    LootSpawner& MakeSpawner() {
        LootSpawner& made = track.world.CreateGameObject("LootSpawner").AddComponent<LootSpawner>();
        for (size_t i = 0; i < kPickups.size(); ++i) made.Items[i] = kPickups[i];
        return made;
    }
    int Count(std::string_view name) const { return static_cast<int>(track.Roots(name).size()); }
    int Dropped() const {
        int total = 0;
        for (const char* name : kPickups) total += Count(name);
        return total;
    }

    TrackTestWorld track;
    // Belongs to the track world, which destroys it. This is just a way to reach it.
    LootSpawner* spawner = nullptr;
};

TEST_F(LootTest, StartPublishesTheSpawnerAndFillsTheTableInOrder) {
    // The table is filled on start, so before this frame there would be nothing to read.
    track.Step();
    EXPECT_EQ(LootSpawner::Instance.Target(), spawner);
    std::vector<std::pair<std::string, int>> table;
    for (const Loot& loot : spawner->lootList) table.emplace_back(loot.Name, loot.DropChance);
    EXPECT_EQ(table, (std::vector<std::pair<std::string, int>>{
                         {"Magnet", 80}, {"DoubleScore", 80}, {"Skooter", 60}, {"GemShard", 20}, {"Heart", 10}}));
}

// A roll is a threshold: the kinds whose chance reaches it take part, one of them picked evenly.
// The pick shown is the last candidate of each band, which fixes where the band ends.
TEST_F(LootTest, RollBands) {
    struct Case {
        int roll;
        int pick;
        const char* drawn;  // nullptr: nothing
    };
    // A kind takes part while its chance is at least the roll, so the limits themselves still
    // count. Roll 10 keeps Heart in as the fifth candidate and roll 11 drops it, leaving GemShard
    // last at index 3. Roll 21 leaves three candidates, ending with Skooter at index 2. From 81 on
    // nobody is left.
    const Case cases[] = {
        {0, 0, "Magnet"},       {0, 4, "Heart"},        {10, 4, "Heart"},   {10, 3, "GemShard"}, {11, 3, "GemShard"},
        {20, 3, "GemShard"},    {20, 0, "Magnet"},      {21, 2, "Skooter"}, {60, 2, "Skooter"},  {60, 1, "DoubleScore"},
        {61, 1, "DoubleScore"}, {80, 1, "DoubleScore"}, {80, 0, "Magnet"},  {81, 0, nullptr},    {100, 0, nullptr},
    };
    track.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", pick " << c.pick);
        track.world.random.QueueInt(c.roll);
        // A number left in the queue would be taken as the roll of the next case.
        if (c.drawn) track.world.random.QueueInt(c.pick);  // a roll that yields nothing picks nothing
        const Loot* drawn = spawner->GetDroppedItem();
        if (c.drawn) {
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->Name, c.drawn);
            // The flag tells how the latest draw went, so it has to follow each call in both
            // directions.
            EXPECT_TRUE(spawner->isLootAvailable);
        } else {
            EXPECT_EQ(drawn, nullptr);
            EXPECT_FALSE(spawner->isLootAvailable);
        }
    }
}

// Over many rolls: 101 roll values, both ends included, and an even pick among the candidates.
TEST_F(LootTest, DropRatesFollowTheTable) {
    track.Step();
    // A fixed seed makes the counts the same on each run.
    track.world.random.Seed(7);
    std::map<std::string, int> counts;
    constexpr int kRequests = 303000;
    for (int i = 0; i < kRequests; ++i) {
        const Loot* drawn = spawner->GetDroppedItem();
        ++counts[drawn ? drawn->Name : "nothing"];
    }
    // Adds up the bands. Of the 101 rolls, 11 leave five candidates, 10 leave four, 40 leave
    // three, 20 leave two and 20 leave none. Magnet is in all the bands that drop something: (11/5
    // + 10/4 + 40/3 + 20/2) / 101 = 841/3030. Heart has just the first: (11/5) / 101 = 11/505.
    const std::map<std::string, double> expected{{"Magnet", 841.0 / 3030},  {"DoubleScore", 841.0 / 3030},
                                                 {"Skooter", 541.0 / 3030}, {"GemShard", 47.0 / 1010},
                                                 {"Heart", 11.0 / 505},     {"nothing", 20.0 / 101}};
    for (const auto& [name, share] : expected) {
        EXPECT_NEAR(counts[name] / static_cast<double>(kRequests), share, 0.004) << name;
    }
}

TEST_F(LootTest, InstantiateLootSpawnsTheDrawnPickupWhereAsked) {
    track.Step();
    GameObject& holder = track.world.CreateGameObject("Holder");
    // Moved off the origin so that a position wrongly taken as relative to the parent would show.
    holder.transform.SetPosition({5.0f, 0.0f, 5.0f});

    const std::pair<int, const char*> draws[] = {
        {0, "MagnetPickup"}, {1, "DoubleScorePickup"}, {2, "SkooterPickup"}, {3, "GemPickup"}, {4, "HeartPickup"}};
    for (const auto& [pick, pickup] : draws) {
        // A roll of 0 keeps all five kinds in, so the pick is the same as the index in the table.
        track.world.random.QueueInt(0);
        track.world.random.QueueInt(pick);
        const int children = holder.transform.ChildCount();
        spawner->InstantiateLoot({3.0f, 1.0f, 42.0f}, &holder.transform);
        ASSERT_EQ(holder.transform.ChildCount(), children + 1) << pickup;
        // A new child is added at the end, so the old count is its index.
        const Transform& spawned = holder.transform.GetChild(children);
        EXPECT_EQ(spawned.gameObject.name, pickup);
        EXPECT_EQ(spawned.Position(), Vector3(3.0f, 1.0f, 42.0f));
        EXPECT_EQ(spawned.Rotation(), kIdentityRotation);
    }

    track.world.random.QueueInt(0);
    track.world.random.QueueInt(0);
    spawner->InstantiateLoot({-3.0f, 1.0f, 7.0f}, nullptr);
    // The magnet from the loop above hangs under the holder and is not a root, so exactly one is
    // expected here.
    ASSERT_EQ(track.Roots("MagnetPickup").size(), 1u) << "without a parent it sits at the top level";
    EXPECT_EQ(track.Roots("MagnetPickup")[0]->transform.Position(), Vector3(-3.0f, 1.0f, 7.0f));

    const int before = static_cast<int>(track.world.Objects().size());
    // One number is queued, as a roll above 80 leaves no candidate to pick from.
    track.world.random.QueueInt(95);
    spawner->InstantiateLoot({0.0f, 1.0f, 0.0f}, nullptr);
    EXPECT_EQ(static_cast<int>(track.world.Objects().size()), before) << "a high roll drops nothing";
}

// Spawn points of a part built with the scene ask in the same start-up as the table is filled.
TEST_F(LootTest, SpawnPointsAskOnceWhenTheirPartIsSpawned) {
    // Uses its own world, because the fixture's already has a spawner and here the part has to
    // come first.
    TrackTestWorld scene;
    for (const char* name : kPickups) {
        scene.world.templates.Register(name, [name](World& w) -> GameObject& { return w.CreateGameObject(name); });
    }
    scene.world.templates.Register("LootPart", [](World& w) -> GameObject& {
        GameObject& root = w.CreateGameObject("LootPart");
        for (const bool hasParent : {true, false}) {
            GameObject& point = w.CreateGameObject(hasParent ? "Kept" : "Loose", &root.transform);
            // Relative to the part, which is placed at z 20, so the drops are expected at z 30.
            point.transform.localPosition = {hasParent ? 3.0f : -3.0f, 1.0f, 10.0f};
            point.AddComponent<ItemSpawner>().hasParent = hasParent;
        }
        return root;
    });
    Ref<GameObject> part;
    {
        // The part is built before the spawner exists, as the streamer builds its first part.
        World::ConstructionScope scope(scene.world);
        part = scene.world.Instantiate("LootPart", {0.0f, 0.0f, 20.0f}, kIdentityRotation);
        LootSpawner& spawner = scene.world.CreateGameObject("LootSpawner").AddComponent<LootSpawner>();
        for (size_t i = 0; i < kPickups.size(); ++i) spawner.Items[i] = kPickups[i];
    }
    // The points ask in the order they were created, Kept before Loose, each taking a roll and
    // then a pick. The roll of 50 for the loose one leaves Magnet, DoubleScore and Skooter, so
    // pick 1 is the double score.
    scene.world.random.QueueInt(0);
    scene.world.random.QueueInt(3);  // the kept point draws a gem
    scene.world.random.QueueInt(50);
    scene.world.random.QueueInt(1);  // the loose one a double score
    // Far more frames than needed, so a point that asked again would leave extra drops for the
    // counts below.
    scene.Step(60);

    Transform* kept = part->transform.Find("Kept");
    ASSERT_NE(kept, nullptr);
    const auto gems = scene.Roots("GemPickup");
    EXPECT_TRUE(gems.empty()) << "the kept drop belongs to the part";
    // The two spawn points and the one kept drop, which comes last. The loose drop must not be
    // among them.
    ASSERT_EQ(part->transform.ChildCount(), 3);
    EXPECT_EQ(part->transform.GetChild(2).gameObject.name, "GemPickup");
    EXPECT_EQ(part->transform.GetChild(2).Position(), Vector3(3.0f, 1.0f, 30.0f));
    ASSERT_EQ(scene.Roots("DoubleScorePickup").size(), 1u);
    EXPECT_EQ(scene.Roots("DoubleScorePickup")[0]->transform.Position(), Vector3(-3.0f, 1.0f, 30.0f));
    // An empty log also shows that neither point asked before the spawner was there, although the
    // part was built first.
    EXPECT_TRUE(scene.world.log.Lines().empty());

    // The part goes: its own drop with it, the loose one stays.
    scene.world.Destroy(*part);
    scene.Step();
    EXPECT_EQ(scene.world.Find("GemPickup"), nullptr);
    EXPECT_NE(scene.world.Find("DoubleScorePickup"), nullptr);
}

TEST_F(LootTest, ASpawnPointWithoutASpawnerIsAContentError) {
    // A world of its own without any spawner. The fixture's world is not stepped here, so its
    // spawner does not get to start.
    TrackTestWorld empty;
    GameObject& point = empty.world.CreateGameObject("Point");
    point.AddComponent<ItemSpawner>();
    empty.Step();
    EXPECT_TRUE(empty.world.log.Contains("without a LootSpawner"));
}

}  // namespace
