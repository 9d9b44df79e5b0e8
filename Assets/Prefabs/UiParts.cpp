/*
 * Builds user interface objects in code, from the canvas root down to captioned buttons. The
 * larger builders are made of the smaller ones: AddButton takes a widget from AddWidget, puts an
 * image and a button on it, then hangs a stretched caption inside. Each child copies its parent's
 * layer at the moment it is created, so a parent's layer has to be set before its children are
 * added. The returned references let the caller store or adjust the parts.
 */
#include "Assets/Prefabs/UiParts.h"

#include "Platform/Services/LocalizedText.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

GameObject& MakeCanvas(World& world, std::string name, int sortingOrder) {
    GameObject& root = world.CreateGameObject(std::move(name));
    root.layer = 5;  // the UI layer
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    MakeGameCanvas(canvas);
    return root;
}

void PlaceUpright(GameObject& widget, const UiPlace& place) {
    // The widget must already have a RectTransform, as those from AddWidget and AddFullScreen do.
    RectTransform& rect = *widget.GetComponent<RectTransform>();
    // The position still places the pivot the widget was built with. One built at the top right
    // and given a centre anchor with offset zero has its top right corner, not its middle, on the
    // parent's centre.
    rect.portrait = RectTransform::Layout{place.anchor, place.anchor, rect.pivot, place.position, place.size};
}

void MakeGameCanvas(Canvas& canvas) {
    canvas.scaleMode = CanvasScaleMode::Expand;
    canvas.layoutInSafeArea = true;
}

GameObject& AddFullScreen(GameObject& parent, std::string name) {
    GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform);
    child.layer = parent.layer;
    child.AddComponent<RectTransform>().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    return child;
}

GameObject& AddWidget(GameObject& parent, std::string name, const UiPlace& place) {
    GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform);
    child.layer = parent.layer;
    RectTransform& rect = child.AddComponent<RectTransform>();
    rect.anchorMin = place.anchor;
    rect.anchorMax = place.anchor;
    // With pivot and anchor on the same point, the position is the inset from that corner or edge.
    // At the top right, {-40, -40} with size 130 by 130 makes the widget span 40 to 170 units in
    // from both edges.
    rect.pivot = place.anchor;
    rect.anchoredPosition = place.position;
    rect.sizeDelta = place.size;
    return child;
}

Image& AddImage(GameObject& object, std::string_view sprite, Color color) {
    Image& image = object.AddComponent<Image>();
    image.sprite = std::string(sprite);
    image.color = color;
    return image;
}

Text& AddText(GameObject& object, std::string text, int fontSize, TextAnchor alignment, Color color) {
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    label.raycastTarget = false;  // labels never take the pointer from their buttons
    return label;
}

Text& AddCaption(GameObject& object, std::string term, int fontSize, TextAnchor alignment, Color color) {
    // Starts empty; the term goes to LocalizedText alone.
    Text& label = AddText(object, {}, fontSize, alignment, color);
    object.AddComponent<LocalizedText>().term = std::move(term);  // fills the text when enabled
    return label;
}

GameObject& AddLabel(GameObject& parent, std::string name, const UiPlace& place, std::string text, int fontSize,
                     Color color, TextAnchor alignment) {
    GameObject& object = AddWidget(parent, std::move(name), place);
    AddText(object, std::move(text), fontSize, alignment, color);
    return object;
}

GameObject& AddCaptionLabel(GameObject& parent, std::string name, const UiPlace& place, std::string term, int fontSize,
                            Color color, TextAnchor alignment) {
    GameObject& object = AddWidget(parent, std::move(name), place);
    AddCaption(object, std::move(term), fontSize, alignment, color);
    return object;
}

Button& AddButton(GameObject& parent, std::string name, const UiPlace& place, std::string_view sprite,
                  std::string captionTerm, Color color) {
    GameObject& object = AddWidget(parent, std::move(name), place);
    AddImage(object, sprite, color);
    Button& button = object.AddComponent<Button>();
    // Without a term the button gets no "Label" child at all, which suits a picture button such as
    // the pause button.
    if (!captionTerm.empty()) {
        // On a 520 by 140 button the margins set below leave 472 by 124 units for the caption.
        GameObject& label = AddFullScreen(object, "Label");
        // A margin inside the button, so that a long translation never runs into its edges.
        label.GetComponent<RectTransform>()->Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {24.0f, 8.0f}, {-24.0f, -8.0f});
        AddCaption(label, std::move(captionTerm), 44, TextAnchor::MiddleCenter, {0.12f, 0.12f, 0.16f, 1.0f});
    }
    return button;
}
