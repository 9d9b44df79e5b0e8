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
//   "Heart"       1 x 1 in the x-y plane, 0.4 deep, facing -z
//   "Star"        five points, 1 x 1 in the x-y plane, 0.3 deep, facing -z
//   "Quad"        1 x 1 in the x-y plane, facing -z
//   "Plane"       1 x 1 in the x-z plane, facing +y
//   "Wedge"       1 x 1 x 1 ramp rising towards +z
//   "Cloud"       a few puffs, about 2 x 1 x 1
//   "BlobShadow"  a soft dark disc of diameter 1 in the x-z plane (drawn see-through)
//
// Models made of several coloured parts (use a white material to keep their colours):
//   "Magnet"      red horseshoe with silver tips, 1 x 1, opening down
//   "Scooter"     deck, two wheels and handlebar, about 0.6 x 1 x 1.6 (length along z)
//   "Barrier"     striped road barrier on two legs, 1 x 1 x 0.2
//   "TrafficCone" orange cone with a white band on a square foot, 1 tall
//   "Tree"        trunk and three stacked cones, 1 wide, 2 tall, base at y = 0
//   "Rock"        a lumpy boulder, about 1 x 0.7 x 1
//   "Lamp"        a street lamp, 3 tall, base at y = 0
//   "Bush"        three green puffs, base at y = 0
//   "Coin"        a flat gold disc with a raised rim, diameter 1, facing -z
std::optional<MeshData> BuildPrimitive(std::string_view name);
// The same mesh split into `segments` pieces along each axis, so it can bend with the curved world.
// Boxes and planes are made as grids; other meshes have their triangles halved until small enough.
std::optional<MeshData> BuildPrimitive(std::string_view name, const glm::ivec3& segments);
bool IsPrimitiveName(std::string_view name);
const std::vector<std::string_view>& PrimitiveNames();
