/*
 * Builds popup screens out of nested game objects. Overlay makes the root canvas; Panel, Label and
 * ButtonWithCaption add their parts below it, all through Widget, which sets parent, layer and
 * rectangle. IsUp and Close then work on a Ref to the root, so a screen is handled as one piece.
 */
#include "Platform/Services/ServiceUi.h"

#include "Platform/Core/World.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace ServiceUi {

GameObject& Overlay(World& world, std::string name, int sortingOrder, bool backdrop, Color backdropColor) {
    GameObject& root = world.CreateGameObject(std::move(name));
    root.layer = kUiLayer;
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Laid out for a phone held upright; on a landscape screen the reference lies on its side, and
    // either way it fits the safe area whole.
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.scaleMode = CanvasScaleMode::Expand;
    canvas.layoutInSafeArea = true;
    world.DontDestroyOnLoad(root);
    if (backdrop) {
        GameObject& dim = world.CreateGameObject("Backdrop", &root.transform);
        dim.layer = kUiLayer;
        dim.AddComponent<RectTransform>().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
        dim.AddComponent<Image>().color = backdropColor;
    }
    return root;
}

GameObject& Widget(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
    GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform);
    // Copied from the parent, so widgets nested below an overlay root end up on kUiLayer too.
    child.layer = parent.layer;
    RectTransform& rect = child.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return child;
}

// Anchors and pivot move together while anchoredPosition keeps its value: pinned to {1, 1} with
// position {-20, -20}, the object's top right corner sits 20 units in from the parent's top and
// right edges. An object without a RectTransform is left alone.
void Pin(GameObject& object, Vector2 anchor) {
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
}

GameObject& Panel(GameObject& parent, std::string name, Vector2 position, Vector2 size, Color color,
                  std::string_view sprite) {
    GameObject& panel = Widget(parent, std::move(name), position, size);
    Image& image = panel.AddComponent<Image>();
    image.sprite = std::string(sprite);
    image.color = color;
    return panel;
}

Text& Label(GameObject& parent, std::string name, std::string text, Vector2 position, Vector2 size, int fontSize,
            Color color, TextAnchor alignment) {
    Text& label = Widget(parent, std::move(name), position, size).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;  // labels never take the pointer from the buttons around them
    return label;
}

Button& ButtonWithCaption(GameObject& parent, std::string name, std::string caption, Vector2 position, Vector2 size,
                          Color color, std::string_view sprite) {
    GameObject& object = Panel(parent, std::move(name), position, size, color, sprite);
    Button& button = object.AddComponent<Button>();
    if (!caption.empty()) {
        Text& label = Label(object, "Label", std::move(caption), {0.0f, 0.0f}, size, 40);
        // Takes the place of the fixed size, so the caption's box follows the button if that is
        // resized later.
        label.GetComponent<RectTransform>()->Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    }
    return button;
}

bool IsUp(const Ref<GameObject>& screen) {
    const GameObject* shown = screen.Get();
    // An object marked for destruction still exists until the end of the frame, so a non-null
    // pointer alone is not enough.
    return shown && !shown->IsDestroyPending();
}

void Close(Ref<GameObject>& screen) {
    if (GameObject* shown = screen.Get()) {
        // Destroy only takes effect at the end of the frame; switching the object off first keeps
        // its buttons from being pressed until then.
        shown->SetActive(false);
        shown->world().Destroy(*shown);
    }
    // Outside the check, so a reference whose screen is already gone is cleared too.
    screen.Reset();
}

}  // namespace ServiceUi
