#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include "Platform/Windowed/CanvasBatch.h"
#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/GlyphAtlas.h"
#include "Platform/Windowed/Screenshot.h"

namespace {

constexpr glm::u8vec3 kBlack{0, 0, 0};
constexpr glm::u8vec3 kWhite{255, 255, 255};
constexpr glm::u8vec3 kGreen{0, 255, 0};
constexpr glm::u8vec3 kRed{255, 0, 0};

// A window with a canvas on it, its frame cleared.
class CanvasBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = GlWindow::Open(WindowOptions{}, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(atlas.Init(error)) << error;
        ASSERT_TRUE(canvas.Init(atlas, error)) << error;
        size = window->DrawableSize();
        glViewport(0, 0, size.x, size.y);
    }
    void Clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::unique_ptr<GlWindow> window;
    GlyphAtlas atlas;
    CanvasBatch canvas;
    glm::ivec2 size{0};
};

}  // namespace

// Large boxes draw with programs of their own and small ones share the common one: each must still
// cover exactly its shape, and only what lies wholly off the screen may be left out.
TEST_F(CanvasBatchTest, BoxesOfEverySizeCoverTheirShapeAndOnlyWhatIsOffScreenIsLeftOut) {
    Clear(0, 0, 0);

    canvas.Begin(size);
    canvas.Box({100, 100, 400, 300}, 0.0f, Color{1, 1, 1, 1});         // large and plain
    canvas.Box({600, 100, 300, 300}, 60.0f, Color{0, 1, 0, 1});        // large and rounded
    canvas.Box({50, 450, 40, 40}, 4.0f, Color{1, 0, 0, 1});            // small
    canvas.Box({-50, 500, 100, 60}, 0.0f, Color{1, 0, 0, 1});          // half off the screen
    canvas.Text("A", {300, 500, 100, 100}, 60.0f, TextPlacement{}, Color{1, 1, 1, 1});
    const int onScreen = canvas.QuadCount();
    canvas.Box({-400, -400, 300, 300}, 0.0f, Color{1, 1, 1, 1});
    canvas.Box({static_cast<float>(size.x) + 2, 0, 300, 300}, 0.0f, Color{1, 1, 1, 1});
    canvas.Text("A", {0, static_cast<float>(size.y) + 5, 100, 100}, 60.0f, TextPlacement{}, Color{1, 1, 1, 1});
    EXPECT_EQ(canvas.QuadCount(), onScreen);
    RenderStats stats;
    canvas.End(stats);
    const FramePixels pixels = ReadFramePixels(size);

    EXPECT_EQ(pixels.At(100, 100), kWhite);
    EXPECT_EQ(pixels.At(499, 399), kWhite);
    EXPECT_EQ(pixels.At(99, 250), kBlack);
    EXPECT_EQ(pixels.At(500, 250), kBlack);
    EXPECT_EQ(pixels.At(300, 400), kBlack);
    EXPECT_EQ(pixels.At(750, 250), kGreen);
    EXPECT_EQ(pixels.At(603, 103), kBlack);  // the rounded corner is cut away
    EXPECT_EQ(pixels.At(70, 470), kRed);
    EXPECT_EQ(pixels.At(10, 530), kRed);
    bool lettered = false;
    for (int y = 500; y < 600 && !lettered; ++y) {
        for (int x = 300; x < 400 && !lettered; ++x) lettered = pixels.At(x, y) == kWhite;
    }
    EXPECT_TRUE(lettered);
}

// A flat dim drawn before an opaque box is cut around the box's interior: the picture is the same,
// so the dim still shows in the box's rounded corners and all around it.
TEST_F(CanvasBatchTest, ADimUnderAnOpaqueBoxIsLeftOutOnlyWhereTheBoxPaintsOver) {
    Clear(0, 1, 0);

    canvas.Begin(size);
    canvas.Box({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, 0.0f, Color{0, 0, 0, 0.5f});
    const PixelRect card{200.5f, 150.25f, 400, 300};
    canvas.Box(card, 40.0f, Color{1, 0, 0, 1}, Color{1, 0, 0, 1});
    canvas.Box({250, 200, 100, 100}, 10.0f, Color{1, 1, 1, 0.5f});  // see-through: covers nothing
    const PixelBox cover = canvas.OpaqueCover();
    EXPECT_EQ(cover.min, glm::ivec2(243, 193));
    EXPECT_EQ(cover.max, glm::ivec2(558, 408));
    RenderStats stats;
    canvas.End(stats);
    const FramePixels pixels = ReadFramePixels(size);

    const glm::u8vec3 dimmed = pixels.At(20, 20);
    EXPECT_NE(dimmed, kGreen);
    EXPECT_EQ(pixels.At(400, 350), kRed);
    EXPECT_EQ(pixels.At(203, 153), dimmed);  // the corner the rounding cuts away
    EXPECT_EQ(pixels.At(400, 148), dimmed);  // just above the box
    EXPECT_EQ(pixels.At(602, 300), dimmed);  // just right of it
    EXPECT_EQ(pixels.At(20, static_cast<int>(size.y) - 20), dimmed);
}
