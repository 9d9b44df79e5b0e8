/*
 * Builds a list of widget boxes from the graphics in drawing order. When a measure is given, all
 * labels are fitted first, so each box can report the size and line count its label ends up with
 * after size groups are settled. The boxes point at live objects and labels, so they must not be
 * used after those are destroyed.
 */
#include "Platform/UI/ScreenLayout.h"

#include <unordered_map>

#include "Platform/Core/World.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/UiDrawOrder.h"

namespace {
// Nearly transparent graphics and labels with empty text count as not drawn.
bool Drawn(const Graphic& graphic) {
    if (graphic.color.a <= 0.001f) return false;
    const auto* text = dynamic_cast<const Text*>(&graphic);
    return !text || !text->text.empty();
}
}  // namespace

std::vector<WidgetBox> DescribeScreenLayout(World& world, TextMeasure* measure) {
    std::unordered_map<const Text*, FittedText> fitted;
    if (measure) fitted = FitScreenTexts(world, *measure);
    const float screenHeight = static_cast<float>(Screen::height(world));
    std::vector<WidgetBox> widgets;
    for (const Graphic* graphic : CollectUiGraphics(world)) {
        const GameObject& object = graphic->gameObject();
        const auto* selectable = object.GetComponent<Selectable>();
        // An invisible graphic is still listed when its own object holds an interactable control,
        // since it may take presses.
        if (!Drawn(*graphic) && !(selectable && selectable->IsInteractable())) continue;
        const RectTransform* layout = graphic->rectTransform();
        if (!layout) continue;
        const Rect screen = layout->ScreenRect();
        WidgetBox widget;
        widget.object = &object;
        widget.path = object.PathFromRoot();
        // Flips y from bottom-up to top-down: on a screen 1080 high, a box at y 100 with height 50
        // gets 1080 - 100 - 50 = 930.
        widget.rect = Rect{screen.x, screenHeight - screen.y - screen.height, screen.width, screen.height};
        // A control whose picture lets presses through (a progress bar) is shown, not pressed.
        widget.takesPresses = selectable && selectable->IsInteractable() && graphic->raycastTarget;
        widget.opaque = dynamic_cast<const Text*>(graphic) == nullptr && graphic->color.a >= 0.99f;
        if (const auto* text = dynamic_cast<const Text*>(graphic); text && Drawn(*text)) {
            widget.text = text;
            if (const auto it = fitted.find(text); it != fitted.end()) {
                widget.fits = it->second.fits;
                widget.pixelSize = it->second.pixelSize;
                widget.lines = static_cast<int>(it->second.lines.size());
            }
        }
        widgets.push_back(std::move(widget));
    }
    return widgets;
}
