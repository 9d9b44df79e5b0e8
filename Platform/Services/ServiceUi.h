#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

class Button;
class GameObject;
class World;

// Builders of the services' own screens: advertisements, the consent form and the rating popup.
// Each is a canvas of its own above the game's, survives scene loads while it is up, and is
// destroyed as a whole when it closes. Sprite names are the renderer's pictures.
namespace ServiceUi {

inline constexpr int kUiLayer = 5;
inline constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 0.86f};
inline constexpr Color kPanel{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
inline constexpr Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kAccept{0.30f, 0.75f, 0.40f, 1.0f};
inline constexpr Color kNeutral{0.78f, 0.80f, 0.86f, 1.0f};

// A canvas that takes the whole screen. With a backdrop, a dimmed full-screen image catches every
// press, so nothing beneath it can be touched while it is up.
GameObject& Overlay(World& world, std::string name, int sortingOrder, bool backdrop, Color backdropColor = kBackdrop);
// A child laid out at `position` (canvas units from the parent's centre) with `size`.
GameObject& Widget(GameObject& parent, std::string name, Vector2 position, Vector2 size);
// Pins the object to a point of its parent's rectangle ({1, 1}: the top right corner), measuring its
// position from there, so it stays on screen in either orientation.
void Pin(GameObject& object, Vector2 anchor);
GameObject& Panel(GameObject& parent, std::string name, Vector2 position, Vector2 size, Color color = kPanel,
                  std::string_view sprite = "Panel");
Text& Label(GameObject& parent, std::string name, std::string text, Vector2 position, Vector2 size, int fontSize,
            Color color = kInk, TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with a caption (empty: none) on a picture.
Button& ButtonWithCaption(GameObject& parent, std::string name, std::string caption, Vector2 position, Vector2 size,
                          Color color, std::string_view sprite = "Button");

// Whether a screen built here is up: it exists and is not on its way out.
bool IsUp(const Ref<GameObject>& screen);
// Takes the screen down: it stops taking the pointer at once and goes at the end of the frame.
// The reference is cleared; a screen that is not there is left alone.
void Close(Ref<GameObject>& screen);

}  // namespace ServiceUi
