/*
 * Draws the game's icons, portraits and flags with boxes, discs, half rounds and font glyphs, and
 * registers each picture under its sprite name. RegisterGameIcons hands the registry a painter per
 * name; a painter gets the target rectangle, a tint and the canvas, and works out its sizes afresh
 * from that rectangle. Shapes are placed as fractions of the icon, with y growing downwards, and a
 * later shape covers an earlier one, so the order of the calls is part of each picture. Colours
 * are multiplied by the tint, or take at least its alpha, so that an image can recolour or fade
 * its icon. The painters keep no state between calls.
 */
#include "Assets/Looks/GameIcons.h"

#include <functional>
#include <string>
#include <utility>

#include "Assets/Looks/RunnerFigures.h"
#include "Platform/Render/SpriteCanvas.h"

namespace {

using namespace SpriteShading;

// Several of these are shared between pictures, so a change here shows in more than one: kRed also
// colours the awning, the gift and the mute cross, and kGemDeep the shop's door.
constexpr Color kGold{1.0f, 0.8f, 0.16f, 1.0f};
constexpr Color kGoldDeep{0.93f, 0.56f, 0.05f, 1.0f};
constexpr Color kRed{0.95f, 0.2f, 0.3f, 1.0f};
constexpr Color kMagnetRed{0.9f, 0.16f, 0.2f, 1.0f};
constexpr Color kSilver{0.86f, 0.88f, 0.93f, 1.0f};
constexpr Color kGemLight{0.35f, 0.86f, 1.0f, 1.0f};
constexpr Color kGemDeep{0.18f, 0.5f, 0.95f, 1.0f};
constexpr Color kGreen{0.3f, 0.85f, 0.4f, 1.0f};
constexpr Color kPurple{0.55f, 0.3f, 0.95f, 1.0f};
constexpr Color kTeal{0.15f, 0.78f, 0.82f, 1.0f};

// Two outlines of one circle: the broad deep one first, then a thin bright one over it. The second
// is inset by 0.07 and its radius falls from 0.5 to 0.43 to match, so both keep the same centre.
// AppIcon and the kRingX2 painter call this with rectangles of their own.
void Ring(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.06f);
    batch.Box(s, s.width * 0.5f, Mul(kGold, t), Mul(kGoldDeep, t), s.width * 0.24f);
    batch.Box(s.Inset(s.width * 0.07f), s.width * 0.43f, Mul(Lift(kGold, 0.4f), t), Mul(kGold, t), s.width * 0.05f);
    batch.Disc({s.x + s.width * 0.3f, s.y + s.height * 0.22f}, s.width * 0.06f, Mul(WithAlpha(kWhite, 0.8f), t));
}

// The lighter copy of the glyph at 0.6 leaves the deep one showing as a rim, so it has to come
// second.
void Gem(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Symbol(U'\u25C6', s, Mul(kGemDeep, t));
    batch.Symbol(U'\u25C6', s.Scaled(0.6f), Mul(kGemLight, t));
    batch.Disc({s.x + s.width * 0.42f, s.y + s.height * 0.36f}, s.width * 0.05f, Mul(WithAlpha(kWhite, 0.9f), t));
}

// The darker copy is the larger one, 1.1 against 0.92, and shows as an edge around the red.
void Heart(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Symbol(U'\u2665', s.Scaled(1.1f), Mul(Shade(kRed, 0.75f), t));
    batch.Symbol(U'\u2665', s.Scaled(0.92f), Mul(kRed, t));
    batch.Disc({s.x + s.width * 0.33f, s.y + s.height * 0.33f}, s.width * 0.07f, Mul(WithAlpha(kWhite, 0.85f), t));
}

void Magnet(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    const float thick = s.width * 0.26f;
    const PixelRect arch = Part(s, 0.1f, 0.08f, 0.8f, 0.8f);
    batch.UpperHalf(arch, arch.width * 0.5f, Mul(kMagnetRed, t), thick);
    // The legs are as thick as the arch and end flush with it: the left one begins at 0.1, the
    // right one at 0.9 - 0.26 = 0.64. They start at 0.47, just above the arch's middle at 0.08 +
    // 0.4 = 0.48, so no gap shows.
    for (float x : {0.1f, 0.9f - 0.26f}) {
        batch.Box(Part(s, x, 0.47f, 0.26f, 0.28f), 0.0f, Mul(kMagnetRed, t));
        // The silver tip starts at 0.72, above the leg's end at 0.47 + 0.28 = 0.75, and is drawn
        // after it to cover the join.
        batch.Box(Part(s, x, 0.72f, 0.26f, 0.18f), s.width * 0.03f, Mul(kSilver, t));
    }
}

// The inset of 0.04 leaves room for the shadow. In a square 100 wide the badge is 92 wide and ends
// at 96; its shadow lies 3.7 lower and so ends at 99.7, still inside the square.
void Badge(const PixelRect& r, const Color& t, const Color& fill, std::string_view label, SpriteCanvas& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.04f);
    // The shadow takes only the tint's alpha: it fades with the badge but is not coloured by it.
    batch.Disc(s.Centre() + Vector2(0.0f, s.width * 0.04f), s.width * 0.5f, WithAlpha(kShadow, t.a));
    batch.Box(s, s.width * 0.5f, Mul(Lift(fill, 0.2f), t), Mul(Shade(fill, 0.8f), t));
    batch.Box(s.Inset(s.width * 0.06f), s.width * 0.44f, Mul(WithAlpha(kWhite, 0.5f), t),
              Mul(WithAlpha(kWhite, 0.2f), t), s.width * 0.04f);
    TextPlacement centred;
    // The label must stay on one line even in the small badge that kRingX2 puts in its corner.
    centred.wrap = false;
    batch.Text(label, s.Inset(s.width * 0.12f), s.height * 0.5f, centred, Mul(kWhite, t));
}

void Scooter(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.12f, 0.62f, 0.72f, 0.1f), s.width * 0.05f, Mul(kTeal, t));
    // The post runs down to 0.67, into the deck that begins at 0.62, so the two join without a
    // gap.
    batch.Box(Part(s, 0.7f, 0.15f, 0.08f, 0.52f), s.width * 0.03f, Mul(kSilver, t));
    batch.Box(Part(s, 0.58f, 0.12f, 0.3f, 0.07f), s.width * 0.035f, Mul(kInk, t));
    for (float x : {0.2f, 0.76f}) batch.Disc({s.x + s.width * x, s.y + s.height * 0.78f}, s.width * 0.1f, Mul(kInk, t));
}

void Trophy(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    // The handles are outlines drawn before the cup, which hides their inner parts. The cup spans
    // 0.22 to 0.78, so only 0.1 to 0.22 shows on the left and 0.78 to 0.9 on the right.
    for (float x : {0.1f, 0.62f})
        batch.Box(Part(s, x, 0.16f, 0.28f, 0.28f), s.width * 0.14f, Mul(kGoldDeep, t), Mul(kGoldDeep, t),
                  s.width * 0.06f);
    batch.Box(Part(s, 0.22f, 0.08f, 0.56f, 0.5f), s.width * 0.2f, Mul(Lift(kGold, 0.2f), t), Mul(kGoldDeep, t));
    // The stem overlaps the cup above (which ends at 0.58) and the foot below (which begins at
    // 0.72), so moving one of them means checking both joins.
    batch.Box(Part(s, 0.44f, 0.52f, 0.12f, 0.22f), 0.0f, Mul(kGoldDeep, t));
    batch.Box(Part(s, 0.27f, 0.72f, 0.46f, 0.14f), s.width * 0.04f, Mul(kGold, t), Mul(kGoldDeep, t));
}

void Lock(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.UpperHalf(Part(s, 0.24f, 0.08f, 0.52f, 0.64f), s.width * 0.26f, Mul(kSilver, t), s.width * 0.09f);
    batch.Box(Part(s, 0.24f, 0.38f, 0.52f, 0.06f), 0.0f, Mul(kSilver, t));
    // Drawn after the shackle, so that the body covers the lower part of the strip closing it,
    // from 0.4 to 0.44.
    batch.Box(Part(s, 0.16f, 0.4f, 0.68f, 0.52f), s.width * 0.08f, Mul(Lift(kGold, 0.1f), t), Mul(kGoldDeep, t));
    batch.Disc({s.x + s.width * 0.5f, s.y + s.height * 0.6f}, s.width * 0.07f, Mul(kInk, t));
    // The slot begins at the centre of the disc, 0.6, and is centred on 0.5 like it; together they
    // make the keyhole.
    batch.Box(Part(s, 0.47f, 0.6f, 0.06f, 0.16f), 0.0f, Mul(kInk, t));
}

void Pause(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    // The bars span 0.24 to 0.44 and 0.56 to 0.76, equally far from the middle.
    for (float x : {0.24f, 0.56f}) batch.Box(Part(s, x, 0.2f, 0.2f, 0.6f), s.width * 0.06f, Mul(kWhite, t));
}

void Leaderboard(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    // The three columns stand on one line at 0.9: 0.45 + 0.45, 0.2 + 0.7 and 0.55 + 0.35. To
    // change a column's height, change its top by as much the other way.
    batch.Box(Part(s, 0.1f, 0.45f, 0.25f, 0.45f), s.width * 0.04f, Mul(kSilver, t));
    batch.Box(Part(s, 0.375f, 0.2f, 0.25f, 0.7f), s.width * 0.04f, Mul(kGold, t), Mul(kGoldDeep, t));
    batch.Box(Part(s, 0.65f, 0.55f, 0.25f, 0.35f), s.width * 0.04f, Mul(Color{0.85f, 0.5f, 0.25f, 1.0f}, t));
}

// The body's colour is a parameter because kGift and kChest share this drawing. The ribbon comes
// after box and lid to run across both, and the two loops of the bow meet at 0.5, above its
// middle.
void Gift(const PixelRect& r, const Color& t, const Color& body, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.14f, 0.38f, 0.72f, 0.52f), s.width * 0.05f, Mul(body, t), Mul(Shade(body, 0.8f), t));
    batch.Box(Part(s, 0.08f, 0.26f, 0.84f, 0.16f), s.width * 0.05f, Mul(Lift(body, 0.15f), t));
    batch.Box(Part(s, 0.44f, 0.26f, 0.12f, 0.64f), 0.0f, Mul(kGold, t));
    for (float x : {0.22f, 0.5f})
        batch.Box(Part(s, x, 0.08f, 0.28f, 0.22f), s.width * 0.1f, Mul(kGold, t), Mul(kGold, t), s.width * 0.05f);
}

void Person(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Disc({s.x + s.width * 0.5f, s.y + s.height * 0.32f}, s.width * 0.18f, Mul(kWhite, t));
    // Only the upper half of this square is drawn, from 0.56 to 0.88; the whole of it would reach
    // 1.2, beyond the icon.
    batch.UpperHalf(Part(s, 0.18f, 0.56f, 0.64f, 0.64f), s.width * 0.32f, Mul(kWhite, t));
}

void Bag(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    // The handle's half round ends at 0.1 + 0.2 = 0.3, just where the bag begins.
    batch.UpperHalf(Part(s, 0.32f, 0.1f, 0.36f, 0.4f), s.width * 0.18f, Mul(kWhite, t), s.width * 0.06f);
    batch.Box(Part(s, 0.16f, 0.3f, 0.68f, 0.6f), s.width * 0.1f, Mul(kWhite, t), Mul(Shade(kWhite, 0.85f), t));
}

// A shop front: a striped awning over a counter with its door, told apart from the bag at a glance.
void ShopFront(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.16f, 0.4f, 0.68f, 0.5f), s.width * 0.04f, Mul(kWhite, t), Mul(Shade(kWhite, 0.85f), t));
    batch.Box(Part(s, 0.42f, 0.58f, 0.16f, 0.32f), s.width * 0.03f, Mul(kGemDeep, t));
    constexpr int kStripes = 4;
    for (int i = 0; i < kStripes; ++i) {
        const Color stripe = i % 2 == 0 ? kRed : kWhite;
        // Four stripes of 0.21 from 0.08 end at 0.92, so the awning is centred. A different
        // kStripes needs a different width here and in the shapes below.
        const float x = 0.08f + 0.21f * static_cast<float>(i);
        batch.Box(Part(s, x, 0.12f, 0.21f, 0.2f), 0.0f, Mul(stripe, t));
        // A disc half a stripe in radius, centred on the stripe's lower edge at 0.12 + 0.2 = 0.32,
        // gives it a rounded end.
        batch.Disc({s.x + s.width * (x + 0.105f), s.y + s.height * 0.32f}, s.width * 0.105f, Mul(stripe, t));
    }
}

void Video(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.08f, 0.2f, 0.84f, 0.6f), s.width * 0.12f, Mul(kWhite, t));
    batch.Symbol(U'\u25B6', Part(s, 0.3f, 0.3f, 0.4f, 0.4f), Mul(Color{0.9f, 0.2f, 0.3f, 1.0f}, t));
}

void Home(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Symbol(U'\u25B2', Part(s, 0.08f, 0.04f, 0.84f, 0.5f), Mul(kWhite, t));
    batch.Box(Part(s, 0.22f, 0.45f, 0.56f, 0.45f), s.width * 0.04f, Mul(kWhite, t));
    // The door ends at 0.9 with the wall. It takes only the tint's alpha, so it stays dark under a
    // coloured tint.
    batch.Box(Part(s, 0.42f, 0.62f, 0.16f, 0.28f), s.width * 0.03f, WithAlpha(kInk, 0.6f * t.a));
}

void Sound(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.Box(Part(s, 0.12f, 0.36f, 0.18f, 0.28f), s.width * 0.03f, Mul(kWhite, t));
    batch.Symbol(U'\u25C0', Part(s, 0.12f, 0.18f, 0.42f, 0.64f), Mul(kWhite, t));
    // Both bars are centred on 0.5, the longer one further out, so they read as a widening wave.
    batch.Box(Part(s, 0.58f, 0.28f, 0.07f, 0.44f), s.width * 0.035f, Mul(kWhite, t));
    batch.Box(Part(s, 0.74f, 0.18f, 0.07f, 0.64f), s.width * 0.035f, Mul(kWhite, t));
}

void Globe(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.1f);
    const Color c = Mul(kWhite, t);
    batch.Box(s, s.width * 0.5f, c, c, s.width * 0.08f);
    batch.Box(s.Inset(s.width * 0.0f).Scaled(1.0f), s.width * 0.5f, c, c, s.width * 0.08f);
    // A narrower outline of the globe's full height, its radius half its own width, stands for the
    // curved meridians.
    batch.Box({s.x + s.width * 0.3f, s.y, s.width * 0.4f, s.height}, s.width * 0.2f, c, c, s.width * 0.07f);
    batch.Box({s.x, s.y + s.height * 0.46f, s.width, s.height * 0.08f}, 0.0f, c);
}

// Clothes, skin and hair colours come from FigureMaterial, so a portrait follows its figure. The
// layers go from back to front: card, shoulders, face, hair, then the index's own feature, the
// eyes and the mouth.
void Portrait(int index, bool dark, const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const Material look = FigureMaterial(index, dark);
    const Color skin = look.GetColor("_Skin", kWhite), hair = look.GetColor("_Hair", kInk);
    const PixelRect s = Square(r);
    batch.Box(s, s.width * 0.2f, Mul(Lift(look.color, 0.25f), t), Mul(Shade(look.color, 0.8f), t));
    const PixelRect face = Part(s, 0.2f, 0.22f, 0.6f, 0.6f);
    batch.Box(Part(s, 0.22f, 0.78f, 0.56f, 0.3f).Scaled(1.0f), s.width * 0.12f, Mul(look.color, t));
    batch.Disc(face.Centre(), face.width * 0.5f, Mul(skin, t));
    // Over the face, so that it covers the forehead; this half ends at 0.14 + 0.31 = 0.45, where
    // the eyes begin.
    batch.UpperHalf(Part(s, 0.17f, 0.14f, 0.66f, 0.62f), s.width * 0.33f, Mul(hair, t));
    if (index == 0) {
        for (int i = 0; i < 4; ++i) {
            // The spikes are 0.2 wide but only 0.16 apart, so they overlap into one row from 0.16
            // to 0.84.
            batch.Symbol(U'\u25B2', Part(s, 0.16f + 0.16f * static_cast<float>(i), 0.05f, 0.2f, 0.2f), Mul(hair, t));
        }
    } else if (index == 1) {
        batch.Disc({s.x + s.width * 0.82f, s.y + s.height * 0.42f}, s.width * 0.12f, Mul(hair, t));
    } else {
        // This band covers 0.44 to 0.56, the height of the eyes, so the eyes must be drawn after
        // it; for index 2 they are white to stand out.
        batch.Box(Part(s, 0.2f, 0.44f, 0.6f, 0.12f), s.width * 0.04f, Mul(look.GetColor("_Shoes", kRed), t));
    }
    for (float x : {0.4f, 0.6f}) {
        batch.Box(Part(s, x - 0.035f, 0.45f, 0.07f, 0.11f), s.width * 0.03f, Mul(index == 2 ? kWhite : kInk, t));
    }
    batch.LowerHalf(Part(s, 0.41f, 0.56f, 0.18f, 0.14f), s.width * 0.09f, Mul(Color{0.75f, 0.3f, 0.3f, 1.0f}, t),
                    s.width * 0.025f);
}

void Hair(const Color& hair, const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r);
    batch.UpperHalf(Part(s, 0.1f, 0.3f, 0.8f, 0.8f), s.width * 0.4f, Mul(hair, t));
    for (int i = 0; i < 4; ++i) {
        // The spikes reach down to 0.42, past the top of the round at 0.3, so they grow out of it.
        // A step of 0.2 against a width of 0.22 lets neighbours overlap.
        batch.Symbol(U'\u25B2', Part(s, 0.1f + 0.2f * static_cast<float>(i), 0.12f, 0.22f, 0.3f), Mul(hair, t));
    }
}

void AppIcon(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    const PixelRect s = Square(r).Inset(Square(r).width * 0.04f);
    batch.Box(s, s.width * 0.22f, Mul(Color{0.3f, 0.6f, 1.0f, 1.0f}, t), Mul(Color{0.12f, 0.3f, 0.62f, 1.0f}, t));
    const PixelRect road = Part(s, 0.14f, 0.56f, 0.72f, 0.36f);
    batch.Box(road, s.width * 0.08f, Mul(Color{0.32f, 0.34f, 0.4f, 1.0f}, t), Mul(Color{0.2f, 0.21f, 0.26f, 1.0f}, t));
    for (const float x : {0.375f, 0.625f}) {
        for (const float y : {0.62f, 0.74f, 0.84f}) {
            batch.Box(Part(s, x - 0.015f, y, 0.03f, 0.06f), s.width * 0.01f, Mul(WithAlpha(kWhite, 0.85f), t));
        }
    }
    // The ring comes last because it reaches down to 0.64 while the road begins at 0.56: it stands
    // in front of the road.
    Ring(Part(s, 0.22f, 0.08f, 0.56f, 0.56f), t, batch);
}

// A muted icon: the icon greyed, a red cross over its corner.
void Muted(const PixelRect& r, const Color& t, SpriteCanvas& batch,
           void (*icon)(const PixelRect&, const Color&, SpriteCanvas&)) {
    // The fading goes in through the tint, so an icon needs no muted form of its own; the cross
    // below takes the tint unfaded.
    icon(r, WithAlpha(t, 0.45f), batch);
    batch.Symbol(U'\u2716', Part(Square(r), 0.5f, 0.5f, 0.5f, 0.5f), Mul(kRed, t));
}

void Music(const PixelRect& r, const Color& t, SpriteCanvas& batch) {
    batch.Symbol(U'\u266B', Square(r).Scaled(0.8f), Mul(kWhite, t));
}

// The flag as large as fits at 3:2, with a thin dark edge; `paint` fills it.
template <class Paint>
void Flag(const PixelRect& r, const Color& t, SpriteCanvas& batch, Paint paint) {
    // The side that runs out first decides the size: 90 by 90 gives a flag of 90 by 60, and 120 by
    // 60 also gives 90 by 60, centred with 15 free on either side.
    const float width = std::min(r.width, r.height * 1.5f);
    const PixelRect f{r.Centre().x - width * 0.5f, r.Centre().y - width / 3.0f, width, width / 1.5f};
    // Fills a strip across the whole flag; `top` and `height` are fractions of the flag's height,
    // and the tint is applied here, so callers pass plain colours.
    const auto band = [&](float top, float height, const Color& c) {
        batch.Box(Part(f, 0.0f, top, 1.0f, height), 0.0f, Mul(c, t));
    };
    paint(f, band);
    // Drawn after `paint` so that the fill cannot cover it. The edge is never thinner than 1: a
    // flag 40 high would give 0.8 and gets 1, one 100 high gets 2.
    batch.Box(f, 0.0f, WithAlpha(kInk, 0.5f * t.a), WithAlpha(kInk, 0.5f * t.a), std::max(1.0f, f.height * 0.02f));
}

constexpr Color kFlagWhite{0.97f, 0.97f, 0.97f, 1.0f};
constexpr Color kFlagRed{0.82f, 0.12f, 0.16f, 1.0f};
constexpr Color kFlagBlue{0.1f, 0.24f, 0.6f, 1.0f};

void RegisterFlags(SpriteRegistry& sprites) {
    using namespace Sprites;
    using Band = std::function<void(float, float, const Color&)>;
    // Turns a flag's `paint` into a registered painter. It is captured by value because the
    // painter runs after this function has returned. `band` is only good during the call, as it
    // refers to locals of Flag; shapes drawn straight on the canvas must apply the tint
    // themselves.
    const auto add = [&](std::string_view name, auto paint) {
        sprites.Register(std::string(name), [paint](const PixelRect& r, const Color& t, SpriteCanvas& c) {
            Flag(r, t, c, [&](const PixelRect& f, const Band& band) { paint(f, band, t, c); });
        });
    };
    add(kFlagEnglish, [](const PixelRect& f, const Band& band, const Color& t, SpriteCanvas& c) {
        // Even stripes are red, so the flag begins and ends with red: four red and three white.
        for (int i = 0; i < 7; ++i) band(static_cast<float>(i) / 7.0f, 1.0f / 7.0f, i % 2 == 0 ? kFlagRed : kFlagWhite);
        // The blue field is 4/7 high, so its lower edge falls on the border between the fourth and
        // fifth stripes.
        c.Box(Part(f, 0.0f, 0.0f, 0.42f, 4.0f / 7.0f), 0.0f, Mul(kFlagBlue, t));
    });
    add(kFlagSpanish, [](const PixelRect&, const Band& band, const Color&, SpriteCanvas&) {
        band(0.0f, 1.0f, kFlagRed);
        // Painted over the full red, leaving a quarter of it above and a quarter below.
        band(0.25f, 0.5f, Color{0.98f, 0.77f, 0.0f, 1.0f});
    });
    add(kFlagPortuguese, [](const PixelRect& f, const Band&, const Color& t, SpriteCanvas& c) {
        c.Box(Part(f, 0.0f, 0.0f, 0.4f, 1.0f), 0.0f, Mul(Color{0.0f, 0.4f, 0.0f, 1.0f}, t));
        c.Box(Part(f, 0.4f, 0.0f, 0.6f, 1.0f), 0.0f, Mul(kFlagRed, t));
        // Centred on the border between the two fields at 0.4, so it must come after both.
        c.Disc({f.x + f.width * 0.4f, f.Centre().y}, f.height * 0.22f, Mul(Color{0.98f, 0.85f, 0.0f, 1.0f}, t));
    });
    add(kFlagRussian, [](const PixelRect&, const Band& band, const Color&, SpriteCanvas&) {
        band(0.0f, 1.0f / 3.0f, kFlagWhite);
        band(1.0f / 3.0f, 1.0f / 3.0f, Color{0.0f, 0.22f, 0.65f, 1.0f});
        band(2.0f / 3.0f, 1.0f / 3.0f, kFlagRed);
    });
    add(kFlagJapanese, [](const PixelRect& f, const Band& band, const Color& t, SpriteCanvas& c) {
        band(0.0f, 1.0f, kFlagWhite);
        c.Disc(f.Centre(), f.height * 0.3f, Mul(Color{0.74f, 0.0f, 0.18f, 1.0f}, t));
    });
    add(kFlagKorean, [](const PixelRect& f, const Band& band, const Color& t, SpriteCanvas& c) {
        band(0.0f, 1.0f, kFlagWhite);
        const float radius = f.height * 0.25f;
        // Both halves are given this same square, so they meet exactly at the flag's centre.
        const PixelRect disc{f.Centre().x - radius, f.Centre().y - radius, radius * 2.0f, radius * 2.0f};
        c.UpperHalf(disc, radius, Mul(Color{0.8f, 0.05f, 0.2f, 1.0f}, t));
        c.LowerHalf(disc, radius, Mul(Color{0.0f, 0.2f, 0.55f, 1.0f}, t));
        // The corner marks mirror each other: 0.76 + 0.1 leaves 0.14 at the right as at the left,
        // and 0.7 + 0.14 leaves 0.16 below as above.
        for (const auto& [x, y] : {std::pair{0.14f, 0.16f}, {0.76f, 0.16f}, {0.14f, 0.7f}, {0.76f, 0.7f}}) {
            c.Box(Part(f, x, y, 0.1f, 0.14f), 0.0f, Mul(kInk, t));
        }
    });
}

}  // namespace

// Call this on a registry before the names in GameIcons.h are drawn from it; the names registered
// here are the ones images refer to.
void RegisterGameIcons(SpriteRegistry& sprites) {
    using namespace Sprites;
    using Canvas = SpriteCanvas;
    // Copies the name into a string of its own, so a caller may pass a temporary, as the portraits
    // below do.
    auto add = [&](std::string_view name, SpriteRegistry::Painter painter) {
        sprites.Register(std::string(name), std::move(painter));
    };
    add(kRing, Ring);
    add(kAppIcon, AppIcon);
    add(kGem, Gem);
    add(kHeart, Heart);
    add(kMagnet, Magnet);
    for (const std::string_view doubled : {kDoubleScore, kScoreBadgeX2}) {
        add(doubled, [](const PixelRect& r, const Color& t, Canvas& c) { Badge(r, t, kPurple, "x2", c); });
    }
    add(kScoreBadgeX4, [](const PixelRect& r, const Color& t, Canvas& c) {
        Badge(r, t, Color{0.95f, 0.35f, 0.2f, 1.0f}, "x4", c);
    });
    add(kScoreBadge, [](const PixelRect& r, const Color& t, Canvas& c) { Badge(r, t, kGoldDeep, "\u2605", c); });
    add(kRingX2, [](const PixelRect& r, const Color& t, Canvas& c) {
        Ring(r, t, c);
        // After the ring, to lie over its lower right corner. It reaches 0.5 + 0.55 = 1.05,
        // slightly beyond the square.
        Badge(Part(Square(r), 0.5f, 0.5f, 0.55f, 0.55f), t, kPurple, "x2", c);
    });
    add(kScooter, Scooter);
    add(kStar, [](const PixelRect& r, const Color& t, Canvas& c) {
        c.Symbol(U'\u2605', Square(r).Scaled(1.05f), Mul(kGoldDeep, t));
        c.Symbol(U'\u2605', Square(r).Scaled(0.85f), Mul(kGold, t));
    });
    add(kTrophy, Trophy);
    add(kLock, Lock);
    // Pictures that are one glyph in one colour.
    auto symbol = [&](std::string_view name, char32_t codePoint, float scale, Color color) {
        // Captures by value, since these parameters are gone by the time the painter runs.
        add(name, [=](const PixelRect& r, const Color& t, Canvas& c) {
            c.Symbol(codePoint, Square(r).Scaled(scale), Mul(color, t));
        });
    };
    symbol(kCheck, U'\u2714', 0.85f, kGreen);
    symbol(kClose, U'\u2716', 0.7f, kWhite);
    symbol(kQuit, U'\u2716', 0.7f, kWhite);
    symbol(kPlay, U'\u25B6', 0.7f, kWhite);
    symbol(kBack, U'\u25C0', 0.62f, kWhite);
    symbol(kSettings, U'\u2699', 0.9f, kWhite);
    symbol(kRestart, U'\u21BB', 0.8f, kWhite);
    add(kPause, Pause);
    add(kHome, Home);
    add(kMusic, Music);
    add(kSound, Sound);
    add(kMusicOff, [](const PixelRect& r, const Color& t, Canvas& c) { Muted(r, t, c, Music); });
    add(kSoundOff, [](const PixelRect& r, const Color& t, Canvas& c) { Muted(r, t, c, Sound); });
    RegisterFlags(sprites);
    add(kShop, ShopFront);
    add(kBag, Bag);
    add(kGift, [](const PixelRect& r, const Color& t, Canvas& c) { Gift(r, t, kRed, c); });
    add(kChest, [](const PixelRect& r, const Color& t, Canvas& c) { Gift(r, t, Color{0.72f, 0.42f, 0.18f, 1.0f}, c); });
    add(kVideo, Video);
    add(kLeaderboard, Leaderboard);
    add(kPerson, Person);
    add(kGlobe, Globe);
    add(kHairBlue, [](const PixelRect& r, const Color& t, Canvas& c) {
        // The material is asked for at each drawing rather than its colour being repeated here;
        // kHairYellow does the same with the dark look of the same figure.
        Hair(FigureMaterial(0, false).GetColor("_Hair", kInk), r, t, c);
    });
    add(kHairYellow, [](const PixelRect& r, const Color& t, Canvas& c) {
        Hair(FigureMaterial(0, true).GetColor("_Hair", kInk), r, t, c);
    });
    for (int index = 0; index < 3; ++index) {
        // The names are built here and must match kCharacter0 to kCharacter2 and their Dark forms;
        // another character needs its constants there and a higher limit here.
        const std::string name = "Character" + std::to_string(index);
        // `index` is captured by value, because the loop's variable no longer exists when the
        // portrait is drawn.
        add(name, [index](const PixelRect& r, const Color& t, Canvas& c) { Portrait(index, false, r, t, c); });
        add(name + "Dark", [index](const PixelRect& r, const Color& t, Canvas& c) { Portrait(index, true, r, t, c); });
    }
}
