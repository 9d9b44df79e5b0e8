#pragma once
#include <map>
#include <string>
#include <string_view>

#include "Platform/Core/Math.h"

// How a surface looks: a colour, a glow, and named extras for models of several parts (a figure's
// "_Skin", "_Hair", "_EyesClosed", ...). A plain value: renderers hold their own copy, and swapping
// skins is assigning another material.
struct Material {
    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // alpha below 1 draws see-through
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;

    Material() = default;
    explicit Material(std::string materialName, Color materialColor = {}, Color glow = {0.0f, 0.0f, 0.0f, 1.0f})
        : name(std::move(materialName)), color(materialColor), emissive(glow) {}

    Color GetColor(std::string_view property, Color fallback) const {
        const auto it = colors.find(property);
        return it == colors.end() ? fallback : it->second;
    }
    float GetFloat(std::string_view property, float fallback = 0.0f) const {
        const auto it = floats.find(property);
        return it == floats.end() ? fallback : it->second;
    }
    Material& SetColor(std::string property, Color value) {
        colors.insert_or_assign(std::move(property), value);
        return *this;
    }
    Material& SetFloat(std::string property, float value) {
        floats.insert_or_assign(std::move(property), value);
        return *this;
    }
    bool operator==(const Material&) const = default;
};
