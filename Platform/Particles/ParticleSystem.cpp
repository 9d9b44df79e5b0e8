/*
 * Runs one particle effect: each step ages and moves the live particles, emits new ones along the
 * cycle, then rescales size and colour. Simulate splits a step at cycle ends, so the steady rate
 * and the bursts work on the same spans of time. Both, like a direct Emit, add particles through
 * EmitNow, which enforces the limit. PlaySelf and Emit arm finishPending, and TakeFinished clears
 * it when it reports the end.
 */
#include "Platform/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Particles/ParticleServer.h"
#include "Platform/Particles/ParticleShapes.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxCyclesPerStep = 64;  // a huge step does not spin forever on a short cycle

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// --- ParticleEmission -----------------------------------------------------------------------------

float ParticleEmission::rateOverTime() const { return target ? target->emission.rateOverTime : 0.0f; }

void ParticleEmission::SetRateOverTime(float particlesPerSecond) {
    if (ParticleSystem* system = target.Get()) system->emission.rateOverTime = std::max(0.0f, particlesPerSecond);
}

// --- ParticleSystem -------------------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : WithChildren(withChildren)) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* system : WithChildren(withChildren)) system->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    // Playing and the cycle clock stay as they are, so a running system keeps emitting.
    for (ParticleSystem* system : WithChildren(withChildren)) system->particles.clear();
}

// Ignores emission.enabled. Arming finishPending lets a system that was never played still report
// its end once these particles die.
void ParticleSystem::Emit(int count) {
    EmitNow(count);
    finishPending = true;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& s) { return s.isEmitting() || !s.particles.empty(); };
    if (!withChildren) return alive(*this);
    const std::vector<ParticleSystem*> family = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    return alive(*this) ||
           std::any_of(family.begin(), family.end(), [&](const ParticleSystem* s) { return alive(*s); });
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return transform().TransformPoint(particle.position);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    if (deltaSeconds <= 0.0f) return;  // paused: nothing moves, nothing is emitted
    // Ageing comes before emission, so a particle born in this step keeps its full lifetime and
    // start position until the next one.
    AgeAndMove(deltaSeconds);
    if (playing) {
        const float duration = std::max(main.duration, 0.01f);
        float from = cycleTime;
        float to = cycleTime + deltaSeconds;
        // With a duration of 2, cycleTime 1.5 and a step of 1, a looping system emits over 1.5 to
        // 2, then 0 to 0.5, and ends at cycleTime 0.5; a one-shot emits over 1.5 to 2 and stops.
        for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
            const float end = std::min(to, duration);
            EmitOverSpan(from, end);
            FireBursts(from, end);
            if (to < duration) {
                cycleTime = to;
                break;
            }
            if (!main.looping) {
                cycleTime = duration;
                playing = false;
                break;
            }
            from = 0.0f;
            to -= duration;
            cycleTime = to;
        }
    }
    ApplyLifetimeCurves();
}

// A false result leaves finishPending as it was, so a system still winding down can be asked again
// next step.
bool ParticleSystem::TakeFinished() {
    if (!finishPending || playing || !particles.empty()) return false;
    // A one-shot effect with parts is done when its last part is.
    if (main.stopAction == ParticleStopAction::Destroy && IsAlive(true)) return false;
    finishPending = false;
    return true;
}

void ParticleSystem::OnEnable() {
    ParticleServer& server = world().Server<ParticleServer>();
    server.Register(*this);
    if (main.playOnAwake) {
        particles.clear();
        // PlaySelf ignores a system that is already playing, so the flag is dropped first to
        // restart the cycle.
        playing = false;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    if (ParticleServer* server = world().FindServer<ParticleServer>()) server->Unregister(*this);
}

const OperationTable* ParticleSystem::GetOperations() const {
    static const Operations<ParticleSystem> operations{
        {"Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play)},
        {"Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop)},
        {"Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear)},
    };
    return &operations;
}

void ParticleSystem::PlaySelf() {
    if (playing) return;
    playing = true;
    finishPending = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playing = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles.clear();
}

void ParticleSystem::EmitNow(int count) {
    if (count <= 0) return;
    const bool inWorld = main.simulationSpace == ParticleSimulationSpace::World;
    // Local particles stay in the system's frame; only world ones need its pose, which walks the parents.
    const Matrix4 toWorld = inWorld ? transform().LocalToWorldMatrix() : Matrix4(1.0f);
    const Quaternion rotation = inWorld ? transform().Rotation() : kIdentityRotation;
    // Particles beyond the limit are dropped, not postponed: with maxParticles 1000 and 990 alive,
    // a count of 30 adds 10.
    const int room = std::max(0, main.maxParticles - static_cast<int>(particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        // The order of the random picks matters: changing it changes what a given seed produces.
        const EmissionPoint point = PickEmissionPoint(shape, random);
        Particle particle;
        const Vector3 velocity = point.direction * main.startSpeed.Pick(random);
        particle.position = inWorld ? Vector3(toWorld * Vector4(point.position, 1.0f)) : point.position;
        // Velocity is only rotated, so the object's scale does not alter the speed.
        particle.velocity = inWorld ? rotation * velocity : velocity;
        // The floor keeps ApplyLifetimeCurves from dividing by zero.
        particle.startLifetime = std::max(main.startLifetime.Pick(random), 1e-3f);
        particle.remainingLifetime = particle.startLifetime;
        particle.startSize = main.startSize.Pick(random);
        particle.startColor = main.startColor.Pick(random);
        particle.size = particle.startSize;
        particle.color = particle.startColor;
        particles.push_back(particle);
    }
}

void ParticleSystem::EmitOverSpan(float from, float to) {
    if (!emission.enabled || to <= from) return;
    // At 10 per second, a step of 0.25 s owes 2.5, emits 2 and carries 0.5; the next such step
    // owes 3 and emits 3.
    emitDebt += std::max(emission.rateOverTime, 0.0f) * (to - from);
    const int count = static_cast<int>(std::floor(emitDebt));
    emitDebt -= static_cast<float>(count);
    EmitNow(count);
}

void ParticleSystem::FireBursts(float from, float to) {
    if (!emission.enabled) return;
    for (const ParticleBurst& burst : emission.bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            // The span includes its start but not its end, so a burst on the boundary between two
            // steps fires once. With time 0.5, 3 cycles and interval 0.25, the span 0.5 to 1 fires
            // at 0.5 and 0.75 and leaves 1 to the next.
            if (at < from || at >= to) continue;
            // Each repeat rolls separately, and a certain burst draws no random number.
            if (burst.probability >= 1.0f || random.Value() < burst.probability) EmitNow(burst.count);
        }
    }
}

void ParticleSystem::AgeAndMove(float deltaSeconds) {
    std::erase_if(particles, [&](Particle& p) {
        p.remainingLifetime -= deltaSeconds;
        return p.remainingLifetime <= 0.0f;
    });
    Vector3 gravity = Vectors::down * (kGravity * main.gravityModifier);
    if (main.gravityModifier != 0.0f && main.simulationSpace == ParticleSimulationSpace::Local) {
        // Local velocities are in the object's frame, so gravity is turned into it; otherwise a
        // tilted object's particles would fall sideways.
        gravity = glm::inverse(transform().Rotation()) * gravity;
    }
    // Dividing keeps the factor above 0 and at most 1 however long the step: drag 2 over 0.5 s
    // halves the speed.
    const float keep = 1.0f / (1.0f + std::max(main.drag, 0.0f) * deltaSeconds);
    for (Particle& p : particles) {
        p.velocity = (p.velocity + gravity * deltaSeconds) * keep;
        p.position += p.velocity * deltaSeconds;
    }
}

void ParticleSystem::ApplyLifetimeCurves() {
    if (!sizeOverLifetime.enabled && !colorOverLifetime.enabled) return;
    for (Particle& p : particles) {
        // Runs from 0 at birth towards 1 at death. Scaling the birth values keeps steps from
        // compounding: start size 2 with a scale from 1 to 0 gives 0.5 at age 0.75.
        const float age = 1.0f - p.remainingLifetime / p.startLifetime;
        if (sizeOverLifetime.enabled) {
            p.size = p.startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * age);
        }
        if (colorOverLifetime.enabled) {
            p.color = Multiply(p.startColor, Lerp(colorOverLifetime.start, colorOverLifetime.end, age));
        }
    }
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}
