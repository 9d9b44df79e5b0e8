/*
 * Paints a world's UI graphics into a CanvasBatch, once a frame. Paint fits the texts first, then
 * takes the graphics in the order CollectUiGraphics gives, which is the order they lie over one
 * another. For each it turns the layout rectangle into pixels, applies the animators above it, a
 * pressed button's sink and the disabled look, and then draws a slider, a picture or a text.
 * Layout rectangles count y up from the bottom of the screen and the batch counts it down from the
 * top, so each crosses over once, through ToPixels.
 */
#include "Platform/Windowed/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/World.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextLayout.h"
#include "Platform/UI/UiDrawOrder.h"

namespace {

// With a screen 720 high, y 100 and height 50 become 720 - 100 - 50 = 570. The same sum undoes
// itself, which is why ToScreen repeats it.
PixelRect ToPixels(const Rect& r, float screenHeight) {
    return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}
Rect ToScreen(const PixelRect& r, float screenHeight) {
    return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

// Mixes 35% of the colour with 65% of its own grey and fades it: opaque red (1, 0, 0) becomes
// about (0.57, 0.22, 0.22) with alpha 0.55.
Color Disabled(const Color& c) {
    const float grey = (c.r + c.g + c.b) / 3.0f;
    return {c.r * 0.35f + grey * 0.65f, c.g * 0.35f + grey * 0.65f, c.b * 0.35f + grey * 0.65f, c.a * 0.55f};
}

// Relies on the anchors being numbered row by row, three to a row: index 5 gives horizontal 2 and
// vertical 1, the right end of the middle row.
TextPlacement PlacementOf(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    TextPlacement placement;
    placement.horizontal = index % 3;
    placement.vertical = index / 3;
    return placement;
}

// Blinks twice a second while a field has the focus.
bool CaretShown(double seconds) { return std::fmod(seconds, 1.0) < 0.6; }

// How far the contents of a pressed raised button (its label, its icon) sink with it.
float PressedSink(const Graphic& graphic) {
    // The walk starts at the parent, so the button's own picture does not sink, and it ends at the
    // nearest canvas. A button 100 pixels high sinks its contents by 8 * 0.7 = 5.6; the clamp
    // holds the result between 2.1 and 6.3.
    for (const Transform* t = graphic.transform().Parent(); t; t = t->Parent()) {
        const GameObject& object = t->gameObject;
        const auto* button = object.GetComponent<Button>();
        const auto* image = object.GetComponent<Image>();
        if (button && image && image->sprite == Sprites::kButton) {
            if (!button->IsPressed() || !button->IsInteractable()) return 0.0f;
            const auto* layout = object.GetComponent<RectTransform>();
            const float height = layout ? layout->ScreenRect().height : 0.0f;
            return std::clamp(height * 0.08f, 3.0f, 9.0f) * 0.7f;
        }
        if (object.GetComponent<Canvas>()) break;
    }
    return 0.0f;
}

// A plain backdrop stretched over a canvas that lays out in the safe area reaches the screen's
// edges, under the notch too.
Rect DrawnRect(const Graphic& graphic, const RectTransform& layout) {
    const Rect rect = layout.ScreenRect();
    const auto* image = dynamic_cast<const Image*>(&graphic);
    const Canvas* canvas = layout.GetCanvas();
    if (!image || !image->sprite.empty() || !canvas || !canvas->layoutInSafeArea) return rect;
    const Rect safe = Screen::safeArea(graphic.world());
    // One pixel of slack on each side absorbs rounding in the layout. A backdrop that falls
    // further short keeps its own rectangle.
    const bool covers = rect.x <= safe.x + 1.0f && rect.y <= safe.y + 1.0f &&
                        rect.x + rect.width >= safe.x + safe.width - 1.0f &&
                        rect.y + rect.height >= safe.y + safe.height - 1.0f;
    return covers ? Rect::AtOrigin(Screen::size(graphic.world())) : rect;
}

// The plate hugs the laid-out lines with a margin of a third of a letter.
void PaintPlate(const FittedText& shown, const PixelRect& rect, const TextPlacement& placement, const Color& color,
                CanvasBatch& batch) {
    const LineMetrics& metrics = shown.metrics;
    const float lines = static_cast<float>(shown.lines.size());
    // The block is measured and aligned by the same rules as in CanvasBatch::Draw; if the two
    // differed, the plate would slip away from its letters.
    const float height = metrics.lineHeight * (lines - 1.0f) + metrics.ascender + metrics.descender;
    const float width = shown.extent.x;
    const float padX = static_cast<float>(shown.pixelSize) * 0.35f;
    const float padY = static_cast<float>(shown.pixelSize) * 0.12f;
    float x = rect.x;
    if (placement.horizontal == 1) x = rect.x + (rect.width - width) * 0.5f;
    if (placement.horizontal == 2) x = rect.x + rect.width - width;
    float y = rect.y;
    if (placement.vertical == 1) y = rect.y + (rect.height - height) * 0.5f;
    if (placement.vertical == 2) y = rect.y + rect.height - height;
    const PixelRect plate{x - padX, y - padY, width + 2.0f * padX, height + 2.0f * padY};
    batch.Box(plate, plate.height * 0.35f, color);
}

}  // namespace

// Applies the animators from the graphic itself up to its canvas, inner ones first, so an outer
// panel also scales and moves what an inner one did. Alphas multiply: 0.5 inside 0.5 gives 0.25.
CanvasPainter::Animated CanvasPainter::Animate(const Graphic& graphic, PixelRect rect, float screenHeight) const {
    Animated result{rect, 1.0f};
    for (const Transform* t = &graphic.transform(); t; t = t->Parent()) {
        const GameObject& object = t->gameObject;
        if (const Animator* animator = object.GetComponent<Animator>();
            animator && animator->enabled() && animator->Controller()) {
            result.alpha *= animator->Sample(UiTracks::kAlpha, 1.0f);
            const float scale = animator->Sample(UiTracks::kScale, 1.0f);
            const auto* own = object.GetComponent<RectTransform>();
            const Canvas* canvas = own ? own->GetCanvas() : nullptr;
            const float units = canvas ? canvas->ScaleFactor() : 1.0f;
            // Offsets are in canvas units, so 10 at a scale factor of 1.5 moves 15 pixels. The
            // second one changes sign because pixel rows count downwards.
            const Vector2 shift(animator->Sample(UiTracks::kOffsetX, 0.0f) * units,
                                -animator->Sample(UiTracks::kOffsetY, 0.0f) * units);
            if (scale != 1.0f || shift != Vector2(0.0f)) {
                // Scaling is about the centre of the object that carries the animator, so its
                // children close in on it together: at scale 0.5 about x 100, a left edge at 140
                // moves to 120.
                const Vector2 about = own ? ToPixels(own->ScreenRect(), screenHeight).Centre() : rect.Centre();
                PixelRect& r = result.rect;
                r = {about.x + (r.x - about.x) * scale + shift.x, about.y + (r.y - about.y) * scale + shift.y,
                     r.width * scale, r.height * scale};
            }
        }
        if (object.GetComponent<Canvas>()) break;
    }
    return result;
}

// The object must have a Slider; Paint checks that before calling.
void CanvasPainter::PaintSlider(const GameObject& object, const PixelRect& rect, const Color& color,
                                CanvasBatch& batch) const {
    const Slider* slider = object.GetComponent<Slider>();
    const float value = slider->normalizedValue();
    const float height = std::max(6.0f, rect.height * 0.34f);
    const PixelRect track{rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
    batch.Box(track, height * 0.5f, Color{0.0f, 0.0f, 0.0f, 0.35f * color.a}, Color{0.0f, 0.0f, 0.0f, 0.25f * color.a});
    PixelRect fill = track;
    // The fill is never narrower than the track is high, so its round ends keep their shape at
    // value 0.
    fill.width = std::max(height, track.width * value);
    batch.Box(fill, height * 0.5f, color, Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a});
    // This is a radius: in a rectangle 40 high the track is 13.6 and the knob max(23.1, 32) / 2 =
    // 16.
    const float knob = std::max(height * 1.7f, rect.height * 0.8f) * 0.5f;
    const Vector2 centre(track.x + track.width * value, track.y + height * 0.5f);
    batch.Disc(centre + Vector2(0.0f, knob * 0.12f), knob, Color{0.0f, 0.0f, 0.0f, 0.25f * color.a});
    batch.Disc(centre, knob, Color{1.0f, 1.0f, 1.0f, color.a});
    batch.Disc(centre, knob * 0.45f, color);
}

// The log and the drawn list may be null, and so may the world's Looks, in which case no
// registered pictures are handed on.
void CanvasPainter::Paint(World& world, CanvasBatch& batch, Log* log, std::vector<DrawnGraphic>* drawn) {
    const float screenHeight = static_cast<float>(Screen::height(world));
    const Looks* looks = world.FindServer<Looks>();
    const SpriteRegistry* pictures = looks ? &looks->sprites : nullptr;
    TextMeasure& measure = batch.Measure();
    const std::unordered_map<const Text*, FittedText> fitted = FitScreenTexts(world, measure);
    for (Graphic* graphic : CollectUiGraphics(world)) {
        const RectTransform* layout = graphic->rectTransform();
        if (!layout) continue;
        const GameObject& object = graphic->gameObject();
        const Animated look = Animate(*graphic, ToPixels(DrawnRect(*graphic, *layout), screenHeight), screenHeight);
        PixelRect rect = look.rect;
        rect.y += PressedSink(*graphic);
        Color color = graphic->color;
        color.a *= look.alpha;

        const auto* selectable = object.GetComponent<Selectable>();
        const auto* button = dynamic_cast<const Button*>(selectable);
        const bool pressed = button && button->IsPressed() && button->IsInteractable();
        // Looks at the graphic's own object only, so a label under a disabled button is not greyed
        // by this line.
        if (selectable && !selectable->IsInteractable()) color = Disabled(color);
        // Recorded before the transparency test, so faded-out graphics are listed too. The
        // rectangle includes animation and sink, but not the shrinking of a pressed picture below.
        if (drawn) drawn->push_back({graphic, ToScreen(rect, screenHeight)});
        if (color.a <= 0.001f) continue;

        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            if (object.GetComponent<Slider>()) {
                PaintSlider(object, rect, color, batch);
                continue;
            }
            // The raised button's picture is told of the press through the last argument of Paint;
            // other buttons show it by shrinking and darkening here.
            if (pressed && image->sprite != Sprites::kButton) {
                rect = rect.Scaled(0.95f);
                color = {color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, color.a};
            }
            sprites.Paint(image->sprite, rect, color, batch, pictures, log, pressed);
            if (const auto* field = dynamic_cast<const InputField*>(selectable); field && field->isFocused()) {
                batch.Box(rect.Inset(-2.0f), std::clamp(rect.height * 0.2f, 4.0f, 18.0f),
                          Color{0.35f, 0.7f, 1.0f, color.a}, Color{0.35f, 0.7f, 1.0f, color.a}, 3.0f);
            }
            continue;
        }
        if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            const auto laidOut = fitted.find(text);
            if (laidOut == fitted.end()) continue;
            const TextPlacement placement = PlacementOf(text->alignment);
            // A label that pops in or out with its panel scales with it.
            const float scale = rect.width / std::max(1.0f, layout->ScreenRect().width);
            const FittedText shown =
                std::abs(scale - 1.0f) < 0.001f
                    ? laidOut->second
                    : FitText(laidOut->second.text, {rect.width, rect.height},
                              {static_cast<float>(laidOut->second.pixelSize) * scale, 0.0f, text->wrap}, measure);
            const auto pixels = static_cast<float>(shown.pixelSize);
            if (text->plate.a > 0.0f && !shown.text.empty()) {
                // The plate takes only the animated alpha, not the text's own, but a text whose
                // colour is fully transparent was skipped above, plate included.
                PaintPlate(shown, rect, placement, Color{text->plate.r, text->plate.g, text->plate.b,
                                                         text->plate.a * look.alpha},
                           batch);
            }
            // A soft shadow keeps light text readable over the moving world.
            const float drop = std::max(1.0f, pixels * 0.05f);
            // Judges brightness by the sum of the channels: white has 3 and gets a shadow, middle
            // grey has exactly 1.5 and does not. The shadow goes in first so the letters lie over
            // it.
            if (color.r + color.g + color.b > 1.5f) {
                PixelRect under = rect;
                under.y += drop;
                batch.Draw(shown, under, placement, Color{0.0f, 0.0f, 0.0f, color.a * 0.35f});
            }
            const Vector2 caret = batch.Draw(shown, rect, placement, color);
            const auto* field = object.GetComponentInParent<InputField>();
            // The field's other texts, such as a hint, fail the comparison with textComponent and
            // get no caret. Unscaled time keeps it blinking when game time is slowed or stopped.
            if (field && field->textComponent.Get() == text && field->isFocused() &&
                CaretShown(world.time.unscaledTime)) {
                // An empty text has no last character to follow, so the caret is centred in the
                // rectangle's height: for size 20 it is 22 tall and starts 11 above the middle.
                const float x =
                    text->text.empty() ? (placement.horizontal == 1 ? rect.Centre().x : caret.x) : caret.x + 2.0f;
                const float caretTop = text->text.empty() ? rect.Centre().y - pixels * 0.55f : caret.y;
                batch.Box({x, caretTop, std::max(2.0f, pixels * 0.07f), pixels * 1.1f}, 1.0f, color);
            }
        }
    }
}
