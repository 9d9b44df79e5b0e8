/*
 * Draws twelve runner figures and a ground plane in one frame of a real window, then saves the
 * frame as a PNG in a temporary directory. The window opens before the renderer starts, because
 * OpenGL needs a current context. Only a written, non-empty file is checked, so a wrong pose or
 * color does not fail the test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/Screenshot.h"
#include "Platform/Windowed/WorldRenderer.h"
#include "tests/Support/GalleryCamera.h"
#include "tests/Support/TemporaryDirectory.h"

TEST(FigureGallery, DrawsEveryCharacterAndPose) {
    std::string error;
    auto window = GlWindow::Open(WindowOptions{}, error);
    ASSERT_TRUE(window) << error;
    WorldRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    DrawList list = GalleryDrawList(Vector3(0.0f, 2.2f, -5.5f), Vector3(0, -0.12f, 1));
    std::vector<FigurePart> parts;
    const FigurePoseKind kinds[] = {FigurePoseKind::Run,  FigurePoseKind::Jump, FigurePoseKind::Fall,
                                    FigurePoseKind::Roll, FigurePoseKind::Ride, FigurePoseKind::Walk};
    for (int i = 0; i < 6; ++i) {
        for (int row = 0; row < 2; ++row) {
            // One vector serves all the figures, so the parts of the previous one must go first.
            parts.clear();
            FigureMotion motion;
            motion.kind = row == 0 ? FigurePoseKind::Run : kinds[i];
            // The front row shows one run cycle at six moments, from 0.25 to 0.75; the back row
            // shows a different pose per column, all at 0.35.
            motion.time = row == 0 ? 0.25f + 0.1f * static_cast<float>(i) : 0.35f;
            // Columns pair up by character, 0 0 1 1 2 2, and the odd ones set the material's flag.
            const Material material = FigureMaterial(i / 2, i % 2 == 1);
            PoseFigure(FigureName(i / 2), i == 5 && row == 0 ? BlinkMaterial(material) : material, motion, parts);
            // Columns run from x = -4 to 4 in steps of 1.6, with the back row higher and deeper so
            // the front one doesn't hide it. The rotation stands to the right of the translation,
            // so a figure turns on its own spot before it is moved.
            const Matrix4 place =
                glm::translate(Matrix4(1.0f), Vector3(-4.0f + 1.6f * static_cast<float>(i), row == 0 ? 0.0f : 2.4f,
                                                      row == 0 ? 0.0f : 6.0f)) *
                glm::mat4_cast(EulerDegrees(0, row == 0 ? 200.0f : 270.0f, 0));
            for (const FigurePart& part : parts) {
                list.Add({part.mesh,
                          place * part.local,
                          {part.color.r, part.color.g, part.color.b, part.color.a},
                          part.emissive});
            }
        }
    }
    DrawItem ground;
    ground.mesh = "Plane";
    ground.model = glm::scale(Matrix4(1.0f), Vector3(40, 1, 80));
    ground.color = Vector4(0.55f, 0.55f, 0.6f, 1.0f);
    list.Add(ground);
    RenderStats stats;
    renderer.Draw(list, window->DrawableSize(), 0.0f, stats, nullptr);
    const FramePixels pixels = ReadFramePixels(window->DrawableSize());
    const TemporaryDirectory dir("lanedash-figures");
    const std::filesystem::path png = dir / "figures.png";
    ASSERT_TRUE(WritePng(pixels, png.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(png), 0u);
}
