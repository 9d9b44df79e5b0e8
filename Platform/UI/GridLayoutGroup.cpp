/*
 * Writes the anchors, size and position of each active child that has a RectTransform, overwriting
 * whatever was set there before.
 */
#include "Platform/UI/GridLayoutGroup.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Screen.h"

void GridLayoutGroup::LateUpdate() { Arrange(); }

void GridLayoutGroup::Arrange() {
    const Vector2 screen = Screen::size(world());
    const bool upright = uprightColumns > 0 && screen.y > screen.x;
    // At least 1, because the index is divided by it below.
    const int perRow = std::max(upright ? uprightColumns : columns, 1);
    const Vector2 cell = upright ? uprightCellSize : cellSize;
    int index = 0;
    for (const Transform* child : transform().Children()) {
        // Skipped children do not advance `index`, so they leave no gap.
        if (!child->gameObject.activeSelf()) continue;
        RectTransform* rect = child->gameObject.GetComponent<RectTransform>();
        if (!rect) continue;
        const Vector2 corner{0.0f, 1.0f};
        rect->anchorMin = corner;
        rect->anchorMax = corner;
        rect->pivot = corner;
        rect->sizeDelta = cell;
        const float column = static_cast<float>(index % perRow);
        const float row = static_cast<float>(index / perRow);
        // Rows go down, hence the minus. With 3 columns, 100x100 cells and a spacing of 10, index
        // 4 lands at (110, -110).
        rect->anchoredPosition = {column * (cell.x + spacing.x), -row * (cell.y + spacing.y)};
        ++index;
    }
}
