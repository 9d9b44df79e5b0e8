#include "Platform/Render/Looks.h"

#include "Platform/Render/Primitives.h"

std::optional<MeshData> MeshRegistry::Build(std::string_view name, const glm::ivec3& segments) const {
    if (IsPrimitiveName(name)) return BuildPrimitive(name, segments);
    const auto it = builders.find(name);
    if (it == builders.end()) return std::nullopt;
    // The builder runs on every call, since no result is kept here.
    MeshData mesh = it->second();
    if (segments != glm::ivec3(1)) mesh = mesh.Subdivided(segments);
    return mesh;
}

std::string_view MeshRegistry::AtDistance(std::string_view name, float distance) const {
    const auto it = standIns.find(name);
    return it != standIns.end() && distance >= it->second.distance ? std::string_view(it->second.mesh) : name;
}

bool MeshRegistry::Has(std::string_view name) const { return IsPrimitiveName(name) || builders.contains(name); }

std::vector<std::string_view> MeshRegistry::Names() const {
    std::vector<std::string_view> names;
    // These views point at the map's keys, so they must not outlive the registry.
    for (const auto& entry : builders) names.push_back(entry.first);
    return names;
}
