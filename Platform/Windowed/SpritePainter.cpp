#include "Platform/Windowed/SpritePainter.h"

#include <algorithm>
#include <array>

#include "Platform/Core/Log.h"
#include "Platform/Render/Figure.h"
#include "Platform/Render/Sprites.h"

namespace {

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Shade(const Color& c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}
Color Lift(const Color& c, float amount) {
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
}
Color WithAlpha(const Color& c, float a) { return {c.r, c.g, c.b, c.a * a}; }

constexpr Color kGold{1.0f, 0.8f, 0.16f, 1.0f};
constexpr Color kGoldDeep{0.93f, 0.56f, 0.05f, 1.0f};
constexpr Color kRed{0.95f, 0.2f, 0.3f, 1.0f};
constexpr Color kMagnetRed{0.9f, 0.16f, 0.2f, 1.0f};
constexpr Color kSilver{0.86f, 0.88f, 0.93f, 1.0f};
constexpr Color kGemLight{0.35f, 0.86f, 1.0f, 1.0f};
constexpr Color kGemDeep{0.18f, 0.5f, 0.95f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.12f, 0.12f, 0.18f, 1.0f};
constexpr Color kGreen{0.3f, 0.85f, 0.4f, 1.0f};
constexpr Color kPurple{0.55f, 0.3f, 0.95f, 1.0f};
constexpr Color kTeal{0.15f, 0.78f, 0.82f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

// The square in the middle of a rectangle, and a box inside it in fractions of its side.
PixelRect Square(const PixelRect& r) {
    const float s = std::min(r.width, r.height);
    return {r.x + (r.width - s) * 0.5f, r.y + (r.height - s) * 0.5f, s, s};
}
PixelRect Part(const PixelRect& square, float x, float y, float w, float h) {
    return {square.x + square.width * x, square.y + square.height * y, square.width * w, square.height * h};
}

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
    const PixelRect top{r.x, r.y + sink, r.width, r.height - depth};
    batch.Box(top, radius, Lift(c, pressed ? 0.0f : 0.14f), Shade(c, pressed ? 0.8f : 0.92f));
    batch.Box(top.Inset(std::max(2.0f, r.height * 0.05f)), radius * 0.8f, WithAlpha(kWhite, 0.16f * c.a),
              WithAlpha(kWhite, 0.0f), 2.0f);
}

void Ring(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.06f);
    batch.Box(s, s.width * 0.5f, Mul(kGold, t), Mul(kGoldDeep, t), s.width * 0.24f);
    batch.Box(s.Inset(s.width * 0.07f), s.width * 0.43f, Mul(Lift(kGold, 0.4f), t), Mul(kGold, t), s.width * 0.05f);
    batch.Disc({s.x + s.width * 0.3f, s.y + s.height * 0.22f}, s.width * 0.06f, Mul(WithAlpha(kWhite, 0.8f), t));
}

void Gem(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Symbol(U'\u25C6', s, Mul(kGemDeep, t));
    batch.Symbol(U'\u25C6', s.Scaled(0.6f), Mul(kGemLight, t));
    batch.Disc({s.x + s.width * 0.42f, s.y + s.height * 0.36f}, s.width * 0.05f, Mul(WithAlpha(kWhite, 0.9f), t));
}

void Heart(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Symbol(U'\u2665', s.Scaled(1.1f), Mul(Shade(kRed, 0.75f), t));
    batch.Symbol(U'\u2665', s.Scaled(0.92f), Mul(kRed, t));
    batch.Disc({s.x + s.width * 0.33f, s.y + s.height * 0.33f}, s.width * 0.07f, Mul(WithAlpha(kWhite, 0.85f), t));
}

void Magnet(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    const float thick = s.width * 0.26f;
    const PixelRect arch = Part(s, 0.1f, 0.08f, 0.8f, 0.8f);
    batch.UpperHalf(arch, arch.width * 0.5f, Mul(kMagnetRed, t), thick);
    for (float x : {0.1f, 0.9f - 0.26f}) {
        batch.Box(Part(s, x, 0.47f, 0.26f, 0.28f), 0.0f, Mul(kMagnetRed, t));
        batch.Box(Part(s, x, 0.72f, 0.26f, 0.18f), s.width * 0.03f, Mul(kSilver, t));
    }
}

void Badge(const PixelRect& r, const Color& t, const Color& fill, std::string_view label, CanvasBatch& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.04f);
    batch.Disc(s.Centre() + Vector2(0.0f, s.width * 0.04f), s.width * 0.5f, WithAlpha(kShadow, t.a));
    batch.Box(s, s.width * 0.5f, Mul(Lift(fill, 0.2f), t), Mul(Shade(fill, 0.8f), t));
    batch.Box(s.Inset(s.width * 0.06f), s.width * 0.44f, Mul(WithAlpha(kWhite, 0.5f), t), Mul(WithAlpha(kWhite, 0.2f), t),
              s.width * 0.04f);
    TextPlacement centred;
    centred.wrap = false;
    batch.Text(label, s.Inset(s.width * 0.12f), s.height * 0.5f, centred, Mul(kWhite, t));
}

void Scooter(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.12f, 0.62f, 0.72f, 0.1f), s.width * 0.05f, Mul(kTeal, t));
    batch.Box(Part(s, 0.7f, 0.15f, 0.08f, 0.52f), s.width * 0.03f, Mul(kSilver, t));
    batch.Box(Part(s, 0.58f, 0.12f, 0.3f, 0.07f), s.width * 0.035f, Mul(kInk, t));
    for (float x : {0.2f, 0.76f}) batch.Disc({s.x + s.width * x, s.y + s.height * 0.78f}, s.width * 0.1f, Mul(kInk, t));
}

void Trophy(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    for (float x : {0.1f, 0.62f}) batch.Box(Part(s, x, 0.16f, 0.28f, 0.28f), s.width * 0.14f, Mul(kGoldDeep, t), Mul(kGoldDeep, t), s.width * 0.06f);
    batch.Box(Part(s, 0.22f, 0.08f, 0.56f, 0.5f), s.width * 0.2f, Mul(Lift(kGold, 0.2f), t), Mul(kGoldDeep, t));
    batch.Box(Part(s, 0.44f, 0.52f, 0.12f, 0.22f), 0.0f, Mul(kGoldDeep, t));
    batch.Box(Part(s, 0.27f, 0.72f, 0.46f, 0.14f), s.width * 0.04f, Mul(kGold, t), Mul(kGoldDeep, t));
}

void Lock(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.UpperHalf(Part(s, 0.24f, 0.08f, 0.52f, 0.64f), s.width * 0.26f, Mul(kSilver, t), s.width * 0.09f);
    batch.Box(Part(s, 0.24f, 0.38f, 0.52f, 0.06f), 0.0f, Mul(kSilver, t));
    batch.Box(Part(s, 0.16f, 0.4f, 0.68f, 0.52f), s.width * 0.08f, Mul(Lift(kGold, 0.1f), t), Mul(kGoldDeep, t));
    batch.Disc({s.x + s.width * 0.5f, s.y + s.height * 0.6f}, s.width * 0.07f, Mul(kInk, t));
    batch.Box(Part(s, 0.47f, 0.6f, 0.06f, 0.16f), 0.0f, Mul(kInk, t));
}

void Pause(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    for (float x : {0.24f, 0.56f}) batch.Box(Part(s, x, 0.2f, 0.2f, 0.6f), s.width * 0.06f, Mul(kWhite, t));
}

void Leaderboard(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.1f, 0.45f, 0.25f, 0.45f), s.width * 0.04f, Mul(kSilver, t));
    batch.Box(Part(s, 0.375f, 0.2f, 0.25f, 0.7f), s.width * 0.04f, Mul(kGold, t), Mul(kGoldDeep, t));
    batch.Box(Part(s, 0.65f, 0.55f, 0.25f, 0.35f), s.width * 0.04f, Mul(Color{0.85f, 0.5f, 0.25f, 1.0f}, t));
}

void Gift(const PixelRect& r, const Color& t, const Color& body, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.14f, 0.38f, 0.72f, 0.52f), s.width * 0.05f, Mul(body, t), Mul(Shade(body, 0.8f), t));
    batch.Box(Part(s, 0.08f, 0.26f, 0.84f, 0.16f), s.width * 0.05f, Mul(Lift(body, 0.15f), t));
    batch.Box(Part(s, 0.44f, 0.26f, 0.12f, 0.64f), 0.0f, Mul(kGold, t));
    for (float x : {0.22f, 0.5f}) batch.Box(Part(s, x, 0.08f, 0.28f, 0.22f), s.width * 0.1f, Mul(kGold, t), Mul(kGold, t), s.width * 0.05f);
}

void Person(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Disc({s.x + s.width * 0.5f, s.y + s.height * 0.32f}, s.width * 0.18f, Mul(kWhite, t));
    batch.UpperHalf(Part(s, 0.18f, 0.56f, 0.64f, 0.64f), s.width * 0.32f, Mul(kWhite, t));
}

void Bag(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.UpperHalf(Part(s, 0.32f, 0.1f, 0.36f, 0.4f), s.width * 0.18f, Mul(kWhite, t), s.width * 0.06f);
    batch.Box(Part(s, 0.16f, 0.3f, 0.68f, 0.6f), s.width * 0.1f, Mul(kWhite, t), Mul(Shade(kWhite, 0.85f), t));
}

void Video(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.08f, 0.2f, 0.84f, 0.6f), s.width * 0.12f, Mul(kWhite, t));
    batch.Symbol(U'\u25B6', Part(s, 0.3f, 0.3f, 0.4f, 0.4f), Mul(Color{0.9f, 0.2f, 0.3f, 1.0f}, t));
}

void Home(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Symbol(U'\u25B2', Part(s, 0.08f, 0.04f, 0.84f, 0.5f), Mul(kWhite, t));
    batch.Box(Part(s, 0.22f, 0.45f, 0.56f, 0.45f), s.width * 0.04f, Mul(kWhite, t));
    batch.Box(Part(s, 0.42f, 0.62f, 0.16f, 0.28f), s.width * 0.03f, WithAlpha(kInk, 0.6f * t.a));
}

void Sound(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.12f, 0.36f, 0.18f, 0.28f), s.width * 0.03f, Mul(kWhite, t));
    batch.Symbol(U'\u25C0', Part(s, 0.12f, 0.18f, 0.42f, 0.64f), Mul(kWhite, t));
    batch.Box(Part(s, 0.58f, 0.28f, 0.07f, 0.44f), s.width * 0.035f, Mul(kWhite, t));
    batch.Box(Part(s, 0.74f, 0.18f, 0.07f, 0.64f), s.width * 0.035f, Mul(kWhite, t));
}

void Globe(const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.1f);
    const Color c = Mul(kWhite, t);
    batch.Box(s, s.width * 0.5f, c, c, s.width * 0.08f);
    batch.Box(s.Inset(s.width * 0.0f).Scaled(1.0f), s.width * 0.5f, c, c, s.width * 0.08f);
    batch.Box({s.x + s.width * 0.3f, s.y, s.width * 0.4f, s.height}, s.width * 0.2f, c, c, s.width * 0.07f);
    batch.Box({s.x, s.y + s.height * 0.46f, s.width, s.height * 0.08f}, 0.0f, c);
}

void Portrait(int index, bool dark, const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const Material look = FigureMaterial(index, dark);
    const Color skin = look.GetColor("_Skin", kWhite), hair = look.GetColor("_Hair", kInk);
    const PixelRect s = Square(r);
    batch.Box(s, s.width * 0.2f, Mul(Lift(look.color, 0.25f), t), Mul(Shade(look.color, 0.8f), t));
    const PixelRect face = Part(s, 0.2f, 0.22f, 0.6f, 0.6f);
    batch.Box(Part(s, 0.22f, 0.78f, 0.56f, 0.3f).Scaled(1.0f), s.width * 0.12f, Mul(look.color, t));
    batch.Disc(face.Centre(), face.width * 0.5f, Mul(skin, t));
    batch.UpperHalf(Part(s, 0.17f, 0.14f, 0.66f, 0.62f), s.width * 0.33f, Mul(hair, t));
    if (index == 0) {
        for (int i = 0; i < 4; ++i) {
            batch.Symbol(U'\u25B2', Part(s, 0.16f + 0.16f * static_cast<float>(i), 0.05f, 0.2f, 0.2f), Mul(hair, t));
        }
    } else if (index == 1) {
        batch.Disc({s.x + s.width * 0.82f, s.y + s.height * 0.42f}, s.width * 0.12f, Mul(hair, t));
    } else {
        batch.Box(Part(s, 0.2f, 0.44f, 0.6f, 0.12f), s.width * 0.04f, Mul(look.GetColor("_Shoes", kRed), t));
    }
    for (float x : {0.4f, 0.6f}) {
        batch.Box(Part(s, x - 0.035f, 0.45f, 0.07f, 0.11f), s.width * 0.03f, Mul(index == 2 ? kWhite : kInk, t));
    }
    batch.LowerHalf(Part(s, 0.41f, 0.56f, 0.18f, 0.14f), s.width * 0.09f, Mul(Color{0.75f, 0.3f, 0.3f, 1.0f}, t),
                    s.width * 0.025f);
}

void Hair(const Color& hair, const PixelRect& r, const Color& t, CanvasBatch& batch) {
    const PixelRect s = Square(r);
    batch.UpperHalf(Part(s, 0.1f, 0.3f, 0.8f, 0.8f), s.width * 0.4f, Mul(hair, t));
    for (int i = 0; i < 4; ++i) {
        batch.Symbol(U'\u25B2', Part(s, 0.1f + 0.2f * static_cast<float>(i), 0.12f, 0.22f, 0.3f), Mul(hair, t));
    }
}

}  // namespace

bool SpritePainter::Known(std::string_view sprite) const {
    static constexpr auto kNames = std::to_array<std::string_view>({
        Sprites::kPanel, Sprites::kButton, Sprites::kPill, Sprites::kCircle, Sprites::kFrame, Sprites::kGradient,
        Sprites::kField, Sprites::kVignette, Sprites::kRing, Sprites::kGem, Sprites::kHeart, Sprites::kMagnet,
        Sprites::kDoubleScore, Sprites::kScooter, Sprites::kStar, Sprites::kTrophy, Sprites::kLock, Sprites::kCheck,
        Sprites::kClose, Sprites::kPause, Sprites::kPlay, Sprites::kBack, Sprites::kHome, Sprites::kSettings,
        Sprites::kMusic, Sprites::kSound, Sprites::kShop, Sprites::kBag, Sprites::kGift, Sprites::kChest,
        Sprites::kVideo, Sprites::kLeaderboard, Sprites::kPerson, Sprites::kGlobe, Sprites::kRestart, Sprites::kQuit,
        Sprites::kScoreBadge, Sprites::kScoreBadgeX2, Sprites::kScoreBadgeX4, Sprites::kRingX2, Sprites::kCharacter0,
        Sprites::kCharacter1, Sprites::kCharacter2, Sprites::kCharacter0Dark, Sprites::kCharacter1Dark,
        Sprites::kCharacter2Dark, Sprites::kHairBlue, Sprites::kHairYellow});
    return std::find(kNames.begin(), kNames.end(), sprite) != kNames.end();
}

void SpritePainter::Paint(std::string_view sprite, const PixelRect& rect, const Color& tint, CanvasBatch& batch, Log* log,
                          bool pressed) {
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
            const float in = edge * static_cast<float>(i) / 4.0f;
            batch.Box(rect.Inset(in), edge, WithAlpha(tint, 0.12f), WithAlpha(tint, 0.12f), edge * 0.5f);
        }
        return;
    }
    if (!Known(sprite)) {
        if (log && reported.insert(std::string(sprite)).second) {
            log->Error("renderer: no picture named \"" + std::string(sprite) + "\", drawing a panel");
        }
        Panel(rect, tint, batch);
        return;
    }
    Icon(sprite, rect, tint, batch);
}

void SpritePainter::Icon(std::string_view sprite, const PixelRect& rect, const Color& t, CanvasBatch& batch) {
    using namespace Sprites;
    const PixelRect s = Square(rect);
    if (sprite == kRing) return Ring(rect, t, batch);
    if (sprite == Sprites::kGem) return Gem(rect, t, batch);
    if (sprite == kHeart) return Heart(rect, t, batch);
    if (sprite == kMagnet) return Magnet(rect, t, batch);
    if (sprite == kDoubleScore || sprite == kScoreBadgeX2) return Badge(rect, t, kPurple, "x2", batch);
    if (sprite == kScoreBadgeX4) return Badge(rect, t, Color{0.95f, 0.35f, 0.2f, 1.0f}, "x4", batch);
    if (sprite == kScoreBadge) return Badge(rect, t, kGoldDeep, "\u2605", batch);
    if (sprite == kRingX2) {
        Ring(rect, t, batch);
        Badge(Part(s, 0.5f, 0.5f, 0.55f, 0.55f), t, kPurple, "x2", batch);
        return;
    }
    if (sprite == kScooter) return Scooter(rect, t, batch);
    if (sprite == kStar) {
        batch.Symbol(U'\u2605', s.Scaled(1.05f), Mul(kGoldDeep, t));
        batch.Symbol(U'\u2605', s.Scaled(0.85f), Mul(kGold, t));
        return;
    }
    if (sprite == kTrophy) return Trophy(rect, t, batch);
    if (sprite == kLock) return Lock(rect, t, batch);
    if (sprite == kCheck) return batch.Symbol(U'\u2714', s.Scaled(0.85f), Mul(kGreen, t));
    if (sprite == kClose || sprite == kQuit) return batch.Symbol(U'\u2716', s.Scaled(0.7f), Mul(kWhite, t));
    if (sprite == kPause) return Pause(rect, t, batch);
    if (sprite == kPlay) return batch.Symbol(U'\u25B6', s.Scaled(0.7f), Mul(kWhite, t));
    if (sprite == kBack) return batch.Symbol(U'\u25C0', s.Scaled(0.62f), Mul(kWhite, t));
    if (sprite == kHome) return Home(rect, t, batch);
    if (sprite == kSettings) return batch.Symbol(U'\u2699', s.Scaled(0.9f), Mul(kWhite, t));
    if (sprite == kMusic) return batch.Symbol(U'\u266B', s.Scaled(0.8f), Mul(kWhite, t));
    if (sprite == kSound) return Sound(rect, t, batch);
    if (sprite == kShop || sprite == kBag) return Bag(rect, t, batch);
    if (sprite == kGift) return Gift(rect, t, kRed, batch);
    if (sprite == kChest) return Gift(rect, t, Color{0.72f, 0.42f, 0.18f, 1.0f}, batch);
    if (sprite == kVideo) return Video(rect, t, batch);
    if (sprite == kLeaderboard) return Leaderboard(rect, t, batch);
    if (sprite == kPerson) return Person(rect, t, batch);
    if (sprite == kGlobe) return Globe(rect, t, batch);
    if (sprite == kRestart) return batch.Symbol(U'\u21BB', s.Scaled(0.8f), Mul(kWhite, t));
    if (sprite == kHairBlue) return Hair(FigureMaterial(0, false).GetColor("_Hair", kInk), rect, t, batch);
    if (sprite == kHairYellow) return Hair(FigureMaterial(0, true).GetColor("_Hair", kInk), rect, t, batch);
    for (int index = 0; index < 3; ++index) {
        const std::string name = "Character" + std::to_string(index);
        if (sprite == name) return Portrait(index, false, rect, t, batch);
        if (sprite == name + "Dark") return Portrait(index, true, rect, t, batch);
    }
}
