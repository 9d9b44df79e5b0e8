/*
 * Turns anchors, pivot, offsets and scale into rectangles on a canvas and on the screen. Place
 * recurses through the ancestors until a canvas or the bare screen ends the chain, then composes
 * scale and offset on the way back down. CanvasRect applies that mapping to the corners, and
 * ScreenRect converts the result to pixels. Nothing is cached here, so each query sees the current
 * fields.
 */
#include "Platform/UI/RectTransform.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Screen.h"

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vector2{1.0f, 1.0f} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch(Vector2 minAnchor, Vector2 maxAnchor, Vector2 minOffset, Vector2 maxOffset) {
    anchorMin = minAnchor;
    anchorMax = maxAnchor;
    SetOffsetMin(minOffset);
    SetOffsetMax(maxOffset);
}

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectTransform::Layout RectTransform::Current() const {
    const Vector2 screen = Screen::size(world());
    // The portrait layout replaces all five values together; a square screen keeps the base
    // fields.
    if (portrait && screen.y > screen.x) return *portrait;
    return Layout{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

RectTransform::Placement RectTransform::Place() const {
    if (const Canvas* own = gameObject().GetComponent<Canvas>()) {
        return Placement{{1.0f, 1.0f}, {0.0f, 0.0f}, Rect::AtOrigin(own->Size())};
    }
    Placement parent;
    bool parentFound = false;
    // Ancestors with neither a canvas nor a rectangle are passed over, and their scale has no
    // effect.
    for (const Transform* t = transform().Parent(); t && !parentFound; t = t->Parent()) {
        if (const Canvas* canvas = t->gameObject.GetComponent<Canvas>()) {
            parent.rect = canvas->ContentRect();
            parentFound = true;
        } else if (const RectTransform* above = t->gameObject.GetComponent<RectTransform>()) {
            parent = above->Place();
            parentFound = true;
        }
    }
    if (!parentFound) parent.rect = Rect::AtOrigin(Screen::size(world()));

    const Layout layout = Current();
    const Vector2 parentSize = parent.rect.size();
    const Vector2 size = parentSize * (layout.anchorMax - layout.anchorMin) + layout.sizeDelta;
    const Vector2 anchorPoint =
        parent.rect.min() + parentSize * (layout.anchorMin + (layout.anchorMax - layout.anchorMin) * layout.pivot);
    const Vector2 pivotInParent = anchorPoint + layout.anchoredPosition;
    const Vector2 scale{transform().localScale.x, transform().localScale.y};
    Placement placement;
    placement.scale = parent.scale * scale;
    placement.offset = parent.offset + parent.scale * pivotInParent;
    // The local origin is the pivot, so scaling keeps the pivot still: width 380 with pivot 0.5
    // runs from -190 to 190.
    placement.rect = Rect{-size.x * layout.pivot.x, -size.y * layout.pivot.y, size.x, size.y};
    return placement;
}

Rect RectTransform::CanvasRect() const {
    const Placement placement = Place();
    const Vector2 a = placement.rect.min() * placement.scale + placement.offset;
    const Vector2 b = placement.rect.max() * placement.scale + placement.offset;
    // A negative scale swaps the corners; sorting them keeps width and height from turning
    // negative.
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

Rect RectTransform::ScreenRect() const {
    const Rect inCanvas = CanvasRect();
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return Rect{inCanvas.x * scale, inCanvas.y * scale, inCanvas.width * scale, inCanvas.height * scale};
}
