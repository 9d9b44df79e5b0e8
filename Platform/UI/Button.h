#pragma once
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UiEvent.h"

// A clickable widget: a press and release on it while it is interactable runs onClick.
class Button : public Selectable {
public:
    UiEvent onClick;

    // Held down by the pointer: the renderer shows the pressed look.
    bool IsPressed() const { return pressed; }
    // Clicks it as the pointer would; false (and nothing runs) when it is not interactable.
    bool Click();

    void OnPointerDown(Vector2 screenPosition, EventSystem& events) override { pressed = true; }
    void OnPointerUp() override { pressed = false; }
    void OnPointerClick() override { Click(); }
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};
