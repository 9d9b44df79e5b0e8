/*
 * Fits the value to the range both when storing and when reading, since the limits are public and
 * may change in between.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"

float Slider::Fit(float v) const {
    // The limits may be swapped, but std::clamp needs them in order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // std::clamp would pass NaN through, and NaN never equals itself, so SetValue would keep
    // reporting changes.
    if (std::isnan(v)) v = low;
    const float clamped = std::clamp(v, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

float Slider::value() const { return Fit(stored); }

void Slider::SetValue(float newValue) {
    const float before = value();
    stored = Fit(newValue);
    // Stored before the call, so a listener reading value() gets the new one.
    if (stored != before) onValueChanged.Invoke(log(), stored);
}

void Slider::SetValueWithoutNotify(float newValue) { stored = Fit(newValue); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect rect = area->ScreenRect();
    if (rect.width <= 0.0f) return;
    // With x 100, width 200 and range 0 to 10, a pointer at 150 gives 0.25 and so 2.5.
    const float t = std::clamp((screenPosition.x - rect.x) / rect.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}
