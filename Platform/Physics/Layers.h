#pragma once
#include <algorithm>
#include <cstdint>

// Game objects sit on one of 32 layers; ray casts take a mask with one bit per layer.
inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = ~0;

constexpr int LayerBit(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(std::clamp(layer, 0, kLayerCount - 1)));
}
constexpr bool MaskHasLayer(int layerMask, int layer) {
    return (static_cast<uint32_t>(layerMask) & static_cast<uint32_t>(LayerBit(layer))) != 0;
}
