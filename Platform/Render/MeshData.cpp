#include "Platform/Render/MeshData.h"

#include <limits>

void MeshData::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, glm::u8vec4 color) {
    const Vector3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    const Vector3 normal = length > 1e-12f ? cross / length : Vectors::up;
    vertices.push_back({a, normal, color});
    vertices.push_back({b, normal, color});
    vertices.push_back({c, normal, color});
}

void MeshData::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, glm::u8vec4 color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void MeshData::Append(const MeshData& other, const Matrix4& transform) {
    const glm::mat3 linear(transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform turns the winding inside out: swap two corners to keep it outward.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (size_t i = 0; i + 2 < other.vertices.size(); i += 3) {
        const size_t order[3] = {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2};
        for (size_t index : order) {
            const MeshVertex& v = other.vertices[index];
            vertices.push_back({Vector3(transform * Vector4(v.position, 1.0f)),
                                glm::normalize(normalMatrix * v.normal), v.color});
        }
    }
}

void MeshData::Bounds(Vector3& min, Vector3& max) const {
    min = Vector3(std::numeric_limits<float>::max());
    max = Vector3(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}
