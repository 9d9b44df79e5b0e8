#include "Platform/Windowed/WindowedFace.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "Platform/App/BackPress.h"
#include "Platform/App/PlatformServers.h"
#include "Platform/Core/World.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/BackNavigation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/UiDrawOrder.h"
#include "Platform/Windowed/Screenshot.h"
#ifdef __EMSCRIPTEN__
#include "Platform/Windowed/PageTextBox.h"
#endif
#include "Platform/Windowed/SdlAudioOutput.h"
#include "Platform/Windowed/SdlInputSource.h"

namespace {

// Nearest-rank percentile: for 5 values and a share of 0.5, ceil(2.5) - 1 gives index 2, the
// middle one. The share must be above 0, or the index wraps round. The values are taken by copy
// because sorting the caller's list would lose the frame order that SlowestFrames reports.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// "frame:ms" of the slowest frames, slowest first, frames counted from 1: where a hitch happened.
std::string SlowestFrames(const std::vector<double>& milliseconds, size_t count) {
    std::vector<size_t> order(milliseconds.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    count = std::min(count, order.size());
    // Sorts indices rather than times, so each time keeps its frame number, and orders only the
    // first count of them. Times 5, 20 and 9 with a count of 2 give "2:20.0,3:9.0".
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                      [&](size_t a, size_t b) { return milliseconds[a] > milliseconds[b]; });
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        char item[48];
        std::snprintf(item, sizeof item, "%s%zu:%.1f", i ? "," : "", order[i] + 1, milliseconds[order[i]]);
        list += item;
    }
    return list;
}

}  // namespace

// Returns null with the error filled in when a step fails. The window comes before InitRendering
// because GL calls need its context, and the time stamps taken between the steps are what
// ReportStartup later prints.
std::unique_ptr<WindowedFace> WindowedFace::Open(World& world, const LaunchOptions& options, std::string& error) {
    if (!GlWindow::DisplayAvailable()) {
        error = "no display available; run with --headless (or set SDL_VIDEODRIVER=offscreen to render without one)";
        return nullptr;
    }
    std::unique_ptr<WindowedFace> face(new WindowedFace());
    face->options = options;
    WindowOptions windowOptions;
    if (options.screenGiven) {
        windowOptions.width = options.screenWidth;
        windowOptions.height = options.screenHeight;
    }
    // Figures come from measured work, not from waiting for the display.
    windowOptions.vsync = !options.benchFrames;
    face->window = GlWindow::Open(windowOptions, error);
    if (!face->window) return nullptr;
    face->windowOpened = Clock::now();
    if (!face->InitRendering(error)) return nullptr;
    face->renderingReady = Clock::now();
    face->input = std::make_unique<SdlInputSource>(world.Server<Input>());
    // Text arrives only while a field has the focus (SDL starts with it on).
    SDL_StopTextInput();
    // Gives the world its real resolution and refresh rate before the first frame, rather than
    // waiting for the first PollEvents.
    face->SyncScreen(world);

    // Web and store addresses open in the system browser.
    PlatformBackends backends;
    backends.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    InstallBackends(world, std::move(backends));
    return face;
}

WindowedFace::~WindowedFace() {
    if (typing) SDL_StopTextInput();
}

bool WindowedFace::InitRendering(std::string& error) {
    if (!worldRenderer.Init(error)) return false;
    if (!atlas.Init(error)) return false;
    if (!canvas.Init(atlas, error)) return false;
    // The software rasteriser compiles a program for each way it is drawn, on its first draw; the
    // first frame would wait for all of them.
    const glm::ivec2 size = window->DrawableSize();
    worldRenderer.Prepare(size);
    canvas.Prepare(size);
    glFinish();
    return true;
}

// A device that fails to open costs only the sound: the reason is logged as information and the
// run goes on.
void WindowedFace::OpenAudioDevice(World& world) {
    std::string error;
    PlatformBackends backends;
    backends.audio = SdlAudioOutput::Open(error);
    if (!backends.audio) world.log.Info(error + "; playing without sound");
    InstallBackends(world, std::move(backends));
}

// Runs on every poll, but passes on the resolution only when the drawable size has changed, and
// repeats the safe area from the launch options after it. An unknown refresh rate counts as 60,
// and 59.94 rounds to 60.
void WindowedFace::SyncScreen(World& world) {
    const glm::ivec2 size = window->DrawableSize();
    if (size != screenSize) {
        screenSize = size;
        Screen::SetResolution(world, size.x, size.y);
        if (options.safeArea) {
            const auto& a = *options.safeArea;
            Screen::SetSafeArea(world, Rect{a[0], a[1], a[2], a[3]});
        }
    }
    const float hertz = window->RefreshRate();
    Screen::SetRefreshRate(world, hertz > 0.0f ? static_cast<int>(std::lround(hertz)) : 60);
}

void WindowedFace::ApplyFrameSettings(World& world) {
    // A benchmark keeps the unsynchronised window it was opened with, whatever the game asks for;
    // otherwise waiting for the display would slow its frames.
    if (options.benchFrames) return;
    const int sync = Screen::vSyncCount(world);
    if (sync != appliedSync) {
        appliedSync = sync;
        window->SetVsync(sync > 0);
    }
}

void WindowedFace::OnFocusLost(World& world) {
    // Leaving the window mid-run pauses the run the way its own pause button does.
    PauseRunningGame(world);
}

void WindowedFace::UpdateTextInput(World& world) {
    const EventSystem* events = world.FindServer<EventSystem>();
    const InputField* field = events ? events->Focused() : nullptr;
    const bool wanted = field != nullptr;
    if (wanted == typing) return;
    typing = wanted;
    if (typing)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    ShowPageTextBox(world, field);
#endif
}


bool WindowedFace::PollEvents(World& world) {
    workStart = Clock::now();
    if (framesRendered == 0) firstFrameStart = workStart;
#ifdef __EMSCRIPTEN__
    PushOnePageErase();
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hadFocus = true;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && hadFocus) OnFocusLost(world);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) window->ToggleFullscreen();
                break;
            default: break;
        }
        input->Handle(event, window->WindowSize(), window->DrawableSize());
    }
    if (input->TakeBackPressed()) PressBack(world);
    SyncScreen(world);
    ApplyFrameSettings(world);
    UpdateTextInput(world);
    return true;
}

float WindowedFace::MeasureFrame() {
    // A screenshot or a benchmark steps at the fixed rate, so frame N is the same picture every time.
    if (StepsFixed()) return 1.0f / static_cast<float>(options.fps);
    Clock::time_point now = Clock::now();
    // The first call has no earlier frame to measure from, so it reports a nominal sixtieth of a
    // second instead of zero or the loading time.
    if (!lastFrameStart) {
        lastFrameStart = now;
        return 1.0f / 60.0f;
    }
    const float elapsed = std::chrono::duration<float>(now - *lastFrameStart).count();
    lastFrameStart = now;
    return elapsed;
}

void WindowedFace::Render(World& world) {
    stats.Clear();
    atlas.BeginFrame();
    const glm::ivec2 size = window->DrawableSize();
    gather.Gather(world, size, drawList);
    // The canvas is laid out first: the world need not be shaded under its opaque boxes.
    canvas.Begin(size);
    drawn.clear();
    painter.Paint(world, canvas, &world.log, &drawn);
    worldRenderer.Draw(drawList, size, static_cast<float>(world.time.unscaledTime), stats, &world.log,
                       canvas.OpaqueCover());
    canvas.End(stats);
    ++framesRendered;

    if (options.benchFrames) {
        glFinish();
        benchMilliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - workStart).count());
        benchDrawCalls = std::max(benchDrawCalls, stats.drawCalls);
        benchTriangles = std::max(benchTriangles, stats.triangles);
        if (framesRendered >= *options.benchFrames) FinishBenchmark();
    }
    if (!options.screenshotPath.empty() && framesRendered >= options.frames.value_or(1)) WriteScreenshot(world);
    window->Swap();
#ifdef __EMSCRIPTEN__
    pacing.FrameQueued();
#endif
    if (framesRendered == 1) {
        if (options.benchStartup) ReportStartup();
        // Nothing sounds before the first frame is seen, so the device opens only now; what plays
        // already carries on from where it is. A screenshot is one picture: nothing to make ahead.
        if (!finished) OpenAudioDevice(world);
        if (!finished && options.screenshotPath.empty()) StartWorkAhead(world);
    }

#ifdef __EMSCRIPTEN__
    return;  // the browser's animation frame paces the page, and a page must never sleep
#endif
    // Keep the target frame rate when vertical sync does not pace the loop.
    const int target = Screen::targetFrameRate(world);
    if (!StepsFixed() && target > 0 && (Screen::vSyncCount(world) == 0 || !window->Vsync()) && lastFrameStart) {
        const auto due =
            *lastFrameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
}

void WindowedFace::WriteScreenshot(World& world) {
    if (finished) return;
    std::string error;
    if (!WritePng(ReadFramePixels(window->DrawableSize()), options.screenshotPath.string(), error)) {
        world.log.Error(error);
    }
    // Set even when writing failed, so the error is logged once instead of on every later frame.
    finished = true;
}

double WindowedFace::MeasureEmptyFrame(long frames) {
    // What any frame costs on this window and driver: clear, wait for it, present.
    std::vector<double> milliseconds;
    const glm::ivec2 size = window->DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (long i = 0; i < frames; ++i) {
        const Clock::time_point begin = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        window->Swap();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    return Percentile(std::move(milliseconds), 0.5);
}

void WindowedFace::FinishBenchmark() {
    // Needs at least one recorded frame, which Render guarantees by adding the time before it
    // calls here.
    const double maximum = *std::max_element(benchMilliseconds.begin(), benchMilliseconds.end());
    const double median = Percentile(benchMilliseconds, 0.5);
    // Uses as many empty frames as were measured and takes their median as the floor. The printed
    // ratio sets the two medians against each other: 6 ms over a floor of 2 ms gives 3.0, and a
    // floor of 0 prints 0.
    const double floor = MeasureEmptyFrame(static_cast<long>(benchMilliseconds.size()));
    std::printf(
        "frames %zu p50_ms %.2f p99_ms %.2f max_ms %.2f draw_calls %d triangles %ld floor_ms %.2f ratio %.1f "
        "slowest %s\n",
        benchMilliseconds.size(), median, Percentile(benchMilliseconds, 0.99), maximum, benchDrawCalls, benchTriangles,
        floor, floor > 0.0 ? median / floor : 0.0, SlowestFrames(benchMilliseconds, 3).c_str());
    std::fflush(stdout);
    finished = true;
}

void WindowedFace::ReportStartup() {
    // Each span runs from the end of the one before, so they add up to the whole.
    const auto since = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    // Taken after the first Swap has returned, so presenting the frame is included. Spans of 120,
    // 80, 300 and 20 ms would give a first_frame_ms of 520.
    const Clock::time_point shown = Clock::now();
    std::printf("first_frame_ms %.1f window_ms %.1f renderer_ms %.1f game_ms %.1f frame_ms %.1f\n",
                since(options.launchedAt, shown), since(options.launchedAt, windowOpened),
                since(windowOpened, renderingReady), since(renderingReady, firstFrameStart),
                since(firstFrameStart, shown));
    std::fflush(stdout);
    finished = true;
}

FaceFactory WindowedFaceFactory() {
    // The return type is spelled out so that the WindowedFace pointer converts to the Face pointer
    // a FaceFactory hands back; null still means failure, with the reason in error.
    return [](World& world, const LaunchOptions& options, std::string& error) -> std::unique_ptr<Face> {
        return WindowedFace::Open(world, options, error);
    };
}
