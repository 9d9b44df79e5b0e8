#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/World.h"

class ParticleSystem;

// One particle as the renderer draws it: a world-space billboard.
struct RenderParticle {
    Vector3 position;
    float size;
    Color color;
};

// Steps every enabled particle system once a frame (scaled time unless a system asks for real
// time) and carries out the stop actions of the systems that have finished.
class ParticleServer : public WorldServer {
public:
    explicit ParticleServer(World& world) : world(world) {}

    void OnFramePhase(FramePhase phase) override;

    // Appends every live particle of the enabled systems.
    void CollectRenderParticles(std::vector<RenderParticle>& out) const;
    int ParticleCount() const;

private:
    friend class ParticleSystem;
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    void Finish(ParticleSystem& system);

    World& world;
    std::vector<ParticleSystem*> systems;  // in while enabled: OnEnable adds, OnDisable removes
    uint32_t seedCounter = 0;
};
