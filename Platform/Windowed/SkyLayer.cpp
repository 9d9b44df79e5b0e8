/*
 * Shades the sky at a quarter of the screen's width and height and blits it, enlarged, onto the
 * frame. Init must succeed first; then in each frame Render works out where sky can show, keeps
 * that in view and fills the target. DrawBack reads both, so it has to follow Render with the same
 * viewport. When the band starts at or above the top of the screen, neither draws.
 */
#include "Platform/Windowed/SkyLayer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "Platform/Windowed/ShaderSources.h"

namespace {

// The small texture's side is this fraction of the screen's.
constexpr int kScaleDown = 4;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

SkyLayer::~SkyLayer() {
    if (emptyArray) glDeleteVertexArrays(1, &emptyArray);
}

bool SkyLayer::Init(const std::string& preamble, std::string& error) {
    using namespace ShaderSources;
    // The preamble has to declare uCameraPosition, which both sky stages use without declaring it.
    const std::string band = preamble + kSkyBand;
    if (!shadeProgram.Build(band + kSkyVertex, preamble + kSkyFragment, error)) return false;
    glGenVertexArrays(1, &emptyArray);
    return true;
}

void SkyLayer::Render(const DrawList& list, glm::ivec2 viewport, float seconds, RenderStats& stats) {
    const Matrix4 inverseViewProjection = glm::inverse(list.camera.projection * list.camera.view);
    const Vector3 towardsSun = -glm::normalize(list.lighting.lightDirection);
    view = ViewOfSky(inverseViewProjection, list.camera.position, towardsSun);
    if (view.bandBottom >= 1.0f) return;
    // Rounds up so that a partial block still gets a texel: 1281 pixels give (1281 + 3) / 4 = 321.
    const glm::ivec2 size = glm::max((viewport + (kScaleDown - 1)) / kScaleDown, glm::ivec2(1));
    target.BeginDrawing(size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    shadeProgram.Use();
    GlProgram::Set(shadeProgram.Uniform("uInverseViewProjection"), inverseViewProjection);
    GlProgram::Set(shadeProgram.Uniform("uCameraPosition"), list.camera.position);
    GlProgram::Set(shadeProgram.Uniform("uSkyTop"), Rgb(list.lighting.skyTop));
    GlProgram::Set(shadeProgram.Uniform("uHorizon"), Rgb(list.lighting.fogColor));
    GlProgram::Set(shadeProgram.Uniform("uSunDirection"), towardsSun);
    GlProgram::Set(shadeProgram.Uniform("uSunColor"), Rgb(list.lighting.lightColor));
    GlProgram::Set(shadeProgram.Uniform("uClouds"), list.lighting.clouds ? 1.0f : 0.0f);
    GlProgram::Set(shadeProgram.Uniform("uTime"), seconds);
    // The corners come from gl_VertexID, so there are no attributes, but a core profile still
    // needs a vertex array bound to draw.
    glBindVertexArray(emptyArray);
    // Two texels more below the band, so the smooth lookup at its edge reads this frame's sky.
    const float texel = 2.0f / static_cast<float>(size.y);
    GlProgram::Set(shadeProgram.Uniform("uBandBottom"), std::max(view.bandBottom - 2.0f * texel, -1.0f));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    stats.drawCalls += 1;
    stats.triangles += 2;
    target.EndDrawing();
}

void SkyLayer::DrawBack(glm::ivec2 viewport, const PixelBox& hidden, RenderStats& stats) const {
    if (view.bandBottom >= 1.0f) return;
    // A smooth blit rather than a textured quad: the software rasteriser copies the band for
    // less than it shades the quad.
    const glm::ivec2 small = target.Size();
    // Truncates to a whole texel row and derives the screen row from that, so both rectangles keep
    // the same scale: with 180 rows for 720 pixels, a band bottom of 0.005 gives 90.45, so row 90
    // and screen row 360.
    const int sourceBottom = static_cast<int>((view.bandBottom + 1.0f) * 0.5f * static_cast<float>(small.y));
    const int bottom = static_cast<int>(
        std::lround(static_cast<float>(sourceBottom) * static_cast<float>(viewport.y) / static_cast<float>(small.y)));
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
    // Around what is hidden, the same blit clipped: each pixel is the one the whole blit gives it.
    const auto pieces = CutAround(Vector2(0.0f), Vector2(viewport), hidden);
    // An uncut viewport needs no scissor. The size test comes first, so front is not reached on an
    // empty list.
    const bool clipped = pieces.size() != 1 || pieces.front().second - pieces.front().first != Vector2(viewport);
    if (clipped) glEnable(GL_SCISSOR_TEST);
    for (const auto& [min, max] : pieces) {
        const glm::ivec2 from(min), to(max);
        // Pieces count y from the top, GL from the bottom: on 720 rows, a piece from 100 to 300
        // starts at 720 - 300 = 420.
        if (clipped) glScissor(from.x, viewport.y - to.y, to.x - from.x, to.y - from.y);
        glBlitFramebuffer(0, sourceBottom, small.x, small.y, 0, bottom, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    if (clipped) glDisable(GL_SCISSOR_TEST);
    stats.drawCalls += 1;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
}
