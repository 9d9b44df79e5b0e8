/*
 * Gives templates under construction their children, colliders, particle effects and sound
 * sources, with the common settings already filled in. The builders stack: a mesh child is a plain
 * child with a renderer, a trigger box is a solid box with its flag set, and a one-shot effect is
 * a waiting burst with some settings replaced. They hand back a reference to what they made, so a
 * caller can still change single settings afterwards.
 */
#include "Assets/Prefabs/RunPrefabParts.h"

#include "Assets/Prefabs/RunnerPrefabs.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/SoundBank.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/MeshRenderer.h"

// The layer is copied once, at creation. Set the parent's layer before adding children, because a
// later change does not reach them.
GameObject& AddChild(GameObject& parent, std::string name, const Vector3& localPosition) {
    GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform);
    child.transform.localPosition = localPosition;
    child.layer = parent.layer;
    return child;
}

GameObject& AddMeshChild(GameObject& parent, std::string name, std::string mesh, const Material& material,
                         const Vector3& localPosition, const Vector3& localScale) {
    GameObject& child = AddChild(parent, std::move(name), localPosition);
    child.transform.localScale = localScale;
    child.AddComponent<MeshRenderer>(std::move(mesh), material);
    return child;
}

BoxCollider& AddTriggerBox(GameObject& object, const Vector3& size, const Vector3& center) {
    BoxCollider& box = AddSolidBox(object, size, center);
    box.isTrigger = true;
    return box;
}

BoxCollider& AddSolidBox(GameObject& object, const Vector3& size, const Vector3& center) {
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
    return box;
}

// Speed and size are the upper ends of random ranges that start at 50% and 60% of them: speed 4
// and size 0.25 give 2 to 4 and 0.15 to 0.25.
ParticleSystem& AddBurstEffect(GameObject& object, Color color, int count, float speed, float size) {
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    effect.main.looping = false;
    effect.main.playOnAwake = false;
    effect.main.duration = 0.5f;
    effect.main.startLifetime = FloatRange(0.3f, 0.6f);
    effect.main.startSpeed = FloatRange(speed * 0.5f, speed);
    effect.main.startSize = FloatRange(size * 0.6f, size);
    effect.main.startColor = ColorRange(color);
    // In world space the pieces stay where they were thrown out instead of moving along with the
    // runner.
    effect.main.simulationSpace = ParticleSimulationSpace::World;
    effect.main.gravityModifier = 0.3f;
    // With no steady rate, the whole count comes from the single burst at time 0.
    effect.emission.rateOverTime = 0.0f;
    effect.emission.bursts = {ParticleBurst{0.0f, count}};
    effect.shape.shapeType = ParticleShapeType::Hemisphere;
    effect.shape.radius = 0.4f;
    effect.sizeOverLifetime.enabled = true;
    return effect;
}

// The counterpart of the burst: it loops and emits at a constant rate until stopped. Speed and
// size are upper ends here as well.
ParticleSystem& AddSteadyEffect(GameObject& object, Color color, float rate, float speed, float size,
                                bool playOnAwake) {
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    effect.main.looping = true;
    effect.main.playOnAwake = playOnAwake;
    effect.main.duration = 1.0f;
    effect.main.startLifetime = FloatRange(0.4f, 0.8f);
    effect.main.startSpeed = FloatRange(speed * 0.5f, speed);
    effect.main.startSize = FloatRange(size * 0.6f, size);
    effect.main.startColor = ColorRange(color);
    effect.main.simulationSpace = ParticleSimulationSpace::World;
    effect.emission.rateOverTime = rate;
    effect.shape.shapeType = ParticleShapeType::Cone;
    effect.shape.radius = 0.3f;
    effect.colorOverLifetime.enabled = true;
    // Only the alpha changes, from 1 to 0, so pieces fade out rather than vanish at the end of
    // their life.
    effect.colorOverLifetime.start = Color{1.0f, 1.0f, 1.0f, 1.0f};
    effect.colorOverLifetime.end = Color{1.0f, 1.0f, 1.0f, 0.0f};
    return effect;
}

// Starts from the waiting burst and overrides it, so these lines must follow AddBurstEffect. The
// duration equals the longest particle life: with 0.4, pieces last 0.2 to 0.4 seconds and the
// effect ends with the last of them.
GameObject& MakeOneShotEffect(World& world, std::string name, Color color, int count, float speed, float size,
                              float lifetime) {
    GameObject& root = world.CreateGameObject(std::move(name));
    ParticleSystem& effect = AddBurstEffect(root, color, count, speed, size);
    effect.main.playOnAwake = true;
    effect.main.duration = lifetime;
    effect.main.startLifetime = FloatRange(lifetime * 0.5f, lifetime);
    // Removes the whole object, so nothing that should outlast the effect may be put on this root.
    effect.main.stopAction = ParticleStopAction::Destroy;
    effect.shape.shapeType = ParticleShapeType::Sphere;
    return root;
}

AudioSource& AddSoundSource(GameObject& object) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.outputGroup = std::string(kSoundGroup);
    return source;
}

// The clip is looked up while the object is being built, so the bank must already hold it by then.
AudioClipPtr RunSound(World& world, std::string_view clipName) { return world.Server<SoundBank>().Get(clipName); }

Material Flat(Color color, Color glow) { return Material(std::string{}, color, glow); }
