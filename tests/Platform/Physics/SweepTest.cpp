#include <cstring>
#include <optional>
#include <random>

#include "tests/Platform/Physics/PhysicsFixture.h"

namespace {

class SweepTest : public PhysicsTest {
protected:
    // Ground long enough to be laid in tiles, a wall, a low obstacle, boxes turned about the vertical
    // (one of them long, so tiled too), and what never blocks: a trigger and a switched-off layer.
    void BuildCourse() {
        Ground();
        Box("Wall", {2.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f});
        Box("Obstacle", {-1.0f, 0.5f, 6.0f}, {1.0f, 1.0f, 1.0f});
        Box("Turned", {-2.0f, 0.5f, -4.0f}, {1.0f, 1.0f, 1.0f}).transform.localRotation =
            EulerDegrees(0.0f, 30.0f, 0.0f);
        Box("Turned long", {-10.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 150.0f}).transform.localRotation =
            EulerDegrees(0.0f, 3.0f, 0.0f);
        TriggerBox("Trigger", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 1.0f});
        Box("Overhead", {0.0f, 2.5f, -2.0f}, {9.0f, 1.0f, 0.5f}, kOverheadLayer);
        physics().IgnoreLayerCollision(kRunnerLayer, kOverheadLayer, true);
        physics().SyncTransforms();
    }

    static bool SameHit(const std::optional<SweepHit>& a, const std::optional<SweepHit>& b) {
        if (a.has_value() != b.has_value()) return false;
        if (!a) return true;
        return a->collider == b->collider && std::memcmp(&a->point, &b->point, sizeof(Vector3)) == 0 &&
               std::memcmp(&a->normal, &b->normal, sizeof(Vector3)) == 0 && SameBits(a->fraction, b->fraction);
    }

    static constexpr int kRunnerLayer = 6;
    static constexpr int kOverheadLayer = 7;
};

TEST_F(SweepTest, GatheredBlockersNeverChangeWhatASweepFinds) {
    BuildCourse();
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f}, kRunnerLayer);
    physics().SyncCollider(runner);
    const Bounds region{{-12.0f, -3.0f, -20.0f}, {12.0f, 6.0f, 20.0f}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> gap(0.0f, 0.1f);
    // Centres a hair off the course's faces, where a sweep skipped wrongly would show, and anywhere
    // about it; short moves and long ones, along faces and into them.
    const auto start = [&](int kind) -> Vector3 {
        const float z = 15.0f * unit(random);
        switch (kind) {
            case 0: return {6.0f * unit(random), 1.0f + gap(random), z};  // on the ground
            case 1: return {1.0f - gap(random), 1.0f + gap(random), z};  // by the wall
            case 2: return {-1.0f + 0.9f * unit(random), 2.0f + gap(random), 6.0f};  // on the obstacle
            case 3: return {-2.0f + 0.5f * unit(random), 1.0f + gap(random), -5.2f - gap(random)};  // by the turned one
            default: return {8.0f * unit(random), 1.0f + 40.0f * gap(random), z};
        }
    };
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 from = start(i % 5);
        const float reach = (i % 2 == 0) ? 0.2f : 2.0f;
        Vector3 to = from + reach * Vector3{unit(random), unit(random), unit(random)};
        if (i % 3 == 0) to.y = from.y;  // along the ground
        physics().ForgetBlockers();
        const std::optional<SweepHit> bullet = physics().Sweep(runner, from, to);
        physics().GatherBlockers(runner, region);
        const std::optional<SweepHit> gated = physics().Sweep(runner, from, to);
        ASSERT_TRUE(SameHit(bullet, gated)) << "sweep " << i;
        hits += bullet.has_value();
    }
    EXPECT_GT(hits, 1000);  // the course is met, not missed
}

TEST_F(SweepTest, ASweepOutsideTheGatheredRegionOrAfterAChangeStillHits) {
    GameObject& wall = Box("Wall", {20.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 4.0f});
    CharacterController& runner = Runner({0.0f, 0.0f, 0.0f});
    physics().SyncTransforms();
    const Vector3 center{0.0f, 1.0f, 0.0f};

    physics().GatherBlockers(runner, {center - 1.0f, center + 1.0f});
    EXPECT_TRUE(physics().Sweep(runner, center, center + Vector3{25.0f, 0.0f, 0.0f}));

    // Gathered with nothing near, then the wall is brought into the path.
    physics().GatherBlockers(runner, {center - 3.0f, center + 3.0f});
    wall.transform.localPosition.x = 1.5f;
    physics().SyncTransforms();
    const std::optional<SweepHit> hit = physics().Sweep(runner, center, center + Vector3{1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
}

}  // namespace
