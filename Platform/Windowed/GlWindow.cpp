#include "Platform/Windowed/GlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

namespace {

bool InitVideo(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // On X11, SDL's GLX set-up loads the driver and makes and drops a probe context before the
    // real one; EGL goes straight to it, sooner to the first frame. Chosen as video starts, and
    // a choice made in the environment holds. Other video drivers ignore it.
    if (!SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL)) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Loaded once and kept: SDL would otherwise unload the GL driver with the last window.
bool& GlLoaded() {
    static bool loaded = false;
    return loaded;
}

bool LoadGl(std::string& error) {
    if (GlLoaded()) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("cannot load OpenGL: ") + SDL_GetError();
        return false;
    }
    GlLoaded() = true;
    return true;
}

void UnloadGl() {
    if (!GlLoaded()) return;
    SDL_GL_UnloadLibrary();
    GlLoaded() = false;
}

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}

}  // namespace

bool GlWindow::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && *requested) return true;
    // Without an X or Wayland display SDL only has its offscreen fallback (and probing for the
    // others prints noise of their own).
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    std::string error;
    if (!InitVideo(error)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    // SDL falls back to these when there is no display server at all.
    return name != "offscreen" && name != "dummy" && name != "evdev";
}

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (!InitVideo(error)) return nullptr;
    std::unique_ptr<GlWindow> window = OpenWithContext(options, error);
    if (window || !OnX11() || !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) return window;
    // A driver without EGL on X11: GLX it is, which SDL takes only as video starts again.
    UnloadGl();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    error.clear();
    if (!InitVideo(error)) return nullptr;
    return OpenWithContext(options, error);
}

std::unique_ptr<GlWindow> GlWindow::OpenWithContext(const WindowOptions& options, std::string& error) {
    if (!LoadGl(error)) return nullptr;
#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<GlWindow> result(new GlWindow());
    result->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!result->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (!result->context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
#endif
    result->SetVsync(options.vsync);
    return result;
}

GlWindow::~GlWindow() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    // SDL video and the GL driver stay loaded until the process ends: unloading the driver would
    // turn its own long-lived allocations into leak reports.
}

glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

float GlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0f;
    return static_cast<float>(mode.refresh_rate);
}

void GlWindow::SetVsync(bool on) {
    vsync = on;
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces the page; a swap interval would move the loop onto timers.
    return;
#endif
    // Adaptive sync first where the driver has it; plain sync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::ToggleFullscreen() {
    const bool isFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window); }
