#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

// Lays out the active children of its object in a grid of equal cells, left to right and top to
// bottom from the parent's top-left corner, once a frame (after the updates that may add some).
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int columns = 1;
    // On a screen held upright, when set (columns above 0): fewer, narrower columns.
    int uprightColumns = 0;
    Vector2 uprightCellSize{0.0f, 0.0f};

    void LateUpdate() override;
    // Places the children at once.
    void Arrange();
};
