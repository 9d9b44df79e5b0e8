#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"

// A small deterministic generator per particle system: effects never draw on the game's seeded
// random numbers, so adding a puff of dust does not change what the game rolls.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed) {
        state = seed * 2654435761u + 0x6D2B79F5u;
        if (state == 0) state = 1;
    }
    // Uniform in [0, 1].
    float Value() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>((1u << 24) - 1);
    }
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    uint32_t state = 1;
};

// A value picked anew for each particle, uniformly between min and max (equal: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float low, float high) : min(low), max(high) {}
    float Pick(ParticleRandom& random) const { return random.Range(min, max); }
};

// A colour picked between two, along the line from min to max.
struct ColorRange {
    Color min{};
    Color max{};
    ColorRange() = default;
    ColorRange(Color constant) : min(constant), max(constant) {}
    ColorRange(Color low, Color high) : min(low), max(high) {}
    Color Pick(ParticleRandom& random) const { return Lerp(min, max, random.Value()); }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Cone, Sphere, Hemisphere, Box };

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one cycle
    bool looping = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    ColorRange startColor{};
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downward, in world space
    float drag = 0.0f;  // fraction of speed lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;  // once stopped and every particle is gone
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;  // seconds between cycles
    float probability = 1.0f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly, in the system's own frame. The cone and the box
// open around the object's up axis (+Y).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees, cone
    Vector3 boxSize{1.0f, 1.0f, 1.0f};
};

// Size and colour scale from start to end over each particle's life.
struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start{1.0f, 1.0f, 1.0f, 1.0f};
    Color end{1.0f, 1.0f, 1.0f, 0.0f};
};

struct Particle {
    Vector3 position{};  // in the simulation space
    Vector3 velocity{};
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor{};
    float size = 1.0f;  // now, with the over-lifetime scaling
    Color color{};
};
