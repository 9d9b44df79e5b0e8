#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/Screenshot.h"
#include "Platform/Windowed/WorldRenderer.h"

namespace {

// A box in the middle of the screen on the curve, the sky behind it, looking at the horizon.
DrawList BoxAtTheHorizon(glm::ivec2 size) {
    DrawList list;
    list.hasCamera = true;
    list.camera.position = {0.0f, 2.0f, 0.0f};
    list.camera.view = glm::lookAtLH(list.camera.position, Vector3(0.0f, 2.0f, 10.0f), Vectors::up);
    list.camera.projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(size.x) / static_cast<float>(size.y), 0.3f, 200.0f);
    list.curveStrength = 0.001f;
    DrawItem box;
    box.model = glm::translate(Matrix4(1.0f), Vector3(0.0f, 2.0f, 8.0f));
    box.color = {0.9f, 0.1f, 0.1f, 1.0f};
    list.Add(box);
    return list;
}

FramePixels Draw(WorldRenderer& renderer, const DrawList& list, glm::ivec2 size, const PixelBox& hidden) {
    RenderStats stats;
    renderer.Draw(list, size, 0.0f, stats, nullptr, hidden);
    return ReadFramePixels(size);
}

}  // namespace

// What an opaque box will paint over is left out of the world's picture, and nothing else changes:
// the sky's copy is clipped around it and the meshes fail the depth test in it.
TEST(WorldRenderer, LeavesOutOnlyWhatIsHidden) {
    std::string error;
    auto window = GlWindow::Open(WindowOptions{}, error);
    ASSERT_TRUE(window) << error;
    WorldRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    const glm::ivec2 size = window->DrawableSize();
    renderer.Prepare(size);
    const DrawList list = BoxAtTheHorizon(size);
    const FramePixels whole = Draw(renderer, list, size, {});
    // Most of it in the sky, which is darker up there than the haze of the clear.
    const PixelBox hidden{{size.x / 2 - 200, 40}, {size.x / 2 + 200, size.y / 2 + 60}};
    const FramePixels cut = Draw(renderer, list, size, hidden);

    EXPECT_NE(cut.At(size.x / 2, size.y / 2), whole.At(size.x / 2, size.y / 2));  // the box is not drawn
    long differing = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const bool inside = x >= hidden.min.x && x < hidden.max.x && y >= hidden.min.y && y < hidden.max.y;
            if (!inside && cut.At(x, y) != whole.At(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}
