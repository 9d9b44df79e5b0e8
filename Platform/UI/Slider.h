#pragma once
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UiEvent.h"

// A value between minValue and maxValue, set by pressing or dragging along its rectangle (left is
// minValue). Every change of the value runs onValueChanged with the new value as a float.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent onValueChanged;

    // Always within the current range.
    float value() const;
    // Clamps (and rounds, for whole numbers); runs onValueChanged when the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void OnPointerDown(Vector2 screenPosition, EventSystem& events) override { SetFromPointer(screenPosition); }
    void OnPointerDrag(Vector2 screenPosition) override { SetFromPointer(screenPosition); }

private:
    float Fit(float v) const;
    void SetFromPointer(Vector2 screenPosition);
    float stored = 0.0f;
};
