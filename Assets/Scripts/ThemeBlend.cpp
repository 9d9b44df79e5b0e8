/*
 * At its start a level part looks for the neighbour that ends where it begins and recolours its
 * own strips from that neighbour's colours towards its own. Without a neighbour the strips keep
 * the colours they have.
 */
#include "Assets/Scripts/ThemeBlend.h"

#include <cmath>

#include "Platform/Render/MeshRenderer.h"

namespace {
constexpr float kJoinTolerance = 0.5f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ThemeBlend::Start() {
    const ThemeBlend* before = PartBefore();
    if (!before) return;
    // Reads the neighbour's theme colour, not its strips, so the result does not depend on which
    // part starts first.
    Shade(track, before->track.own);
    Shade(verge, before->verge.own);
}

// The part whose end is this part's start.
const ThemeBlend* ThemeBlend::PartBefore() const {
    const Vector3 start = transform().Position();
    for (const ThemeBlend* other : FindObjectsOfType<ThemeBlend>()) {
        if (other == this) continue;
        // A part at z = 100 with length 50 ends at 150; a part starting less than half a unit from
        // there follows it.
        const Vector3 end = other->transform().Position() + Vector3{0.0f, 0.0f, other->length};
        if (glm::length(end - start) < kJoinTolerance) return other;
    }
    return nullptr;
}

void ThemeBlend::Shade(const Strips& mine, Color from) {
    const size_t count = mine.strips.size();
    for (size_t i = 0; i < count; ++i) {
        MeshRenderer* strip = mine.strips[i].Get();
        if (!strip) continue;
        // Sampling the middle of each strip avoids repeating either pure colour: four strips get
        // 0.125, 0.375, 0.625 and 0.875. A missing strip still holds its place in the count.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        strip->sharedMaterial.color = Mix(from, mine.own, t);
    }
}
