/*
 * Turns the screen's safe rectangle, in pixels, into anchors from 0 to 1 on the panel's own
 * RectTransform. Awake and OnEnable both run it, and it starts from the current screen each time,
 * so a panel shown again follows a changed screen.
 */
#include "Assets/Scripts/SafeArea.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"

void SafeArea::Awake() { SetSafeArea(); }

void SafeArea::OnEnable() { SetSafeArea(); }

void SafeArea::SetSafeArea() {
    rectTransform = GetComponent<RectTransform>();
    safeArea = Screen::safeArea(world());
    // A canvas that lays out in the safe area has done it already: fill what it gives.
    const RectTransform* rect = rectTransform.Get();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // Only a direct child of such a canvas fills it whole; a panel deeper down is still fitted to
    // the device's area.
    if (canvas && canvas->layoutInSafeArea && rect->transform().Parent() == &canvas->transform()) {
        safeArea = Rect::AtOrigin(Screen::size(world()));
    }
    minAnchor = safeArea.min();
    maxAnchor = safeArea.max();
    const float width = static_cast<float>(Screen::width(world()));
    const float height = static_cast<float>(Screen::height(world()));
    // A safe area from x 50 to 950 on a 1000-wide screen gives anchors 0.05 and 0.95.
    minAnchor.x /= width;
    maxAnchor.x /= width;
    minAnchor.y /= height;
    maxAnchor.y /= height;
    // Offsets stay as the scene set them.
    if (RectTransform* rect = rectTransform.Get()) {
        rect->anchorMin = minAnchor;
        rect->anchorMax = maxAnchor;
    }
}

const OperationTable* SafeArea::GetOperations() const {
    static const Operations<SafeArea> operations{{"SetSafeArea", &SafeArea::SetSafeArea}};
    return &operations;
}
