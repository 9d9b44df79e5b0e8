#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "Platform/Core/Math.h"

// Where a quad lands on the screen and which program draws it.
struct CanvasQuad {
    int program = 0;
    Vector2 min{0.0f}, max{0.0f};
};

// Quads that one program draws in one call, in the order they are to be drawn.
struct CanvasDraw {
    int program = 0;
    std::vector<size_t> quads;
};

// Groups the quads into as few draws as the picture allows: a quad may be drawn ahead of earlier
// ones it shares no pixel with, never ahead of one it touches, so every pixel blends its layers in
// the order they were given and the picture is exactly that of drawing them one by one.
std::vector<CanvasDraw> GroupIntoDraws(std::span<const CanvasQuad> quads);
