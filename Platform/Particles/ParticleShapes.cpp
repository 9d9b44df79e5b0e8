/*
 * Picks a new particle's starting point and direction from the shape settings. Randomness comes
 * only from the generator passed in, so an equal generator state and equal settings give an equal
 * result.
 */
#include "Platform/Particles/ParticleShapes.h"

#include <cmath>

namespace {
Vector3 RandomUnitVector(ParticleRandom& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float azimuth = random.Range(0.0f, glm::two_pi<float>());
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(azimuth), z, ring * std::sin(azimuth)};
}

// Base on a disc across the up axis; a particle further out leans further, up to the cone angle.
EmissionPoint PickCone(const ParticleShapeModule& shape, ParticleRandom& random) {
    const float azimuth = random.Range(0.0f, glm::two_pi<float>());
    const Vector3 outward{std::cos(azimuth), 0.0f, std::sin(azimuth)};
    const float spread = std::sqrt(random.Value());  // uniform over the disc's area
    // With an angle of 25 and a draw of 0.25, spread is 0.5: the particle starts at half the
    // radius and leans 12.5 degrees.
    const float lean = glm::radians(glm::clamp(shape.angle, 0.0f, 90.0f)) * spread;
    const Vector3 direction = glm::normalize(Vectors::up * std::cos(lean) + outward * std::sin(lean));
    return {outward * (shape.radius * spread), direction};
}

EmissionPoint PickSphere(const ParticleShapeModule& shape, ParticleRandom& random, bool upperHalf) {
    Vector3 direction = RandomUnitVector(random);
    // Mirroring the lower half upward keeps the directions even without drawing again.
    if (upperHalf) direction.y = std::fabs(direction.y);
    const float distance = shape.radius * std::cbrt(random.Value());  // uniform over the volume
    return {direction * distance, direction};
}

EmissionPoint PickBox(const ParticleShapeModule& shape, ParticleRandom& random) {
    // Braces fix the draws to x, y, z order, which keeps results repeatable.
    const Vector3 offset{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
    return {offset * shape.boxSize, Vectors::up};
}
}  // namespace

EmissionPoint PickEmissionPoint(const ParticleShapeModule& shape, ParticleRandom& random) {
    // A disabled shape draws no random numbers.
    if (!shape.enabled) return {Vectors::zero, Vectors::up};
    switch (shape.shapeType) {
        case ParticleShapeType::Cone: return PickCone(shape, random);
        case ParticleShapeType::Sphere: return PickSphere(shape, random, false);
        case ParticleShapeType::Hemisphere: return PickSphere(shape, random, true);
        case ParticleShapeType::Box: return PickBox(shape, random);
    }
    return {Vectors::zero, Vectors::up};
}
