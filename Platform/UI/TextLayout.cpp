/*
 * Fits labels into their boxes in pixels. FitScreenTexts first fits each label alone at the size
 * TextPixelSize gives, then refits the members of each size group at the smallest size found among
 * them. Groups are keyed by name across all the collected canvases, so equal names on two canvases
 * share one size.
 */
#include "Platform/UI/TextLayout.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Platform/Text/Utf8.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UiDrawOrder.h"

TextMeasure* UiFonts::Measure() {
    if (!tried) {
        // Set before loading, so a failed load is not tried again on every layout.
        tried = true;
        std::string error;
        faces.Load(error);
    }
    return faces.Loaded() ? &faces : nullptr;
}

float TextPixelSize(const Text& text) {
    const RectTransform* layout = text.rectTransform();
    const Canvas* canvas = layout ? layout->GetCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return static_cast<float>(text.fontSize) * scale * Screen::textScale(text.world());
}

// The text scale cancels out of the floor when pixelSize comes from TextPixelSize: at 36 pixels,
// minimumScale 0.6 and text scale 1.5, the label asks for 54 and its share is 0.4, giving 21.6,
// the same as 36 * 0.6.
FittedText FitLabel(const Text& text, Vector2 box, float pixelSize, TextMeasure& measure) {
    // The floor stays a share of the style's own size: a larger text size asks for more, and
    // gives way no further than the style would.
    const TextFitRule rule{pixelSize, text.minimumScale / Screen::textScale(text.world()), text.wrap};
    return FitText(DecodeUtf8(text.text), box, rule, measure);
}

std::unordered_map<const Text*, FittedText> FitScreenTexts(World& world, TextMeasure& measure) {
    std::unordered_map<const Text*, FittedText> fitted;
    std::map<std::string, std::vector<const Text*>> groups;
    for (const Graphic* graphic : CollectUiGraphics(world)) {
        const auto* text = dynamic_cast<const Text*>(graphic);
        if (!text || !text->rectTransform()) continue;
        const Vector2 box = text->rectTransform()->ScreenRect().size();
        fitted.emplace(text, FitLabel(*text, box, TextPixelSize(*text), measure));
        // Only labels that already have a fitted entry join a group, so the lookups below find an
        // existing result.
        if (!text->sizeGroup.empty()) groups[text->sizeGroup].push_back(text);
    }
    for (const auto& [name, members] : groups) {
        int smallest = FontFaces::kLargest;
        for (const Text* member : members) smallest = std::min(smallest, fitted[member].pixelSize);
        for (const Text* member : members) {
            if (fitted[member].pixelSize == smallest) continue;
            const Vector2 box = member->rectTransform()->ScreenRect().size();
            // The floor stays the style's: a member cut short at the shared size stays cut short.
            FittedText shared = FitLabel(*member, box, static_cast<float>(smallest), measure);
            // A label that failed at its own size stays marked as not fitting, even if the smaller
            // shared size gives it room.
            shared.fits = shared.fits && fitted[member].fits;
            fitted[member] = std::move(shared);
        }
    }
    return fitted;
}
