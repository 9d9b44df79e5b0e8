#pragma once
#include <string>
#include <vector>

#include "Platform/UI/Rect.h"

class GameObject;
class Text;
class TextMeasure;
class World;

// One widget as the player sees it: where it stands on screen (pixels, origin top left, y down,
// the way a screenshot reads) and, for a label, whether its text fits its box at the size drawn.
struct WidgetBox {
    const GameObject* object = nullptr;
    std::string path;
    Rect rect;
    const Text* text = nullptr;
    bool fits = true;
    int pixelSize = 0;  // a label's size as drawn
    int lines = 0;  // and how many lines it takes
    bool takesPresses = false;  // an interactable button, slider or input field
    bool opaque = false;  // a picture nothing beneath shows through
};

// Every visible widget of the enabled canvases, in drawing order (bottom first). Without fonts, every text fits.
std::vector<WidgetBox> DescribeScreenLayout(World& world, TextMeasure* measure);
