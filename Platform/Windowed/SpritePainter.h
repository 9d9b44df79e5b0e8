#pragma once
#include <set>
#include <string>
#include <string_view>

#include "Platform/Core/Math.h"
#include "Platform/Windowed/CanvasBatch.h"

class Log;
class SpriteRegistry;

// Draws the shapes of Sprites.h, and the pictures the game registered, tinted by the image colour.
class SpritePainter {
public:
    // `pressed` changes a button's look; names neither a shape nor in `pictures` draw a panel.
    void Paint(std::string_view sprite, const PixelRect& rect, const Color& tint, CanvasBatch& batch,
               const SpriteRegistry* pictures, Log* log, bool pressed = false);

private:
    std::set<std::string, std::less<>> reported;
};
