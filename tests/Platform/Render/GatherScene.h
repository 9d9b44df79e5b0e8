/*
 * Sets up a quiet world with a camera at (0, 3, -6) for tests that add meshes, call Gather() and
 * read the list. Add's default place, ten units along +z, is in the camera's view.
 */
#pragma once
#include <string>
#include <utility>

#include "Platform/Core/World.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/SceneGather.h"
#include "tests/Support/PlatformWorld.h"

// A world with a camera, gathered into a draw list as the windowed face would.
struct GatherScene {
    PlatformWorld world;
    SceneGather gather;
    DrawList list;

    GatherScene() {
        world.log.SetEcho(false);
        GameObject& eye = world.CreateGameObject("Camera");
        eye.AddComponent<Camera>();
        eye.transform.SetPosition({0.0f, 3.0f, -6.0f});
    }
    MeshRenderer& Add(std::string mesh, Color color, Vector3 at = {0.0f, 0.0f, 10.0f}) {
        // The mesh name also names the object, so it is used here before being moved into the
        // renderer.
        GameObject& object = world.CreateGameObject(mesh);
        object.transform.SetPosition(at);
        return object.AddComponent<MeshRenderer>(std::move(mesh), color);
    }
    void Gather() { gather.Gather(world, {1280, 720}, list); }
};
