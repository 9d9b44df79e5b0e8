#pragma once
#include <string>

#include "Platform/Render/DrawList.h"
#include "Platform/Render/SkyView.h"
#include "Platform/Windowed/CanvasCover.h"
#include "Platform/Windowed/GlProgram.h"
#include "Platform/Windowed/OffscreenTarget.h"
#include "Platform/Windowed/RenderStats.h"

// The sky, shaded into a small texture and copied back, smoothly scaled up, onto a frame cleared
// to the haze colour, both only over the band of the screen where it can show. Copied before the
// meshes are drawn, which then cover it.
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
    // Onto the bound framebuffer of that size, over the band found by Render, except `hidden`
    // (origin top left).
    void DrawBack(glm::ivec2 viewport, const PixelBox& hidden, RenderStats& stats) const;

private:
    GlProgram shadeProgram;
    OffscreenTarget target;
    unsigned emptyArray = 0;
    SkyView view;
};
