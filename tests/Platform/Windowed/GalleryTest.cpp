/*
 * Draws each mesh that PrimitiveNames lists over a ground plane, reads the frame back and writes
 * it as a PNG into a temporary folder. The test passes when each of these steps works and the file
 * is not empty; the picture itself is not compared with anything.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Render/Primitives.h"
#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/Screenshot.h"
#include "Platform/Windowed/WorldRenderer.h"
#include "tests/Support/GalleryCamera.h"
#include "tests/Support/TemporaryDirectory.h"

TEST(Gallery, DrawsEveryPrimitive) {
    std::string error;
    WindowOptions options;
    auto window = GlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    // Declared after the window, so it is destroyed first, while the window still exists.
    WorldRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    DrawList list = GalleryDrawList(Vector3(0.0f, 4.0f, -9.0f), Vector3(0, -0.3f, 1));
    int i = 0;
    for (std::string_view name : PrimitiveNames()) {
        // Seven to a row, 2.5 units apart: index 8 is column 1 of row 1, at x = -5 and z = 2.5.
        const float x = -7.5f + 2.5f * static_cast<float>(i % 7);
        const float z = 2.5f * static_cast<float>(i / 7);
        DrawItem item;
        item.mesh = name;
        item.model = glm::translate(Matrix4(1.0f), Vector3(x, 1.0f, z)) * glm::mat4_cast(EulerDegrees(0, 30, 0));
        item.color = name == "BlobShadow" ? Vector4(0, 0, 0, 0.99f) : Vector4(0.9f, 0.6f, 0.3f, 1.0f);
        list.Add(item);
        ++i;
    }
    DrawItem ground;
    ground.mesh = "Plane";
    ground.model = glm::scale(glm::translate(Matrix4(1.0f), Vector3(0, -0.2f, 20)), Vector3(40, 1, 80));
    ground.color = Vector4(0.35f, 0.6f, 0.35f, 1.0f);
    list.Add(ground);
    RenderStats stats;
    renderer.Draw(list, window->DrawableSize(), 0.0f, stats, nullptr);
    const FramePixels pixels = ReadFramePixels(window->DrawableSize());
    const TemporaryDirectory dir("lanedash-gallery");
    const std::filesystem::path png = dir / "gallery.png";
    ASSERT_TRUE(WritePng(pixels, png.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(png), 0u);
}
