/*
 * Keeps one set of display values per world and limits most of them as they are written. Getters
 * go through Read, which falls back to shared defaults when the world has no Screen yet, so they
 * work on a const world. Setters go through Write, which asks the world for its Screen server.
 */
#include "Platform/UI/Screen.h"

#include <algorithm>

#include "Platform/Core/World.h"

const Screen& Screen::Read(const World& world) {
    static const Screen defaults;
    const Screen* screen = world.FindServer<Screen>();
    return screen ? *screen : defaults;
}

Screen& Screen::Write(World& world) { return world.Server<Screen>(); }

int Screen::width(const World& world) { return Read(world).pixelWidth; }
int Screen::height(const World& world) { return Read(world).pixelHeight; }
Vector2 Screen::size(const World& world) {
    return {static_cast<float>(width(world)), static_cast<float>(height(world))};
}
Rect Screen::safeArea(const World& world) { return Read(world).safe; }
int Screen::refreshRate(const World& world) { return Read(world).refreshHertz; }
int Screen::targetFrameRate(const World& world) { return Read(world).frameRateTarget; }
int Screen::vSyncCount(const World& world) { return Read(world).syncCount; }

void Screen::SetTargetFrameRate(World& world, int framesPerSecond) {
    // Zero and negative rates are all stored as -1, the value for the platform's own pace.
    Write(world).frameRateTarget = framesPerSecond > 0 ? framesPerSecond : -1;
}

void Screen::SetVSyncCount(World& world, int count) { Write(world).syncCount = std::clamp(count, 0, 4); }

void Screen::SetResolution(World& world, int width, int height) {
    Screen& screen = Write(world);
    screen.pixelWidth = std::max(1, width);
    screen.pixelHeight = std::max(1, height);
    // Runs after both sides are stored, because size reads them back. A special safe area must
    // therefore be set after the resolution, or it is overwritten here.
    screen.safe = Rect::AtOrigin(size(world));
}

void Screen::SetSafeArea(World& world, const Rect& area) { Write(world).safe = area; }

void Screen::SetRefreshRate(World& world, int hertz) { Write(world).refreshHertz = std::max(1, hertz); }

float Screen::textScale(const World& world) { return Read(world).text; }
// The lower bound also keeps the scale above zero, which FitLabel relies on when it divides by it.
void Screen::SetTextScale(World& world, float scale) { Write(world).text = std::clamp(scale, 0.5f, 2.0f); }

float Screen::density(const World& world) { return Read(world).pixelsPerPoint; }
void Screen::SetDensity(World& world, float pixelsPerPoint) {
    Write(world).pixelsPerPoint = std::clamp(pixelsPerPoint, 0.5f, 4.0f);
}
