#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/Math.h"

// One corner of a triangle. Meshes are flat shaded: every triangle has its own three vertices
// carrying the face normal, which gives the low-poly facets.
struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    glm::u8vec4 color{255, 255, 255, 255};  // multiplied with the material colour
};

// Triangles as a plain vertex list (three vertices a triangle, no index buffer: flat shading
// shares no vertex anyway).
struct MeshData {
    std::vector<MeshVertex> vertices;

    int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
    // Adds a triangle; its normal is the face normal of a, b, c (counter-clockwise about the normal
    // by the right-hand rule of the coordinate values).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, glm::u8vec4 color = {255, 255, 255, 255});
    // Two triangles a-b-c and a-c-d.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 glm::u8vec4 color = {255, 255, 255, 255});
    void Append(const MeshData& other, const Matrix4& transform);
    // Smallest box holding every vertex.
    void Bounds(Vector3& min, Vector3& max) const;
    // Splits triangles until no edge is longer than one unit once the mesh is scaled by
    // `segments` per axis, so a long box can bend with the curved world. Normals stay flat.
    MeshData Subdivided(const glm::ivec3& segments) const;
};
