/*
 * Turns a sprite name, a rectangle and a tint into boxes, discs and text in a CanvasBatch. Paint
 * tries the built-in names first and the registry after them, so a registered picture cannot
 * replace a built-in shape, and a name found in neither falls back to Panel. Sizes follow the
 * rectangle, often clamped in pixels so that corners stay visible on small shapes and modest on
 * large ones. The set of names already reported is the only state kept between calls.
 */
#include "Platform/Windowed/SpritePainter.h"

#include <algorithm>
#include <array>

#include "Platform/Core/Log.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/Sprites.h"

namespace {

using namespace SpriteShading;

// The shadow goes in first, shifted down, so the face covers all but its lower edge. A 200 by 100
// panel gets a radius of 12 and a drop of 3.
void Panel(const PixelRect& r, const Color& c, CanvasBatch& batch) {
    const float radius = std::clamp(std::min(r.width, r.height) * 0.12f, 6.0f, 30.0f);
    const float drop = std::clamp(std::min(r.width, r.height) * 0.03f, 2.0f, 8.0f);
    batch.Box({r.x, r.y + drop, r.width, r.height}, radius, WithAlpha(kShadow, c.a), WithAlpha(kShadow, c.a));
    batch.Box(r, radius, Lift(c, 0.1f), Shade(c, 0.86f));
}

void RaisedButton(const PixelRect& r, const Color& c, bool pressed, CanvasBatch& batch) {
    const float radius = std::clamp(std::min(r.width, r.height) * 0.28f, 6.0f, 40.0f);
    const float depth = std::clamp(r.height * 0.08f, 3.0f, 9.0f);
    // A pressed button sinks onto its base.
    const float sink = pressed ? depth * 0.7f : 0.0f;
    batch.Box({r.x, r.y + depth, r.width, r.height - depth}, radius, Shade(c, 0.62f), Shade(c, 0.55f));
    // The face is shorter than the button by depth, which leaves the base showing below it. At
    // height 100 depth is 8: the face spans 0 to 92 at rest and 5.6 to 97.6 when pressed.
    const PixelRect top{r.x, r.y + sink, r.width, r.height - depth};
    batch.Box(top, radius, Lift(c, pressed ? 0.0f : 0.14f), Shade(c, pressed ? 0.8f : 0.92f));
    batch.Box(top.Inset(std::max(2.0f, r.height * 0.05f)), radius * 0.8f, WithAlpha(kWhite, 0.16f * c.a),
              WithAlpha(kWhite, 0.0f), 2.0f);
}

}  // namespace

void SpritePainter::Paint(std::string_view sprite, const PixelRect& rect, const Color& tint, CanvasBatch& batch,
                          const SpriteRegistry* pictures, Log* log, bool pressed) {
    if (tint.a <= 0.001f) return;
    if (sprite.empty()) {
        batch.Box(rect, 0.0f, tint);
        return;
    }
    if (sprite.starts_with("glyph:")) {
        TextPlacement centred;
        centred.wrap = false;
        batch.Text(sprite.substr(6), rect, std::min(rect.width, rect.height) * 0.8f, centred, tint);
        return;
    }
    if (sprite == Sprites::kPanel) return Panel(rect, tint, batch);
    if (sprite == Sprites::kButton) return RaisedButton(rect, tint, pressed, batch);
    if (sprite == Sprites::kPill) {
        batch.Box(rect, rect.height * 0.5f, Lift(tint, 0.08f), Shade(tint, 0.88f));
        return;
    }
    if (sprite == Sprites::kCircle) {
        batch.Disc(rect.Centre(), std::min(rect.width, rect.height) * 0.5f, tint);
        return;
    }
    if (sprite == Sprites::kFrame) {
        batch.Box(rect, std::clamp(std::min(rect.width, rect.height) * 0.12f, 6.0f, 30.0f), tint, tint,
                  std::max(2.0f, std::min(rect.width, rect.height) * 0.03f));
        return;
    }
    if (sprite == Sprites::kGradient) {
        batch.Box(rect, 0.0f, tint, Shade(tint, 0.55f));
        return;
    }
    if (sprite == Sprites::kField) {
        const float radius = std::clamp(rect.height * 0.2f, 4.0f, 18.0f);
        batch.Box(rect, radius, Shade(tint, 0.92f), tint);
        batch.Box(rect, radius, WithAlpha(kInk, 0.35f * tint.a), WithAlpha(kInk, 0.35f * tint.a), 2.0f);
        return;
    }
    if (sprite == Sprites::kVignette) {
        const float edge = std::min(rect.width, rect.height) * 0.12f;
        for (int i = 0; i < 4; ++i) {
            // Each outline starts a quarter of edge further in but is half an edge thick, so
            // neighbours overlap. A short side of 1000 gives edge 120, insets 0, 30, 60 and 90,
            // and a thickness of 60.
            const float in = edge * static_cast<float>(i) / 4.0f;
            batch.Box(rect.Inset(in), edge, WithAlpha(tint, 0.12f), WithAlpha(tint, 0.12f), edge * 0.5f);
        }
        return;
    }
    if (const SpriteRegistry::Painter* painter = pictures ? pictures->Find(sprite) : nullptr) {
        (*painter)(rect, tint, batch);
        return;
    }
    // The insert succeeds only for a new name, so a sprite painted every frame is logged once.
    // Without a log nothing is inserted, and the name can still be reported later.
    if (log && reported.insert(std::string(sprite)).second) {
        log->Error("renderer: no picture named \"" + std::string(sprite) + "\", drawing a panel");
    }
    Panel(rect, tint, batch);
}
