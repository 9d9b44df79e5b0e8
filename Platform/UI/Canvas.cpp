#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/World.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Screen.h"

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Vector2 screen = Screen::size(world());
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const { return Screen::size(world()) / ScaleFactor(); }

void Canvas::OnEnable() {
    world().Server<CanvasList>().Add(*this);
    // A canvas on screen takes the pointer: make sure someone hands it the pointer.
    world().Server<EventSystem>();
}
void Canvas::OnDisable() { world().Server<CanvasList>().Remove(*this); }

void CanvasList::Add(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void CanvasList::Remove(Canvas& canvas) { std::erase(canvases, &canvas); }

std::vector<Canvas*> CanvasList::BottomToTop() const {
    std::vector<Canvas*> sorted = canvases;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}
