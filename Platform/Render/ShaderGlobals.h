#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>

// Global values every shader can read ("_CurveStrength"). A world server, so the value survives
// scene loads. Identifiers are a hash of the name: no table to fill and the same in every run.
class ShaderGlobals {
public:
    static int PropertyToID(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int>(hash & 0x7fffffff);
    }

    void SetGlobalFloat(int id, float value) { floats[id] = value; }
    void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    float GetGlobalFloat(int id, float fallback = 0.0f) const {
        const auto it = floats.find(id);
        return it == floats.end() ? fallback : it->second;
    }
    float GetGlobalFloat(std::string_view name, float fallback = 0.0f) const {
        return GetGlobalFloat(PropertyToID(name), fallback);
    }

private:
    std::unordered_map<int, float> floats;
};
