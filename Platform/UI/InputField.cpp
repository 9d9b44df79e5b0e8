/*
 * Edits a field's text at its end: typed characters are filtered, cut to the limit and appended,
 * and Backspace takes one off. Both report through Changed, while the focus itself is kept by
 * EventSystem.
 */
#include "Platform/UI/InputField.h"

#include "Platform/Core/Utf8.h"
#include "Platform/Core/World.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"

bool InputField::isFocused() const {
    const EventSystem* events = world().FindServer<EventSystem>();
    return events && events->Focused() == this;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) world().Server<EventSystem>().Focus(this);
}

void InputField::Type(std::string_view characters) {
    const std::string clean = CleanTypedText(characters, refusedCharacters);
    std::string_view accepted = clean;
    if (characterLimit > 0) {
        const size_t have = CodePointCount(text);
        // Text set by code may exceed the limit, and the unsigned subtraction would then wrap
        // round. With a limit of 10 and 8 present, 2 more fit.
        const size_t room =
            have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
        accepted = FirstCodePoints(clean, room);
    }
    if (!accepted.empty()) {
        text.append(accepted);
        Changed();
    }
    // Compares bytes, so it fires once per call whether the filter or the limit dropped something,
    // and after onValueChanged.
    if (accepted.size() < characters.size()) onTypingRefused.Invoke(log());
}

void InputField::Backspace() {
    if (text.empty()) return;
    RemoveLastCodePoint(text);
    Changed();
}

void InputField::Changed() {
    // The label is updated first, so listeners find it already showing the new text.
    if (Text* label = textComponent.Get()) label->text = text;
    onValueChanged.Invoke(log(), text);
}

void InputField::OnPointerDown(Vector2 screenPosition, EventSystem& events) { events.Focus(this); }

void InputField::OnDisable() {
    // If the field had the focus, this also runs its onEndEdit.
    if (EventSystem* events = world().FindServer<EventSystem>()) events->Unfocus(*this);
}

void InputField::LateUpdate() {
    // Code may set the text directly; the label follows.
    if (Text* label = textComponent.Get(); label && label->text != text) label->text = text;
}
