/*
 * Draws one factor and applies it to all three axes, which keeps the cloud's proportions uniform.
 */
#include "Assets/Scripts/SizeScaler.h"

void SizeScaler::Start() {
    const float size = random().Range(0.5f, isBigCloud ? 1.25f : 1.5f);
    transform().localScale = Vector3(size, size, size);
}
