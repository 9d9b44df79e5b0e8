#pragma once
#include <string>

#include "Platform/Render/DrawList.h"
#include "Platform/Render/SkyView.h"
#include "Platform/Windowed/GlProgram.h"
#include "Platform/Windowed/OffscreenTarget.h"
#include "Platform/Windowed/RenderStats.h"

// The sky, shaded into a small texture and drawn back onto a frame cleared to the haze colour,
// both only over the band of the screen where it can show. Drawn back before the meshes, which
// then cover it: no depth test, no blending, one lookup a pixel.
class SkyLayer {
public:
    SkyLayer() = default;
    ~SkyLayer();
    SkyLayer(const SkyLayer&) = delete;
    SkyLayer& operator=(const SkyLayer&) = delete;

    // `preamble` holds the shared shader functions the programs start with.
    bool Init(const std::string& preamble, std::string& error);
    // Shades the small texture. Before anything touches the window, so the software rasteriser
    // does not flush a half-drawn frame; leaves the viewport to the caller.
    void Render(const DrawList& list, glm::ivec2 viewport, float seconds, RenderStats& stats);
    // Onto the bound framebuffer, over the band found by Render.
    void DrawBack(RenderStats& stats) const;

private:
    GlProgram shadeProgram;
    GlProgram backProgram;
    OffscreenTarget target;
    unsigned emptyArray = 0;
    SkyView view;
};
