#pragma once
#include <memory>
#include <string>

#include "Platform/Core/Math.h"

struct SDL_Window;

struct WindowOptions {
    std::string title = "Lanedash";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

// The SDL window with its OpenGL 3.3 core context. One per process; closing it ends SDL video.
class GlWindow {
public:
    // Nothing when no display is available or no 3.3 core context can be made; `error` says why.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
    // True when SDL runs on a real display rather than the offscreen or dummy drivers it falls back
    // to; an explicit SDL_VIDEODRIVER choice always counts as available.
    static bool DisplayAvailable();

    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    glm::ivec2 DrawableSize() const;  // pixels
    glm::ivec2 WindowSize() const;  // window coordinates: events come in these
    float RefreshRate() const;  // Hz of the display the window is on, 0 when unknown
    void SetVsync(bool on);
    bool Vsync() const { return vsync; }
    void ToggleFullscreen();
    void Swap();

private:
    static std::unique_ptr<GlWindow> OpenWithContext(const WindowOptions& options, std::string& error);

    GlWindow() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool vsync = true;
};
