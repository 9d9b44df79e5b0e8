#pragma once
#include <set>
#include <string>
#include <string_view>

#include "Platform/Core/Math.h"
#include "Platform/Windowed/CanvasBatch.h"

class Log;

// Draws the pictures of Sprites.h from shapes and glyphs, tinted by the image colour.
class SpritePainter {
public:
    // `pressed` and `disabled` change a button's look.
    void Paint(std::string_view sprite, const PixelRect& rect, const Color& tint, CanvasBatch& batch, Log* log,
               bool pressed = false);

private:
    void Icon(std::string_view sprite, const PixelRect& rect, const Color& tint, CanvasBatch& batch);
    bool Known(std::string_view sprite) const;
    std::set<std::string, std::less<>> reported;
};
