#pragma once
#include "Platform/Core/Core.h"
#include "Platform/UI/Rect.h"

class RectTransform;

// Fits a UI panel to the device's safe area (notches, rounded corners) whenever it is shown.
class SafeArea : public Component {
public:
    Ref<RectTransform> rectTransform;
    Rect safeArea;
    Vector2 minAnchor{0.0f, 0.0f};
    Vector2 maxAnchor{1.0f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void SetSafeArea();

    const OperationTable* GetOperations() const override;
};
