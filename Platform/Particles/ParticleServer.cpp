/*
 * Advances the registered particle systems in the Particles phase, then carries out the stop
 * actions of those that finished. Stepping, drawing and counting share one list of plain pointers,
 * so a system must be unregistered before it is destroyed.
 */
#include "Platform/Particles/ParticleServer.h"

#include <algorithm>

#include "Platform/Particles/ParticleSystem.h"

void ParticleServer::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Particles) return;
    // Stop actions deactivate objects, which removes systems: step a copy, act afterwards.
    const std::vector<ParticleSystem*> stepping = systems;
    for (ParticleSystem* system : stepping) {
        system->Simulate(system->main.useUnscaledTime ? world.time.unscaledDeltaTime : world.time.deltaTime);
    }
    std::vector<Ref<ParticleSystem>> finished;
    for (ParticleSystem* system : stepping) {
        if (system->TakeFinished()) finished.emplace_back(*system);
    }
    for (const Ref<ParticleSystem>& system : finished) {
        // An earlier stop action may have removed this system, so it is looked up again through
        // its Ref and skipped when gone.
        if (ParticleSystem* alive = system.Get()) Finish(*alive);
    }
}

void ParticleServer::CollectRenderParticles(std::vector<RenderParticle>& out) const {
    for (const ParticleSystem* system : systems) {
        for (const Particle& particle : system->Particles()) {
            out.push_back({system->WorldPosition(particle), particle.size, particle.color});
        }
    }
}

int ParticleServer::ParticleCount() const {
    int count = 0;
    for (const ParticleSystem* system : systems) count += system->particleCount();
    return count;
}

void ParticleServer::Register(ParticleSystem& system) {
    if (std::find(systems.begin(), systems.end(), &system) != systems.end()) return;
    systems.push_back(&system);
    // Seeds count up from 1 in registration order, so the same order gives the same effects. A
    // system that is unregistered and registered again gets a new seed.
    system.SetRandomSeed(++seedCounter);
}

void ParticleServer::Unregister(ParticleSystem& system) { std::erase(systems, &system); }

void ParticleServer::Finish(ParticleSystem& system) {
    switch (system.main.stopAction) {
        case ParticleStopAction::None: return;
        // Deactivation happens at once, while Destroy below waits for the end of the frame.
        case ParticleStopAction::Disable: system.gameObject().SetActive(false); return;
        case ParticleStopAction::Destroy: world.Destroy(system.gameObject()); return;
    }
}
