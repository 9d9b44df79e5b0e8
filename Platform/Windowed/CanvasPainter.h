#pragma once
#include <vector>

#include "Platform/UI/Rect.h"
#include "Platform/Windowed/CanvasBatch.h"
#include "Platform/Windowed/SpritePainter.h"

class GameObject;
class Graphic;
class Log;
class World;

// Where a graphic was drawn this frame, in the UI's own screen rectangle terms (pixels, origin at
// the bottom left), so hit-testing can be checked against what the player sees.
struct DrawnGraphic {
    const Graphic* graphic = nullptr;
    Rect screenRect;
};

// Draws every canvas of the world: images as the shapes of Sprites.h or the registered pictures, texts, sliders, the caret of
// the focused field, buttons pressed and disabled, animated fades and panel scales.
class CanvasPainter {
public:
    void Paint(World& world, CanvasBatch& batch, Log* log, std::vector<DrawnGraphic>* drawn = nullptr);

private:
    struct Animated {
        PixelRect rect;
        float alpha = 1.0f;
    };
    Animated Animate(const Graphic& graphic, PixelRect rect, float screenHeight) const;
    void PaintSlider(const GameObject& object, const PixelRect& rect, const Color& color, CanvasBatch& batch) const;

    SpritePainter sprites;
};
