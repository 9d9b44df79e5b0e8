#pragma once
#include <optional>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/SpriteCanvas.h"

// Whole pixels [min, max) of the screen, origin top left.
struct PixelBox {
    glm::ivec2 min{0};
    glm::ivec2 max{0};

    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    long Area() const { return Empty() ? 0 : static_cast<long>(max.x - min.x) * (max.y - min.y); }
};

// The whole pixels that an opaque rounded box paints with full alpha: its rectangle less the
// rounding and a pixel for the smoothed edge, and a pixel more so that no pixel whose centre is on
// the line is counted. Whatever was drawn there before the box is painted over.
PixelBox OpaqueInterior(const PixelRect& rect, float radius);

// What is left of the box [min, max) outside `hole`: none, the whole box, or up to four boxes (a
// band above, one below, and the two sides between them) that share their edges exactly.
std::vector<std::pair<Vector2, Vector2>> CutAround(const Vector2& min, const Vector2& max, const PixelBox& hole);
