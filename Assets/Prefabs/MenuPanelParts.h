#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Assets/Prefabs/UiParts.h"
#include "Platform/Core/Core.h"

class AnimatorController;
class Animator;
class Button;
class MainMenuManager;
class Text;

// The pieces every menu panel is made of, in the menu's colours.
namespace MenuColors {
using UiLook::kBackdrop, UiLook::kCard, UiLook::kGold, UiLook::kGreen, UiLook::kGrey, UiLook::kPanel, UiLook::kSky,
    UiLook::kWhite;
inline constexpr Color kDark = UiLook::kInk;
}  // namespace MenuColors

// Open: pops in. "Close": shrinks and fades out within 0.2 s, before the panel is deactivated.
std::shared_ptr<const AnimatorController> MenuPanelAnimatorController();

// A panel of the menu: a full-screen root (inactive) that keeps the pointer from the menu below,
// its open/close animation, a framed body with a title, and a close button at the top right.
struct MenuPanelFrame {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
    Button* closeButton = nullptr;
};
MenuPanelFrame AddMenuPanel(GameObject& canvas, std::string name, std::string titleTerm, std::string closeButtonName,
                            Vector2 margin = {70.0f, 50.0f});

// A widget centred on a point given as fractions of its parent, moved by `offset`.
GameObject& AddCentred(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size);
// A label the code writes, centred like AddCentred.
Text& AddLabelAt(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, std::string text,
                 int fontSize, Color color = MenuColors::kWhite, TextAnchor alignment = TextAnchor::MiddleCenter);
// A caption in the player's language, centred like AddCentred.
Text& AddCaptionAt(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, std::string term,
                   int fontSize, Color color = MenuColors::kWhite);
// An icon centred like AddCentred; it does not take the pointer.
GameObject& AddIcon(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                    std::string_view sprite, Color color = MenuColors::kWhite);
// A button centred like AddCentred.
Button& AddCentredButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                         std::string_view sprite, std::string captionTerm = {}, Color color = MenuColors::kWhite);

// The menu controller's click sound (when there is a controller), then the operation.
void BindClick(Button& button, MainMenuManager* menuController, Component& target, std::string operation,
               OperationArgument argument = {});

// A balance: its icon and the label the menu controller fills.
Text& AddBalance(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, std::string_view icon,
                 Color color, float width = 300.0f);

// A notice over the panel, closed by a tap on its OK button: an icon, a caption and, when given,
// an amount ("+250").
GameObject& AddNotice(GameObject& root, std::string name, std::string_view icon, std::string captionTerm,
                      std::string amount = {});
