#pragma once
#include <memory>
#include <unordered_map>

#include "Platform/Core/World.h"
#include "Platform/Text/FontFaces.h"
#include "Platform/Text/TextFit.h"

class Text;

// The game's fonts for laying out labels, loaded the first time a layout asks for them.
class UiFonts : public WorldServer {
public:
    // Nothing when no text font is installed.
    TextMeasure* Measure();

private:
    FontFaces faces;
    bool tried = false;
};

// A label's size in pixels: its style's size on its canvas, times the player's text size.
float TextPixelSize(const Text& text);

// Fits one label in its box, at most at `pixelSize`.
FittedText FitLabel(const Text& text, Vector2 box, float pixelSize, TextMeasure& measure);

// Every label on screen fitted in its box; labels of one size group share the smallest size that
// any of them needs.
std::unordered_map<const Text*, FittedText> FitScreenTexts(World& world, TextMeasure& measure);
