/*
 * Works out which whole pixels an opaque box surely hides, and cuts that area out of another box.
 */
#include "Platform/Windowed/CanvasCover.h"

#include <algorithm>
#include <cmath>

PixelBox OpaqueInterior(const PixelRect& rect, float radius) {
    // A box at (10, 10), 100 by 50 with radius 8, has inset 10 and yields (20, 20) to (100, 50).
    const float inset = std::max(radius, 0.0f) + 2.0f;
    PixelBox box;
    box.min = {static_cast<int>(std::ceil(rect.x + inset)), static_cast<int>(std::ceil(rect.y + inset))};
    box.max = {static_cast<int>(std::floor(rect.x + rect.width - inset)),
               static_cast<int>(std::floor(rect.y + rect.height - inset))};
    if (box.Empty()) return {};
    return box;
}

std::vector<std::pair<Vector2, Vector2>> CutAround(const Vector2& min, const Vector2& max, const PixelBox& hole) {
    // The hole is clipped to the box first, so no piece can reach outside it.
    const Vector2 holeMin = glm::max(Vector2(hole.min), min);
    const Vector2 holeMax = glm::min(Vector2(hole.max), max);
    if (hole.Empty() || holeMin.x >= holeMax.x || holeMin.y >= holeMax.y) return {{min, max}};
    std::vector<std::pair<Vector2, Vector2>> pieces;
    const auto add = [&](Vector2 a, Vector2 b) {
        if (a.x < b.x && a.y < b.y) pieces.emplace_back(a, b);
    };
    add(min, {max.x, holeMin.y});
    add({min.x, holeMax.y}, max);
    add({min.x, holeMin.y}, {holeMin.x, holeMax.y});
    add({holeMax.x, holeMin.y}, {max.x, holeMax.y});
    return pieces;
}
