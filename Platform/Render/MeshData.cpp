/*
 * Builds and reshapes triangle lists in which three successive vertices make one face. AddTriangle
 * derives the flat normal from the corner order, so that order decides which way a face looks;
 * Append and Subdivided carry existing normals over and have to keep the order in step with them.
 */
#include "Platform/Render/MeshData.h"

#include <algorithm>
#include <limits>

void MeshData::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, glm::u8vec4 color) {
    const Vector3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    // Corners in a line or on one spot give no direction, so the normal falls back to up instead
    // of being divided by zero.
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
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling. It
    // needs an invertible matrix, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform turns the winding inside out: swap two corners to keep it outward.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (size_t i = 0; i + 2 < other.vertices.size(); i += 3) {
        const size_t order[3] = {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2};
        for (size_t index : order) {
            const MeshVertex& v = other.vertices[index];
            vertices.push_back(
                {Vector3(transform * Vector4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal), v.color});
        }
    }
}

// An empty mesh leaves min above max.
void MeshData::Bounds(Vector3& min, Vector3& max) const {
    min = Vector3(std::numeric_limits<float>::max());
    max = Vector3(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

MeshData MeshData::Subdivided(const glm::ivec3& segments) const {
    const Vector3 scale(segments);
    MeshData out;
    struct Triangle {
        MeshVertex a, b, c;
    };
    std::vector<Triangle> pending;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        pending.push_back({vertices[i], vertices[i + 1], vertices[i + 2]});
    auto mid = [](const MeshVertex& p, const MeshVertex& q) {
        // Colours are widened before adding, because 255 + 255 would wrap in eight bits.
        return MeshVertex{(p.position + q.position) * 0.5f, p.normal,
                          glm::u8vec4((glm::uvec4(p.color) + glm::uvec4(q.color)) / 2u)};
    };
    while (!pending.empty()) {
        const Triangle t = pending.back();
        pending.pop_back();
        // Lengths are taken after scaling: with 4 segments along x, a unit edge along x counts as
        // 4 and is halved twice.
        const float ab = glm::length((t.b.position - t.a.position) * scale);
        const float bc = glm::length((t.c.position - t.b.position) * scale);
        const float ca = glm::length((t.a.position - t.c.position) * scale);
        const float longest = std::max(ab, std::max(bc, ca));
        // The small excess over 1 keeps rounding from splitting an edge that already fits.
        if (longest <= 1.0001f) {
            out.vertices.insert(out.vertices.end(), {t.a, t.b, t.c});
            continue;
        }
        // Halve the longest edge; both halves keep the winding.
        if (longest == ab) {
            const MeshVertex m = mid(t.a, t.b);
            pending.push_back({t.a, m, t.c});
            pending.push_back({m, t.b, t.c});
        } else if (longest == bc) {
            const MeshVertex m = mid(t.b, t.c);
            pending.push_back({t.a, t.b, m});
            pending.push_back({t.a, m, t.c});
        } else {
            const MeshVertex m = mid(t.c, t.a);
            pending.push_back({t.a, t.b, m});
            pending.push_back({m, t.b, t.c});
        }
    }
    return out;
}
