#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/Ref.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UiEvent.h"

class Text;

// A one-line text field. A press on it takes the focus; the focused field receives typed text
// and backspace; Return, or a press elsewhere, ends the edit, and Return also submits it.
class InputField : public Selectable {
public:
    std::string text;  // UTF-8
    int characterLimit = 0;  // characters; 0: no limit. Applies to typing.
    std::string refusedCharacters;  // UTF-8; never typed
    Ref<Text> textComponent;  // shows the text, when set
    UiEvent onValueChanged;  // after each change, with the new text
    UiEvent onEndEdit;  // when the focus leaves, with the text
    UiEvent onSubmit;  // Return ended the edit, after onEndEdit, with the text
    UiEvent onTypingRefused;  // typed characters were left out: refused, control or over the limit

    bool isFocused() const;
    void ActivateInputField();

    // Adds typed characters up to the limit; refused and control characters and broken UTF-8 are
    // dropped, and onTypingRefused tells of any character left out.
    void Type(std::string_view characters);
    // Removes the last character.
    void Backspace();

    void OnPointerDown(Vector2 screenPosition, EventSystem& events) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Changed();
};
