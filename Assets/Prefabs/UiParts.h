#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Core.h"
#include "Platform/UI/Text.h"

class Button;
class Image;

// Small builders for the game's screens. Layouts are in canvas units of a 1920 x 1080 canvas.

// Where a widget sits: its anchor point (fractions of the parent) and its offset and size there.
struct UiPlace {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};
};

// A canvas root filling the screen; higher sorting orders draw over lower ones.
GameObject& MakeCanvas(World& world, std::string name, int sortingOrder);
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
// A button on a picture, its caption (if any) named by a term; the caller binds what it does.
Button& AddButton(GameObject& parent, std::string name, const UiPlace& place, std::string_view sprite,
                  std::string captionTerm = {}, Color color = {1.0f, 1.0f, 1.0f, 1.0f});
