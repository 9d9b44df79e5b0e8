#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Core.h"
#include "Platform/UI/Text.h"

class Button;
class Canvas;
class Image;

// Small builders for the game's screens. Layouts are in canvas units of a 1920 x 1080 canvas
// (1080 x 1920 on a screen held upright), which grows along the screen's longer side.

// The game's screen colours and the anchors its layouts use.
namespace UiLook {
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBackdrop{0.03f, 0.04f, 0.09f, 0.72f};
inline constexpr Color kPanel{0.16f, 0.22f, 0.42f, 0.96f};
inline constexpr Color kPanelMiddle{0.19f, 0.24f, 0.45f, 1.0f};  // the panel's shade halfway down, opaque
inline constexpr Color kCard{0.24f, 0.32f, 0.58f, 1.0f};  // a panel's inner cards and notices
inline constexpr Color kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr Color kGreen{0.35f, 0.85f, 0.45f, 1.0f};
inline constexpr Color kSky{0.45f, 0.75f, 1.0f, 1.0f};
inline constexpr Color kGrey{0.78f, 0.8f, 0.86f, 1.0f};
inline constexpr Color kRed{0.95f, 0.4f, 0.38f, 1.0f};
inline constexpr Color kInk{0.12f, 0.12f, 0.16f, 1.0f};

inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 1.0f};
inline constexpr Vector2 kBottom{0.5f, 0.0f};
inline constexpr Vector2 kLeft{0.0f, 0.5f};
inline constexpr Vector2 kRight{1.0f, 0.5f};
inline constexpr Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vector2 kBottomRight{1.0f, 0.0f};
}  // namespace UiLook

// Where a widget sits: its anchor point (fractions of the parent) and its offset and size there.
struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};
};

// Where the widget stands instead on a screen held upright (1080 x 1920 canvas units and more),
// anchored and sized as `place` says; its pivot stays.
void PlaceUpright(GameObject& widget, const UiPlace& place);

// A canvas root filling the screen; higher sorting orders draw over lower ones.
GameObject& MakeCanvas(World& world, std::string name, int sortingOrder);
// How every canvas of the game scales: laid out for 1920 x 1080 (1080 x 1920 upright), the whole
// layout always fits inside the safe area.
void MakeGameCanvas(Canvas& canvas);
// A child filling its parent.
GameObject& AddFullScreen(GameObject& parent, std::string name);
GameObject& AddWidget(GameObject& parent, std::string name, const UiPlace& place);

Image& AddImage(GameObject& object, std::string_view sprite, Color color = {1.0f, 1.0f, 1.0f, 1.0f});
// A label whose text the game's code writes (numbers, names).
Text& AddText(GameObject& object, std::string text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
              Color color = {1.0f, 1.0f, 1.0f, 1.0f});
// A fixed caption in the player's language: the text of a term of the term table, which follows
// the player's choice of language.
Text& AddCaption(GameObject& object, std::string term, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                 Color color = {1.0f, 1.0f, 1.0f, 1.0f});
// A widget holding a label: one the game's code writes, or a fixed caption named by a term.
GameObject& AddLabel(GameObject& parent, std::string name, const UiPlace& place, std::string text, int fontSize,
                     Color color = {1.0f, 1.0f, 1.0f, 1.0f}, TextAnchor alignment = TextAnchor::MiddleCenter);
GameObject& AddCaptionLabel(GameObject& parent, std::string name, const UiPlace& place, std::string term, int fontSize,
                            Color color = {1.0f, 1.0f, 1.0f, 1.0f}, TextAnchor alignment = TextAnchor::MiddleCenter);
// A button on a picture, its caption (if any) named by a term; the caller binds what it does.
Button& AddButton(GameObject& parent, std::string name, const UiPlace& place, std::string_view sprite,
                  std::string captionTerm = {}, Color color = {1.0f, 1.0f, 1.0f, 1.0f});
