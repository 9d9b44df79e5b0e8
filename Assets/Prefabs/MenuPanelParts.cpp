/*
 * Supplies the building blocks the menu panels share: centred widgets, labels, icons and buttons,
 * plus whole panel frames, balances and notices assembled from them. Placement goes through
 * AddCentred or AddCentredButton, which move the pivot to the middle so that an offset names a
 * widget's centre. Frames and notices share one animator controller and are returned inactive, so
 * whoever shows them has to activate the root. Clicks are attached as a target component and an
 * operation name.
 */
#include "Assets/Prefabs/MenuPanelParts.h"

#include "Assets/Looks/GameIcons.h"
#include "Assets/Scripts/CountUpText.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/NoticePanel.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Render/Sprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

using namespace MenuColors;

namespace {
// Anchors are fractions of the parent with y pointing up, so a widget hung from the top needs a
// negative y offset to lie inside.
const Vector2 kTopAnchor{0.5f, 1.0f};
const Vector2 kTopRightAnchor{1.0f, 1.0f};
const Vector2 kCentreAnchor{0.5f, 0.5f};
}  // namespace

std::shared_ptr<const AnimatorController> MenuPanelAnimatorController() {
    // Built on the first call and then shared by every panel. It is const because a change would
    // show in all of them.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto built = std::make_shared<AnimatorController>();
        built->AddTrigger("Close");
        // Key times run from 0 to 1 over the state's 0.2 s. Closed starts from the scale and alpha
        // that Open ends with, so a fully opened panel closes without a jump.
        built->AddState("Open", 0.2f)
            .AddTrack(std::string(UiTracks::kScale), {{0.0f, 0.92f}, {1.0f, 1.0f}})
            .AddTrack(std::string(UiTracks::kAlpha), {{0.0f, 0.0f}, {1.0f, 1.0f}});
        built->AddState("Closed", 0.2f)
            .AddTrack(std::string(UiTracks::kScale), {{0.0f, 1.0f}, {1.0f, 0.92f}})
            .AddTrack(std::string(UiTracks::kAlpha), {{0.0f, 1.0f}, {1.0f, 0.0f}});
        // Leaving from any state lets a panel close while it is still popping in. "Close" is the
        // trigger and "Closed" the state, and the two are easy to mix up.
        built->AddAnyStateTransition("Closed").If("Close");
        return std::shared_ptr<const AnimatorController>(std::move(built));
    }();
    return controller;
}

// Sets the pivot after AddWidget has placed the rectangle, so the offset then refers to its
// middle. A 110 by 110 button at the top right with offset (-75, -70) therefore covers 20 to 130
// from the right edge and 15 to 125 from the top.
GameObject& AddCentred(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = AddWidget(parent, std::move(name), {anchor, offset, size});
    object.GetComponent<RectTransform>()->pivot = kCentreAnchor;
    return object;
}

Text& AddLabelAt(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, std::string text,
                 int fontSize, Color color, TextAnchor alignment) {
    return AddText(AddCentred(parent, std::move(name), anchor, offset, size), std::move(text), fontSize, alignment,
                   color);
}

Text& AddCaptionAt(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, std::string term,
                   int fontSize, Color color) {
    return AddCaption(AddCentred(parent, std::move(name), anchor, offset, size), std::move(term), fontSize,
                      TextAnchor::MiddleCenter, color);
}

GameObject& AddIcon(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                    std::string_view sprite, Color color) {
    GameObject& icon = AddCentred(parent, std::move(name), anchor, offset, size);
    // An icon often lies on top of a button, where taking the pointer would keep the press from
    // the button below.
    AddImage(icon, sprite, color).raycastTarget = false;
    return icon;
}

Button& AddCentredButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                         std::string_view sprite, std::string captionTerm, Color color) {
    Button& button = AddButton(parent, std::move(name), {anchor, offset, size}, sprite, std::move(captionTerm), color);
    button.gameObject().GetComponent<RectTransform>()->pivot = kCentreAnchor;
    return button;
}

void BindClick(Button& button, MainMenuManager* menuController, Component& target, std::string operation,
               OperationArgument argument) {
    // Added before the operation so that the sound is first in the listener list; a null
    // controller just leaves the sound out.
    if (menuController) button.onClick.AddListener(*menuController, "ClickSFX");
    button.onClick.AddListener(target, std::move(operation), std::move(argument));
}

MenuPanelFrame AddMenuPanel(GameObject& canvas, std::string name, std::string titleTerm, std::string closeButtonName,
                            Vector2 margin) {
    MenuPanelFrame frame;
    GameObject& root = AddFullScreen(canvas, std::move(name));
    AddImage(root, "", kBackdrop);
    frame.root = &root;
    frame.animator = &root.AddComponent<Animator>(MenuPanelAnimatorController());
    GameObject& body = AddFullScreen(root, "Panel");
    // The margin is added at the lower left corner and subtracted at the upper right, so the
    // default leaves 70 free on the left and right and 50 above and below.
    body.GetComponent<RectTransform>()->Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, margin, -margin);
    AddImage(body, Sprites::kPanel, kPanel);
    frame.body = &body;
    AddCaptionAt(body, "Title", kTopAnchor, {0.0f, -70.0f}, {1000.0f, 110.0f}, std::move(titleTerm), 80, kGold);
    frame.closeButton = &AddCentredButton(body, std::move(closeButtonName), kTopRightAnchor, {-75.0f, -70.0f},
                                          {110.0f, 110.0f}, Sprites::kClose);
    // Callers fill the body and add components while the root is inactive. All four pointers in
    // the frame are set by now, and none of them owns its object.
    root.SetActive(false);
    return frame;
}

Text& AddBalance(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, std::string_view icon,
                 Color color, float width) {
    GameObject& balance = AddCentred(parent, std::move(name), anchor, offset, {width, 90.0f});
    AddImage(balance, Sprites::kPill, {0.0f, 0.0f, 0.0f, 0.3f}).raycastTarget = false;
    AddIcon(balance, "Icon", {0.0f, 0.5f}, {45.0f, 0.0f}, {70.0f, 70.0f}, icon);
    // AddLabelAt wants the centre, so half the label's width is added to its left edge at 90. For
    // a width of 300 the centre is 190 and the text runs from 90 to 290, clear of the icon that
    // ends at 80. The width has to stay above 100.
    Text& label = AddLabelAt(balance, "Text", {0.0f, 0.5f}, {90.0f + (width - 100.0f) * 0.5f, 0.0f},
                             {width - 100.0f, 80.0f}, "0", 52, color, TextAnchor::MiddleLeft);
    label.gameObject().AddComponent<CountUpText>();
    return label;
}

GameObject& AddNotice(GameObject& root, std::string name, std::string_view icon, std::string captionTerm,
                      std::string amount) {
    GameObject& notice = AddFullScreen(root, std::move(name));
    AddImage(notice, "", kBackdrop);
    NoticePanel& panel = notice.AddComponent<NoticePanel>();
    notice.AddComponent<Animator>(MenuPanelAnimatorController());
    GameObject& card = AddCentred(notice, "Card", kCentreAnchor, {0.0f, 0.0f}, {760.0f, 600.0f});
    AddImage(card, Sprites::kPanel, kCard);
    AddCaptionAt(card, "Caption", kTopAnchor, {0.0f, -80.0f}, {680.0f, 110.0f}, std::move(captionTerm), 64, kGold);
    // With an amount the icon moves left to cover -210 to -10, and the amount's box starts at -10.
    // The amount is tested here before it is moved into its label below.
    AddIcon(card, "Icon", kCentreAnchor, {amount.empty() ? 0.0f : -110.0f, 20.0f}, {200.0f, 200.0f}, icon);
    if (!amount.empty()) {
        AddLabelAt(card, "Amount", kCentreAnchor, {120.0f, 20.0f}, {260.0f, 150.0f}, std::move(amount), 96, kWhite,
                   TextAnchor::MiddleLeft);
    }
    Button& ok = AddCentredButton(card, "OKButton", {0.5f, 0.0f}, {0.0f, 100.0f}, {360.0f, 120.0f}, Sprites::kButton,
                                  "UI.Common.OK", kGreen);
    // The notice closes itself through its own NoticePanel, so no menu controller is needed, and
    // no click sound is bound here.
    ok.onClick.AddListener(panel, "Hide");
    notice.SetActive(false);
    return notice;
}
