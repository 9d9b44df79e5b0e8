#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Particles/ParticleModules.h"

class ParticleSystem;

// A handle on a system's emission that stays safe to use: once the system is gone, reads give 0
// and writes do nothing.
class ParticleEmission {
public:
    ParticleEmission() = default;
    explicit ParticleEmission(ParticleSystem& system) : target(system) {}

    float rateOverTime() const;
    void SetRateOverTime(float particlesPerSecond);

private:
    Ref<ParticleSystem> target;
};

// A particle effect: emits over time and in bursts from a shape, moves particles under gravity
// and drag in scaled time, and can remove its object when a one-shot effect is over.
// Play, Stop and Clear act on the child systems too, as one effect.
class ParticleSystem : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleColorOverLifetime colorOverLifetime;

    // Starts a stopped system from the beginning of its cycle; a playing one goes on.
    void Play() { Play(true); }
    void Play(bool withChildren);
    // Stops emitting; the particles out already live on unless cleared.
    void Stop() { Stop(true); }
    void Stop(bool withChildren, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    // Emits count particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return playing && emission.enabled; }
    // Emitting, or any particle still alive (in the child systems too, when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    float playbackTime() const { return cycleTime; }

    ParticleEmission GetEmission() { return ParticleEmission(*this); }
    // In the simulation space: local to this object, or world.
    const std::vector<Particle>& Particles() const { return particles; }
    Vector3 WorldPosition(const Particle& particle) const;

    // One simulation step of deltaSeconds (the server passes scaled or real time as main asks).
    void Simulate(float deltaSeconds);
    // True once after playing when the system has stopped and its last particle has died.
    bool TakeFinished();

    void OnEnable() override;
    void OnDisable() override;
    const OperationTable* GetOperations() const override;

    void SetRandomSeed(uint32_t seed) { random.Seed(seed); }

private:
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitNow(int count);
    void EmitOverSpan(float from, float to);
    void FireBursts(float from, float to);
    void AgeAndMove(float deltaSeconds);
    void ApplyLifetimeCurves();
    std::vector<ParticleSystem*> WithChildren(bool withChildren);

    std::vector<Particle> particles;
    ParticleRandom random;
    bool playing = false;
    bool finishPending = false;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;  // fraction of a particle carried between steps
};
