/*
 * Rewrites the anchors, pivot, size and position of the child rectangles at each LateUpdate, so
 * values set on them by hand do not last.
 */
#include "Platform/UI/GridLayoutGroup.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"

void GridLayoutGroup::LateUpdate() { Arrange(); }

void GridLayoutGroup::Arrange() {
    // A column count below 1 would divide by zero.
    const int perRow = std::max(columns, 1);
    int cell = 0;
    for (const Transform* child : transform().Children()) {
        if (!child->gameObject.activeSelf()) continue;
        RectTransform* rect = child->gameObject.GetComponent<RectTransform>();
        if (!rect) continue;
        const Vector2 corner{0.0f, 1.0f};
        rect->anchorMin = corner;
        rect->anchorMax = corner;
        rect->pivot = corner;
        rect->sizeDelta = cellSize;
        const float column = static_cast<float>(cell % perRow);
        const float row = static_cast<float>(cell / perRow);
        // y grows upward, so rows step down: with 3 columns, cell 4 lands in column 1, row 1.
        // Skipped children take no cell and leave no gap.
        rect->anchoredPosition = {column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)};
        ++cell;
    }
}
