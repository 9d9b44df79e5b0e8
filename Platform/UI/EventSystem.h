#pragma once
#include <string_view>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/World.h"

class Graphic;
class InputField;
class Selectable;

// Pointer and text input for the UI. At the Input phase it takes this frame's pointer presses and
// releases and typed text from the Input server; the same calls are open to the platform and tests.
// A press goes to the topmost raycast-target graphic under the pointer (canvas sorting order, then
// later siblings and children over earlier ones) and from there to the first button, slider or
// input field on that object or above it. A click is a press and a release on the same
// interactable button.
class EventSystem : public WorldServer {
public:
    explicit EventSystem(World& world);

    void PointerDown(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);

    // Clicks the first active, interactable button whose object has this name (or path of names
    // separated by "/", see GameObject::MatchesPath); false when none.
    bool ClickButtonNamed(std::string_view objectPath);
    // Types into the focused field; with none focused, the one active interactable field (if exactly
    // one exists) takes the focus first. False when no field takes the text.
    bool TypeText(std::string_view characters);
    bool Backspace();
    // Return: ends the edit of the focused field and submits it.
    bool Submit();

    // nullptr: no field has focus. The field losing focus runs its onEndEdit.
    void Focus(InputField* field);
    // Drops the focus if this field has it (a field going inactive).
    void Unfocus(const InputField& field);
    InputField* Focused() const;

    // What a press at this spot would hit: the topmost raycast-target graphic, and its widget.
    Graphic* RaycastTopmost(Vector2 screenPosition) const;
    Selectable* SelectableAt(Vector2 screenPosition) const;

    void OnFramePhase(FramePhase phase) override;

private:
    bool TypeIntoFocused(std::string_view characters);
    static Selectable* SelectableOf(const Graphic& graphic);

    World& world;
    Ref<Selectable> pressed;
    Ref<InputField> focused;
};
