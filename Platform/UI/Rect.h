#pragma once
#include "Platform/Core/Math.h"

// An axis-aligned rectangle: (x, y) is the lower-left corner. Screen rectangles are in pixels with
// the origin at the bottom left, as pointer positions are.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(Vector2 min, Vector2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }
    // A rectangle of this size with its lower-left corner at the origin: a whole screen or canvas.
    static Rect AtOrigin(Vector2 size) { return Rect{0.0f, 0.0f, size.x, size.y}; }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower and left edges belong to the rectangle, the upper and right ones to its neighbours.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};
