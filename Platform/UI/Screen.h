#pragma once
#include "Platform/UI/Rect.h"

class World;

// The display as the game sees it: size in pixels, safe area, refresh rate, and the frame-rate
// settings the game may change. One per world. The platform faces set it (headless: from
// --screen, full-screen safe area, 60 Hz; windowed: on every resize); game code reads it the way
// it reads the engine's screen: Screen::width(world()).
class Screen {
public:
    static int width(const World& world);
    static int height(const World& world);
    // Width and height in pixels.
    static Vector2 size(const World& world);
    static Rect safeArea(const World& world);
    static int refreshRate(const World& world);  // Hz of the current resolution
    // -1: the platform's own pace.
    static int targetFrameRate(const World& world);
    static void SetTargetFrameRate(World& world, int framesPerSecond);
    // 0: no vertical sync; 1: every refresh.
    static int vSyncCount(const World& world);
    static void SetVSyncCount(World& world, int count);
    // The player's text size: every label is drawn this much larger (1, 1.25 or 1.5).
    static float textScale(const World& world);
    static void SetTextScale(World& world, float scale);
    // Pixels per density-independent pixel (a 160 dpi pixel): 1 on a desktop, 2 on most phones.
    // What a finger can hit is measured in those.
    static float density(const World& world);

    // --- For the platform faces ------------------------------------------------------------------
    // Also resets the safe area to the whole screen.
    static void SetResolution(World& world, int width, int height);
    static void SetSafeArea(World& world, const Rect& area);
    static void SetRefreshRate(World& world, int hertz);
    static void SetDensity(World& world, float pixelsPerPoint);

private:
    static const Screen& Read(const World& world);
    static Screen& Write(World& world);

    int pixelWidth = 1920;
    int pixelHeight = 1080;
    Rect safe{0.0f, 0.0f, 1920.0f, 1080.0f};
    int refreshHertz = 60;
    int frameRateTarget = -1;
    int syncCount = 1;
    float text = 1.0f;
    float pixelsPerPoint = 1.0f;
};
