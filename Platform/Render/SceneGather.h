#pragma once
#include <vector>

#include "Platform/Render/DrawList.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/SightLine.h"

class World;

// Reads what the world looks like this frame into a DrawList: the camera, the scene's lighting, the
// curve, every visible mesh renderer (figures posed from their animators) and the particles. Needs
// no GPU, so tests can check what would be drawn.
class SceneGather {
public:
    void Gather(World& world, glm::ivec2 viewport, DrawList& out);

private:
    void GatherCamera(World& world, glm::ivec2 viewport, DrawList& out) const;
    void GatherRenderers(World& world, const Looks* looks, DrawList& out);
    void GatherParticles(World& world, DrawList& out) const;
    std::vector<FigurePart> figureParts;
    SightLine sight;
};
