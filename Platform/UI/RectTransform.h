#pragma once
#include <optional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/UI/Rect.h"

class Canvas;

// A widget's rectangle, laid out inside its parent's: anchors are fractions of the parent's
// rectangle, the pivot a fraction of this one; anchoredPosition moves the pivot from its anchor
// point and sizeDelta is the size beyond the anchors' span. It sits beside the object's Transform,
// whose localScale scales it about the pivot (rotation is not used by the UI). Units are canvas
// units; the canvas turns them into pixels.
class RectTransform : public Component {
public:
    // Anchors, pivot, position and size: a widget's place in its parent.
    struct Layout {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 pivot{0.5f, 0.5f};
        Vector2 anchoredPosition{0.0f, 0.0f};
        Vector2 sizeDelta{100.0f, 100.0f};
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // Where it stands instead on a screen taller than wide, when that differs.
    std::optional<Layout> portrait;

    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1.0f, 1.0f} - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Anchored to the parent's rectangle from min to max with these corner offsets.
    void Stretch(Vector2 minAnchor, Vector2 maxAnchor, Vector2 minOffset = {0.0f, 0.0f},
                 Vector2 maxOffset = {0.0f, 0.0f});

    // In its canvas's units.
    Rect CanvasRect() const;
    // In pixels, origin bottom left. The rectangle of a canvas's own object is the whole screen.
    Rect ScreenRect() const;
    // The canvas above (or on) this object; nullptr outside any canvas (laid out on the bare screen).
    Canvas* GetCanvas() const;

private:
    // Local rect and the mapping from local units to canvas units: canvas = local * scale + offset.
    struct Placement {
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
        Rect rect;
    };
    Placement Place() const;
    // The layout this screen's shape uses.
    Layout Current() const;
};
