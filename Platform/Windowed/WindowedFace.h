#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/Face.h"
#include "Platform/App/LaunchOptions.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/SceneGather.h"
#include "Platform/Windowed/CanvasBatch.h"
#include "Platform/Windowed/CanvasPainter.h"
#include "Platform/Windowed/GlWindow.h"
#include "Platform/Windowed/GlyphAtlas.h"
#include "Platform/Windowed/RenderStats.h"
#include "Platform/Windowed/WorldRenderer.h"
#ifdef __EMSCRIPTEN__
#include "Platform/Windowed/GpuPacing.h"
#endif

class SdlInputSource;

// The game as a person plays it: an SDL window with OpenGL 3.3, sound from the audio device, and
// keyboard, mouse, touch and gamepad input, around the same frame loop the headless face runs.
// --screenshot writes frame N (--frames N) as a PNG and ends the run; --bench-frames N measures N
// frames (each until its GL work is finished) and prints one line of figures; --bench-startup
// prints where the time to the first frame on screen went and ends the run there.
class WindowedFace : public Face {
public:
    // Nothing when there is no display or no OpenGL 3.3; `error` is one line for the player.
    static std::unique_ptr<WindowedFace> Open(World& world, const LaunchOptions& options, std::string& error);
    ~WindowedFace() override;

    bool PollEvents(World& world) override;
    float MeasureFrame() override;
    void Render(World& world) override;
    bool Finished() const override { return finished; }
#ifdef __EMSCRIPTEN__
    bool ReadyForFrame() override { return pacing.PreviousFrameDrawn(); }
#endif

    const RenderStats& LastFrameStats() const { return stats; }
    const std::vector<DrawnGraphic>& DrawnGraphics() const { return drawn; }

private:
    using Clock = std::chrono::steady_clock;
    WindowedFace() = default;
    bool InitRendering(std::string& error);
    void OpenAudioDevice(World& world);
    void SyncScreen(World& world);
    void ApplyFrameSettings(World& world);
    void OnFocusLost(World& world);
    void UpdateTextInput(World& world);
    void WriteScreenshot(World& world);
    // The median time of that many frames that only clear and present, in milliseconds.
    double MeasureEmptyFrame(long frames);
    void FinishBenchmark();
    void ReportStartup();

    LaunchOptions options;
    bool StepsFixed() const { return options.fixedStep || options.benchFrames || !options.screenshotPath.empty(); }
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<SdlInputSource> input;
    WorldRenderer worldRenderer;
    GlyphAtlas atlas;
    CanvasBatch canvas;
    CanvasPainter painter;
    SceneGather gather;
    DrawList drawList;
    RenderStats stats;
    std::vector<DrawnGraphic> drawn;

    glm::ivec2 screenSize{0};
    int appliedSync = -1;
    bool hadFocus = false;
    bool typing = false;
#ifdef __EMSCRIPTEN__
    GpuPacing pacing;
#endif
    bool finished = false;
    long framesRendered = 0;
    std::optional<Clock::time_point> lastFrameStart;
    Clock::time_point workStart;
    Clock::time_point windowOpened;
    Clock::time_point renderingReady;
    Clock::time_point firstFrameStart;
    std::vector<double> benchMilliseconds;
    int benchDrawCalls = 0;
    long benchTriangles = 0;
};

// What Platform/App calls to open the windowed face.
FaceFactory WindowedFaceFactory();
