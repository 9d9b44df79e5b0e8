#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Render/MeshData.h"

// The meshes a MeshRenderer can name. Each is centred on its local origin; scale the object to size.
//
//   "Box"         1 x 1 x 1
//   "RoundedBox"  1 x 1 x 1, edges rounded (radius 0.12)
//   "Cylinder"    diameter 1, height 1 along y
//   "Cone"        base diameter 1 at y = -0.5, tip at y = +0.5
//   "Sphere"      diameter 1, faceted
//   "Capsule"     diameter 1, height 2 along y
//   "Torus"       outer diameter 1, tube 0.25, hole along z (a ring standing up, facing the run)
//   "Octahedron"  tips at 0.5 on each axis
//   "Quad"        1 x 1 in the x-y plane, facing -z
//   "Plane"       1 x 1 in the x-z plane, facing +y
//   "Wedge"       1 x 1 x 1 ramp rising towards +z
//   "BlobShadow"  a soft dark disc of diameter 1 in the x-z plane (drawn see-through)
//
// The game adds its own models through the MeshRegistry, built from the shapes below.
std::optional<MeshData> BuildPrimitive(std::string_view name);
// The same mesh split into `segments` pieces along each axis, so it can bend with the curved world.
// Boxes and planes are made as grids; other meshes have their triangles halved until small enough.
std::optional<MeshData> BuildPrimitive(std::string_view name, const glm::ivec3& segments);
bool IsPrimitiveName(std::string_view name);
const std::vector<std::string_view>& PrimitiveNames();

// The shapes the primitives are made of, for models built from parts. Vertex colours multiply the
// material colour, so a model keeps its parts' colours under a white material.
namespace Shapes {
using Rgba = glm::u8vec4;
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr float kPi = 3.14159265358979f;

MeshData Box();
MeshData RoundedBox(Vector3 size, float radius);
MeshData Cylinder(int sides = 14);
MeshData Cone(int sides = 14);
MeshData Icosphere(int levels, float radius = 0.5f);
// A ring about the z axis. `arc` below 2 pi gives an open arc starting at +x.
MeshData Torus(float majorRadius, float minorRadius, int majorSides, int minorSides, float arc = 2.0f * kPi,
               Rgba color = kWhite);
// A flat outline in the x-y plane made solid: a puffed front (towards -z), a flat back, and walls.
MeshData Extrude(const std::vector<Vector2>& outline, const Vector2& centre, float depth, float puff,
                 Rgba color = kWhite);
// Appends `part` placed at `position`, scaled, then turned.
void AddPart(MeshData& into, const MeshData& part, const Vector3& position, const Vector3& scale,
             const Quaternion& rotation = kIdentityRotation);
// The mesh with every vertex in one colour.
MeshData Tinted(MeshData mesh, Rgba color);
}  // namespace Shapes
