#pragma once
#include <string>

#include "Platform/UI/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label in its RectTransform.
class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
};
