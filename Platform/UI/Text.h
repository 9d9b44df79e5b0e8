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

// A text label in its RectTransform. Too long for its box, it shrinks down to minimumScale of its
// size, then breaks into lines if the box holds them, then is cut short with an ellipsis.
class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 36;  // canvas units, before the player's text size
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float minimumScale = 0.6f;
    bool wrap = true;
    // Labels that read as one row (a bar of buttons) share a name here: they are drawn at the size
    // the longest of them needs, so the row never shows mixed sizes.
    std::string sizeGroup;
    // A rounded plate drawn behind the lines themselves (not the whole box), so the text reads over
    // any background; clear: none.
    Color plate{0.0f, 0.0f, 0.0f, 0.0f};
};
