#pragma once
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Render/Material.h"

// Draws a named mesh (see Primitives.h) at its object's transform. The headless face never draws,
// so this is only data: the windowed renderer gathers every active, enabled and visible one.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string meshName, Material material)
        : mesh(std::move(meshName)), sharedMaterial(std::move(material)) {}
    MeshRenderer(std::string meshName, Color color) : mesh(std::move(meshName)), sharedMaterial(std::string{}, color) {}

    std::string mesh = "Box";
    Material sharedMaterial;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // per object, multiplies the material colour
    bool visible = true;
};

// A character model: its mesh names a figure of the FigureRegistry, whose parts are posed from the
// animation state of the Animator on the same object or a parent. Everything else is MeshRenderer.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;
};
