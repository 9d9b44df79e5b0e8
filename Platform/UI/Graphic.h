#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

class RectTransform;

// Something the UI draws in its object's RectTransform. A raycast target also catches the pointer:
// it takes presses for the first button, slider or input field on its object or above it, and
// keeps them from reaching whatever lies beneath.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};
