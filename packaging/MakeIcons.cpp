// lanedash-icons OUTPUT_FOLDER: draws the game's application icon with the game's own canvas at
// every size the desktop's menu asks for, into OUTPUT_FOLDER/<size>/org.lanedash.Lanedash.png, and
// paints the same look as OUTPUT_FOLDER/scalable/org.lanedash.Lanedash.svg.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "Assets/Looks/GameIcons.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/SvgCanvas.h"
#include "Platform/Windowed/CanvasBatch.h"
#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/GlyphAtlas.h"
#include "Platform/Windowed/Screenshot.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr float kScalableSide = 256.0f;
// Side of the window and of the viewport, so no entry of kSizes may exceed it: every icon is drawn
// into that window and read back from it.
constexpr int kLargest = 512;

int Fail(const std::string& line) {
    std::fprintf(stderr, "lanedash-icons: %s\n", line.c_str());
    return 1;
}

// Clears the window to one grey level, paints the icon size pixels square and reads the same
// square back at once, because the next call clears it away.
FramePixels DrawOn(float background, int size, const SpriteRegistry::Painter& icon, CanvasBatch& canvas) {
    glViewport(0, 0, kLargest, kLargest);
    glClearColor(background, background, background, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    canvas.Begin({size, size});
    icon({0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)}, SpriteShading::kWhite, canvas);
    RenderStats stats;
    canvas.End(stats);
    return ReadFramePixels({size, size});
}

// The window has no alpha channel, so the icon is drawn on black and on white: where they differ,
// the background showed through, which gives each pixel's coverage and its own colour.
std::vector<uint8_t> Unblend(const FramePixels& onBlack, const FramePixels& onWhite) {
    // Three bytes a pixel come in and four go out. Both frames must be of one size, as onBlack's
    // pixel count also indexes onWhite.
    std::vector<uint8_t> rgba(onBlack.rgb.size() / 3 * 4);
    for (size_t pixel = 0; pixel < onBlack.rgb.size() / 3; ++pixel) {
        int seen = 0;
        for (int channel = 0; channel < 3; ++channel)
            seen += onWhite.rgb[pixel * 3 + channel] - onBlack.rgb[pixel * 3 + channel];
        // A bare pixel differs by 255 in each channel, so seen is 765 and alpha 0; an opaque one
        // does not differ, so alpha is 1. Half-covered red reads 128,0,0 on black and 255,127,127
        // on white: seen is 381 and alpha about 0.502.
        const float alpha = std::clamp(1.0f - static_cast<float>(seen) / (3.0f * 255.0f), 0.0f, 1.0f);
        for (int channel = 0; channel < 3; ++channel) {
            // Over black a channel holds colour times alpha, while PNG stores the colour
            // unmultiplied, hence the division: 128 / 0.502 gives back 255. A bare pixel has no
            // colour to recover and would divide by zero.
            const float colour = alpha > 0.0f ? static_cast<float>(onBlack.rgb[pixel * 3 + channel]) / alpha : 0.0f;
            // Alpha is averaged over three channels, so the quotient can pass 255; it is capped
            // before the narrowing cast.
            rgba[pixel * 4 + channel] = static_cast<uint8_t>(std::min(255.0f, colour + 0.5f));
        }
        rgba[pixel * 4 + 3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: lanedash-icons OUTPUT_FOLDER");
    const std::filesystem::path output = argv[1];
    std::string error;
    WindowOptions options;
    options.title = "lanedash-icons";
    options.width = options.height = kLargest;
    options.vsync = false;
    // The window brings the GL context that the atlas, the canvas and DrawOn work in, so it is
    // opened before them and, as the earlier local, destroyed after them.
    const auto window = GlWindow::Open(options, error);
    if (!window) return Fail(error);
    GlyphAtlas atlas;
    CanvasBatch canvas;
    if (!atlas.Init(error) || !canvas.Init(atlas, error)) return Fail(error);
    SpriteRegistry sprites;
    RegisterGameIcons(sprites);
    const SpriteRegistry::Painter* icon = sprites.Find(Sprites::kAppIcon);
    if (!icon) return Fail("the game has no application icon");

    for (const int size : kSizes) {
        const FramePixels onBlack = DrawOn(0.0f, size, *icon, canvas);
        const FramePixels onWhite = DrawOn(1.0f, size, *icon, canvas);
        const std::vector<uint8_t> rgba = Unblend(onBlack, onWhite);
        const std::filesystem::path folder = output / std::to_string(size);
        std::error_code ignored;
        // A folder that cannot be made is not reported here; the write below then fails and ends
        // the run.
        std::filesystem::create_directories(folder, ignored);
        const std::string file = (folder / "org.lanedash.Lanedash.png").string();
        if (!stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) return Fail("cannot write " + file);
        std::printf("%s\n", file.c_str());
    }

    // The same painter now draws into an SVG document, which needs neither the window nor the two
    // backgrounds.
    SvgCanvas svg(kScalableSide, kScalableSide);
    (*icon)({0.0f, 0.0f, kScalableSide, kScalableSide}, SpriteShading::kWhite, svg);
    std::error_code ignored;
    std::filesystem::create_directories(output / "scalable", ignored);
    const std::filesystem::path file = output / "scalable/org.lanedash.Lanedash.svg";
    if (!(std::ofstream(file) << svg.Document())) return Fail("cannot write " + file.string());
    std::printf("%s\n", file.c_str());
    return 0;
}
