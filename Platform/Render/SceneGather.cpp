/*
 * Turns the state of a world into one frame's DrawList in a fixed sequence: lighting, camera, line
 * of sight, curve, renderers, particles. The order matters, because the renderer pass reads the
 * fog distance, the eye and the aimed sight line that earlier steps leave behind. With no camera
 * in the world the sequence stops early and no meshes or particles are queued. A mesh renderer
 * becomes a single draw or, when its mesh name finds a registered poser, one draw per posed part.
 */
#include "Platform/Render/SceneGather.h"

#include <algorithm>
#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/World.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/SceneLighting.h"
#include "Platform/Render/ShaderGlobals.h"

namespace {

Vector4 Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The world sways left and right as the run goes on, on top of bending down.
float Sway(float strength, float distance) {
    constexpr float kSwayShare = 0.35f;
    constexpr float kSwayLength = 420.0f;  // units of run per full left-right-left
    // The strength scales the swing, so a strength of 0 never sways. At distance 105, a quarter of
    // 420, the sine is 1 and the result is 0.35 times the strength.
    return strength * kSwayShare * std::sin(distance / kSwayLength * 6.2831853f);
}

// Roughly how far a unit mesh under this matrix reaches from its origin.
float Reach(const Matrix4& model) {
    // The first three columns are the scaled local axes, so the longest gives the largest scale. A
    // unit cube's corner lies about 0.866 from its centre, which 0.9 rounds up: scales of 1, 2 and
    // 4 give 3.6.
    return 0.9f *
           std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
}

}  // namespace

void SceneGather::Gather(World& world, glm::ivec2 viewport, DrawList& out) {
    out.Clear();
    if (const SceneLighting* lighting = world.FindObjectOfType<SceneLighting>()) {
        out.lighting = lighting->lighting;
    } else {
        out.lighting = Lighting{};
    }
    GatherCamera(world, viewport, out);
    // The camera fields already hold a fallback view here, so hasCamera is what tells a real view
    // from a made-up one.
    if (!out.hasCamera) return;
    sight.Aim(world, out.camera);
    const ShaderGlobals* globals = world.FindServer<ShaderGlobals>();
    out.curveStrength = globals ? globals->GetGlobalFloat("_CurveStrength") : 0.0f;
    out.curveSideways = Sway(out.curveStrength, out.camera.position.z);
    const Looks* looks = world.FindServer<Looks>();
    // Borrowed from the Looks server, so the list must not be used after that server is gone.
    out.meshes = looks ? &looks->meshes : nullptr;
    GatherRenderers(world, looks, out);
    GatherParticles(world, out);
}

void SceneGather::GatherParticles(World& world, DrawList& out) const {
    for (const ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        if (!system->enabled()) continue;
        for (const Particle& particle : system->Particles()) {
            // An alpha of 0.003 is below one step of an 8-bit channel (1/255 is about 0.0039), so
            // such a particle would leave no visible mark.
            if (particle.color.a <= 0.003f || particle.size <= 0.0f) continue;
            out.billboards.push_back({system->WorldPosition(particle),
                                      particle.size,
                                      {particle.color.r, particle.color.g, particle.color.b, particle.color.a}});
        }
    }
}

void SceneGather::GatherCamera(World& world, glm::ivec2 viewport, DrawList& out) const {
    float fieldOfView = 60.0f, minHorizontal = 0.0f, nearPlane = 0.3f, farPlane = 220.0f;
    const Transform* eye = nullptr;
    if (const Camera* camera = world.FindObjectOfType<Camera>()) {
        eye = &camera->transform();
        fieldOfView = camera->fieldOfView;
        minHorizontal = camera->minHorizontalFieldOfView;
        nearPlane = camera->nearClipPlane;
        farPlane = camera->farClipPlane;
    } else if (const FollowCamera* follow = world.FindObjectOfType<FollowCamera>()) {
        // A FollowCamera without a Camera supplies only the pose; the lens keeps the defaults
        // above.
        eye = &follow->transform();
    }
    out.hasCamera = eye != nullptr;
    const Vector3 position = eye ? eye->Position() : Vector3(0.0f, 3.0f, -6.0f);
    const Vector3 forward = eye ? eye->Forward() : glm::normalize(Vector3(0.0f, -0.25f, 1.0f));
    const Vector3 up = eye ? eye->Up() : Vectors::up;
    const float aspect =
        viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 16.0f / 9.0f;
    out.camera.position = position;
    out.camera.forward = forward;
    out.camera.view = glm::lookAtLH(position, position + forward, up);
    if (minHorizontal > 0.0f) {
        // Converts the wanted horizontal angle to the vertical one the projection takes. For 60
        // degrees at aspect 0.5, tan(30) / 0.5 is 1.155, giving about 98 degrees. The result can
        // only widen the view, and the 150 cap stops a very narrow window from pushing it towards
        // 180, where the projection breaks down.
        const float keepsSides = glm::degrees(2.0f * std::atan(std::tan(glm::radians(minHorizontal) * 0.5f) / aspect));
        fieldOfView = std::max(fieldOfView, std::min(keepsSides, 150.0f));
    }
    out.camera.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

void SceneGather::GatherRenderers(World& world, const Looks* looks, DrawList& out) {
    const Vector3 eye = out.camera.position;
    const Vector3 ahead = out.camera.forward;
    const float seconds = static_cast<float>(world.time.time);
    for (const auto& object : world.Objects()) {
        if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
        for (const auto& component : object->Components()) {
            const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
            if (!renderer || !renderer->enabled() || !renderer->visible) continue;
            const Matrix4 model = object->transform.LocalToWorldMatrix();
            // Behind the camera, or wholly past the haze (which matches the sky at the horizon),
            // nothing of it can show.
            const Vector3 where(model[3]);
            const float reach = Reach(model);
            const float along = glm::dot(where - eye, ahead);
            // Both tests allow for the mesh's size, and the one behind the eye adds 2 units of
            // slack. With a reach of 0.9, a mesh 2.5 behind is kept and one 3 behind is dropped.
            if (along < -reach - 2.0f || along - reach > out.lighting.fogEnd) continue;
            const Material& material = renderer->sharedMaterial;
            // Whatever stands between the eye and the runner is seen through.
            const float fade = sight.Crosses(model, reach) && !sight.Follows(*object) ? sight.fadedAlpha : 1.0f;
            if (const FigureRegistry::Poser* pose = looks ? looks->figures.Find(renderer->mesh) : nullptr) {
                const Animator* animator = object->GetComponent<Animator>();
                // An animator on the object itself wins over one further up; the poser is handed
                // null when neither exists.
                if (!animator) animator = object->GetComponentInParent<Animator>();
                // One buffer serves every figure to reuse its memory, so it is emptied first to
                // keep the previous figure's parts out of this one.
                figureParts.clear();
                (*pose)(material, animator, seconds, figureParts);
                for (const FigurePart& part : figureParts) {
                    const Color tinted{part.color.r * renderer->tint.r, part.color.g * renderer->tint.g,
                                       part.color.b * renderer->tint.b, part.color.a * renderer->tint.a * fade};
                    out.Add({part.mesh,
                             model * part.local,
                             {tinted.r, tinted.g, tinted.b, tinted.a},
                             part.emissive + Vector3(material.emissive.r, material.emissive.g, material.emissive.b)});
                }
                // The name has served to find the poser; going on would queue it a second time as
                // a plain mesh.
                continue;
            }
            Vector4 color = Mul(material.color, renderer->tint);
            color.a *= fade;
            out.Add(
                {renderer->mesh, model, color, Vector3(material.emissive.r, material.emissive.g, material.emissive.b)});
        }
    }
}
