/*
 * Runs particle systems in a stepped test world and compares counts, positions and particle values
 * with numbers worked out by hand. MakeSystem supplies a system with its emission, shape and speed
 * neutralised; a test turns on what it is about, starts it with Play or Emit, and advances the
 * world with Run. Run counts real seconds while emission and lifetimes follow scaled time, so an
 * expected value has to take the time scale into account.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Core/Core.h"
#include "Platform/Particles/ParticleServer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "tests/Support/PlatformWorld.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct ParticleFixture : ::testing::Test {
    PlatformWorld world;

    // A system that only does what the test turns on: no rate, no shape, long-lived still particles.
    ParticleSystem& MakeSystem(const std::string& name = "Effect") {
        ParticleSystem& system = world.CreateGameObject(name).AddComponent<ParticleSystem>();
        // Play is left to the test, which can finish setting up emission before the clock starts.
        system.main.playOnAwake = false;
        system.main.duration = 100.0f;
        system.main.startLifetime = 100.0f;
        system.main.startSpeed = 0.0f;
        system.emission.rateOverTime = 0.0f;
        system.shape.enabled = false;
        return system;
    }
    void Run(float realSeconds) {
        // Rounding keeps the step count right when the division lands just below a whole number:
        // 0.3 s must give 18 frames, and plain truncation could give 17.
        for (int i = 0; i < static_cast<int>(std::lround(realSeconds / kFrame)); ++i) world.Step(kFrame);
    }
};
}  // namespace

TEST_F(ParticleFixture, RateOverTimeCountsScaledTime) {
    // Pairs of time scale and expected count: 10 particles a second over one real second at scale
    // 4 gives 40.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {1.0f, 10}, {2.0f, 20}, {4.0f, 40}};
    for (const auto& [timeScale, expected] : cases) {
        ParticleSystem& system = MakeSystem();
        system.emission.rateOverTime = 10.0f;
        system.Play();
        world.time.timeScale = timeScale;
        Run(1.0f);
        // The tolerance of one allows for a particle that falls due right at the last frame's
        // edge.
        EXPECT_NEAR(system.particleCount(), expected, 1) << "time scale " << timeScale;
        // The cases share one world, so a finished system is switched off before the next one
        // starts.
        system.gameObject().SetActive(false);
    }
}

TEST_F(ParticleFixture, TheEmissionHandleSetsTheRateAndOutlivesItsSystem) {
    ParticleSystem& system = MakeSystem("Dust");
    system.Play();
    ParticleEmission dust = system.GetEmission();
    Run(0.5f);
    // The system is playing, but its rate is still zero.
    EXPECT_EQ(system.particleCount(), 0);
    dust.SetRateOverTime(5.0f);
    Run(1.0f);
    EXPECT_NEAR(system.particleCount(), 5, 1);
    EXPECT_FLOAT_EQ(dust.rateOverTime(), 5.0f);

    world.Destroy(system.gameObject());
    // The object goes away at the end of a frame, so a step is needed before the handle is tried
    // on a system that is gone.
    world.Step(kFrame);
    dust.SetRateOverTime(5.0f);  // harmless once gone
    EXPECT_FLOAT_EQ(dust.rateOverTime(), 0.0f);
}

TEST_F(ParticleFixture, BurstsFireAtTheirTimeInScaledTimeAndRepeatEachLoop) {
    ParticleSystem& system = MakeSystem();
    system.main.duration = 1.0f;
    // In one loop the first burst gives 7, the second gives 2 at 0, 0.1 and 0.2 s, making 6, and
    // the third has zero probability and adds nothing. A whole loop therefore emits 13.
    system.emission.bursts = {{.time = 0.5f, .count = 7},
                              {.time = 0.0f, .count = 2, .cycles = 3, .interval = 0.1f},
                              {.time = 0.2f, .count = 50, .probability = 0.0f}};
    system.Play();
    world.time.timeScale = 2.0f;
    Run(0.2f);  // 0.4 s of scaled time: the cycled burst only
    EXPECT_EQ(system.particleCount(), 6);
    Run(0.1f);  // 0.6 s
    EXPECT_EQ(system.particleCount(), 13);
    // With a duration of 1 s, 1.6 s is 0.6 s into the second loop, past the 0.5 s burst, so the
    // count is 13 + 13 = 26.
    Run(0.5f);  // 1.6 s: the second cycle has fired both again
    EXPECT_EQ(system.particleCount(), 26);
}

TEST_F(ParticleFixture, ParticlesDieAfterTheirLifetimeAndNeverExceedTheMaximum) {
    ParticleSystem& system = MakeSystem();
    system.main.startLifetime = 0.5f;
    system.main.maxParticles = 3;
    system.emission.bursts = {{.time = 0.0f, .count = 10}};
    system.Play();
    // One step is enough to fire a burst set for time zero, and the cap cuts its 10 particles to
    // 3.
    world.Step(kFrame);
    EXPECT_EQ(system.particleCount(), 3);
    Run(0.6f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleFixture, AOneShotTemplateDestroysItselfWhenItsLastPartIsDone) {
    world.templates.Register("Explosion", [](World& w) -> GameObject& {
        GameObject& root = w.CreateGameObject("Explosion");
        for (const float lifetime : {0.3f, 0.8f}) {
            // The 0.3 s pass configures the root itself, and the 0.8 s pass adds a child for the
            // smoke.
            GameObject& part = lifetime < 0.5f ? root : w.CreateGameObject("Smoke", &root.transform);
            ParticleSystem& system = part.AddComponent<ParticleSystem>();
            system.main.duration = 0.1f;
            system.main.looping = false;
            system.main.startLifetime = lifetime;
            system.emission.rateOverTime = 0.0f;
            system.emission.bursts = {{.time = 0.0f, .count = 5}};
            // Only the root carries the stop action, so it has to wait for the child's
            // longer-lived particles before it destroys the whole effect.
            if (&part == &root) system.main.stopAction = ParticleStopAction::Destroy;
        }
        return root;
    });
    world.Instantiate("Explosion", {0, 1, 2}, kIdentityRotation);
    world.time.timeScale = 0.5f;  // effects live in scaled time too
    Run(0.3f);
    ASSERT_NE(world.Find("Explosion"), nullptr);
    // 0.3 real seconds are 0.15 scaled ones, past the 0.1 s duration, so the root has stopped
    // playing while its object must still exist.
    EXPECT_FALSE(world.Find("Explosion")->GetComponent<ParticleSystem>()->isPlaying());
    Run(1.3f);  // the root's own particles are gone (0.6 s) but the smoke lives on (1.6 s)
    ASSERT_NE(world.Find("Explosion"), nullptr);
    // This brings the total to 2.0 real or 1.0 scaled seconds, beyond the smoke's 0.8 s lifetime.
    Run(0.4f);
    EXPECT_EQ(world.Find("Explosion"), nullptr);
    EXPECT_EQ(world.Server<ParticleServer>().ParticleCount(), 0);
}

TEST_F(ParticleFixture, GravityPullsDownInWorldSpaceWhateverTheSystemsRotation) {
    ParticleSystem& system = MakeSystem();
    system.main.gravityModifier = 1.0f;
    // The quarter turn about x would send a local "down" along z, so the z check below fails if
    // gravity is applied in the system's own space.
    system.transform().localRotation = EulerDegrees(90.0f, 0.0f, 0.0f);
    system.Emit(1);
    Run(1.0f);
    const Vector3 fallen = system.WorldPosition(system.Particles().at(0));
    // Free fall over one second is half of g, about 4.9 units. Adding it up in 60 steps can differ
    // from the exact curve by about 0.08, which the tolerance covers.
    EXPECT_NEAR(fallen.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(fallen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(fallen.z, 0.0f, 1e-3f);
}

TEST_F(ParticleFixture, LocalParticlesFollowTheirObjectAndWorldParticlesStayBehind) {
    ParticleSystem& local = MakeSystem("Aura");
    ParticleSystem& inWorld = MakeSystem("Trail");
    inWorld.main.simulationSpace = ParticleSimulationSpace::World;
    local.Emit(1);
    inWorld.Emit(1);
    // Both particles were emitted at the origin, so moving the objects afterwards shows which
    // particle goes along.
    local.transform().SetPosition({0, 0, 10});
    inWorld.transform().SetPosition({0, 0, 10});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(local.WorldPosition(local.Particles().at(0)).z, 10.0f);
    EXPECT_FLOAT_EQ(inWorld.WorldPosition(inWorld.Particles().at(0)).z, 0.0f);

    std::vector<RenderParticle> drawn;
    world.Server<ParticleServer>().CollectRenderParticles(drawn);
    ASSERT_EQ(drawn.size(), 2u);
}

TEST_F(ParticleFixture, StartValuesStayInTheirRangesAndFadeOverLifetime) {
    ParticleSystem& system = MakeSystem();
    system.shape = {.shapeType = ParticleShapeType::Cone, .radius = 0.5f, .angle = 30.0f};
    system.main.startSpeed = FloatRange(2.0f, 4.0f);
    system.main.startSize = FloatRange(0.2f, 0.6f);
    system.main.startColor = ColorRange(Color{1, 0, 0, 1}, Color{1, 1, 0, 1});
    system.main.startLifetime = 1.0f;
    system.sizeOverLifetime = {.enabled = true, .start = 1.0f, .end = 0.0f};
    // Only the switch is set, so the half-faded alpha checked below comes from the module's
    // default fade.
    system.colorOverLifetime = {.enabled = true};
    system.Emit(200);
    for (const Particle& p : system.Particles()) {
        const float speed = glm::length(p.velocity);
        ASSERT_GE(speed, 2.0f - 1e-4f);
        ASSERT_LE(speed, 4.0f + 1e-4f);
        // At 30 degrees the upward part is at least cos 30, about 0.866, of the speed: a particle
        // at speed 2 must rise at 1.73 or more.
        ASSERT_GE(p.velocity.y, speed * std::cos(glm::radians(30.0f)) - 1e-4f);  // inside the cone
        ASSERT_LE(glm::length(Vector2(p.position.x, p.position.z)), 0.5f + 1e-4f);
        ASSERT_TRUE(p.startSize >= 0.2f && p.startSize <= 0.6f);
        // The two colours differ only in green, so a blend of them must keep red at exactly 1.
        ASSERT_TRUE(p.startColor.g >= 0.0f && p.startColor.g <= 1.0f && p.startColor.r == 1.0f);
    }
    Run(0.5f);
    const Particle& halfway = system.Particles().at(0);
    // Half of the 1 s lifetime has passed, so the size factor running from 1 to 0 stands near 0.5.
    // It multiplies the particle's own startSize, which stays unchanged for this comparison.
    EXPECT_NEAR(halfway.size, halfway.startSize * 0.5f, 0.02f);
    EXPECT_NEAR(halfway.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleFixture, StopEndsEmissionAndPlayRestartsOnlyAStoppedSystem) {
    ParticleSystem& system = MakeSystem();
    system.emission.rateOverTime = 20.0f;
    system.Play();
    Run(0.5f);
    system.Play();  // already playing: goes on
    EXPECT_NEAR(system.playbackTime(), 0.5f, 1e-3f);
    system.Stop();
    // The particles live for 100 s, so after Stop the count can change only if emission goes on.
    const int emitted = system.particleCount();
    Run(0.5f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), emitted);
    // A plain Stop leaves the living particles alone; this behaviour removes them as well.
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    EXPECT_FLOAT_EQ(system.playbackTime(), 0.0f);
    // Stop can also be reached by its name, and the returned true says that the name was found.
    EXPECT_TRUE(system.Call("Stop"));
    EXPECT_FALSE(system.isPlaying());
}
