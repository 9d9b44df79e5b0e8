#pragma once
#include "Platform/Particles/ParticleModules.h"

struct EmissionPoint {
    Vector3 position;
    Vector3 direction;  // unit length
};

// A start point and flight direction inside the shape, in the system's own frame.
EmissionPoint PickEmissionPoint(const ParticleShapeModule& shape, ParticleRandom& random);
