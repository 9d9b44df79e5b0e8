#pragma once
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/Lighting.h"

class MeshRegistry;

// One mesh to draw: the mesh's name, where, and its final colours (material x tint).
struct DrawItem {
    std::string_view mesh;  // points into the renderer's component or a constant table
    Matrix4 model{1.0f};
    Vector4 color{1.0f};
    Vector3 emissive{0.0f};
};

// A camera-facing square of a particle.
struct Billboard {
    Vector3 position{0.0f};
    float size = 1.0f;
    Vector4 color{1.0f};
};

struct ViewPoint {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
};

// Everything the 3D pass draws in one frame, gathered from the world without touching the GPU.
struct DrawList {
    bool hasCamera = false;  // without a camera the world is not drawn at all (menus)
    ViewPoint camera;
    Lighting lighting;
    float curveStrength = 0.0f;
    float curveSideways = 0.0f;
    const MeshRegistry* meshes = nullptr;  // the named meshes beyond the primitives, if any
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;  // drawn after the opaque ones, far to near
    std::vector<Billboard> billboards;

    void Clear() {
        opaque.clear();
        transparent.clear();
        billboards.clear();
    }
    void Add(const DrawItem& item) { (item.color.a < 0.999f ? transparent : opaque).push_back(item); }
};
