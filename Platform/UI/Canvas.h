#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/UI/Rect.h"

enum class CanvasScaleMode {
    ConstantPixelSize,  // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // laid out for referenceResolution, scaled to the screen
    // Scaled so that the reference rectangle fits the safe area whole: the canvas is at least the
    // reference in both directions, and on a screen taller than wide the reference stands upright.
    Expand,
};

// The root of a UI tree. Its rectangle is the whole screen; widgets below it lay out in canvas
// units, and the canvas scales them to pixels. Higher sortingOrder draws (and takes pointers) on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0 follows the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    // Children lay out inside the screen's safe area rather than the whole screen (notches,
    // rounded corners); a backdrop stretched over it still reaches the screen's edges.
    bool layoutInSafeArea = false;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vector2 Size() const;
    // Where its children lay out, in canvas units: the safe area or the whole canvas.
    Rect ContentRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

// Every enabled canvas. Drawing and hit-testing walk them in sorting order.
class CanvasList {
public:
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Bottom first: by sortingOrder, then in the order they were enabled.
    std::vector<Canvas*> BottomToTop() const;

private:
    std::vector<Canvas*> canvases;
};
