#pragma once
#include <string>
#include <string_view>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Core.h"
#include "Platform/Render/Material.h"

class AudioSource;
class BoxCollider;
class MeshRenderer;
class ParticleSystem;

// Small builders shared by the run's templates: shaped children, trigger volumes, effects, sounds.

// A child object carrying a mesh, placed and sized in its parent's space.
GameObject& AddMeshChild(GameObject& parent, std::string name, std::string mesh, const Material& material,
                         const Vector3& localPosition, const Vector3& localScale = Vectors::one);
GameObject& AddChild(GameObject& parent, std::string name, const Vector3& localPosition = Vectors::zero);

// A trigger box on the object itself, in its local space.
BoxCollider& AddTriggerBox(GameObject& object, const Vector3& size, const Vector3& center = Vectors::zero);
BoxCollider& AddSolidBox(GameObject& object, const Vector3& size, const Vector3& center = Vectors::zero);

// A burst effect that waits to be played (jump dust, scooter sparkle).
ParticleSystem& AddBurstEffect(GameObject& object, Color color, int count, float speed, float size);
// A steady effect that the runner starts and tunes (dust, debris, magnet aura).
ParticleSystem& AddSteadyEffect(GameObject& object, Color color, float rate, float speed, float size, bool playOnAwake);
// The root of a one-shot effect template: plays at once and removes its object when done.
GameObject& MakeOneShotEffect(World& world, std::string name, Color color, int count, float speed, float size,
                              float lifetime);

// The object's source of one-shot effect sounds, played through the mixer's sound group.
AudioSource& AddSoundSource(GameObject& object);
// A clip of the sound bank by name; nullptr (and one error line) when the bank has no such clip.
AudioClipPtr RunSound(World& world, std::string_view clipName);

Material Flat(Color color, Color glow = {0.0f, 0.0f, 0.0f, 1.0f});
