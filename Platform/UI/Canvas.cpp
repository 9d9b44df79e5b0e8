/*
 * Turns the screen's size into a canvas scale and layout rectangle, and keeps the list of enabled
 * canvases. Size and ContentRect divide by ScaleFactor, which is worked out anew at each call, so
 * a resized screen or a changed setting counts from the next call. Enabling and disabling a canvas
 * adds it to and removes it from CanvasList, which holds plain pointers and owns nothing.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/World.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Screen.h"

float Canvas::ScaleFactor() const {
    // Callers divide by the result, so a zero or negative factor falls back to 1.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Vector2 screen = Screen::size(world());
    if (scaleMode == CanvasScaleMode::Expand) {
        const Vector2 area = layoutInSafeArea ? Screen::safeArea(world()).size() : screen;
        // The whole screen decides this, even when the safe area is what gets measured.
        const bool upright = screen.y > screen.x;
        const Vector2 reference = upright ? Vector2{std::min(referenceResolution.x, referenceResolution.y),
                                                    std::max(referenceResolution.x, referenceResolution.y)}
                                          : Vector2{std::max(referenceResolution.x, referenceResolution.y),
                                                    std::min(referenceResolution.x, referenceResolution.y)};
        // The smaller ratio wins. A 1280x1080 area with a 1920x1080 reference gives 0.667, so the
        // area is 1920x1620 units. The lower bound keeps an empty area from giving a scale of 0.
        return std::max(1e-3f, std::min(area.x / reference.x, area.y / reference.y));
    }
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 3840x1080 screen with a 1920x1080 reference has logs 1 and 0; a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const { return Screen::size(world()) / ScaleFactor(); }

Rect Canvas::ContentRect() const {
    if (!layoutInSafeArea) return Rect::AtOrigin(Size());
    const Rect safe = Screen::safeArea(world());
    const float scale = ScaleFactor();
    return Rect{safe.x / scale, safe.y / scale, safe.width / scale, safe.height / scale};
}

void Canvas::OnEnable() {
    world().Server<CanvasList>().Add(*this);
    // A canvas on screen takes the pointer: make sure someone hands it the pointer.
    world().Server<EventSystem>();
}
void Canvas::OnDisable() { world().Server<CanvasList>().Remove(*this); }

void CanvasList::Add(Canvas& canvas) {
    // Adding a canvas twice keeps its first place, which decides ties in BottomToTop.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void CanvasList::Remove(Canvas& canvas) { std::erase(canvases, &canvas); }

std::vector<Canvas*> CanvasList::BottomToTop() const {
    // Sorting a copy leaves the member in the order of enabling, which the stable sort needs for
    // equal sortingOrder.
    std::vector<Canvas*> sorted = canvases;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}
