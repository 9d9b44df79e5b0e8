#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

class EventSystem;

// A widget that reacts to the pointer: button, slider, input field. The EventSystem hit-tests the
// graphics and hands presses to the first selectable on the hit object or above it.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // Called by the event system, only while the widget is interactable.
    virtual void OnPointerDown(Vector2 screenPosition, EventSystem& events) {}
    virtual void OnPointerDrag(Vector2 screenPosition) {}
    // The pointer went up after a press on this widget (anywhere).
    virtual void OnPointerUp() {}
    // Press and release both on this widget.
    virtual void OnPointerClick() {}
};
