/*
 * Generates the platform's basic meshes, either by name or through the Shapes functions with their
 * own parameters. The shape code lists corners in whatever order is handy and passes a rough
 * outward direction; AddFacing then settles the winding, from which MeshData takes the normal. The
 * table in Builders is the one source of names, read by the lookup, the name test and the name
 * list. When a finer mesh is asked for, boxes and planes are laid out as even grids, while the
 * other shapes are built whole and then subdivided.
 */
#include "Platform/Render/Primitives.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

using namespace Shapes;

namespace {

// Adds a triangle whose face looks along `outward`, whatever order the corners come in.
void AddFacing(MeshData& mesh, const Vector3& a, Vector3 b, Vector3 c, const Vector3& outward, Rgba color = kWhite) {
    // A negative dot product means the corners run the wrong way round; swapping two of them
    // reverses the normal. Only the sign counts, so outward may be a rough direction of any
    // length, but it must not lie in the triangle's plane. Corner a keeps its place, which
    // BlobShadow relies on.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    mesh.AddTriangle(a, b, c, color);
}

// The corners must go round the quad in order, either way, because it is cut along a-c. Each half
// is turned by itself.
void AddQuadFacing(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                   const Vector3& outward, Rgba color = kWhite) {
    AddFacing(mesh, a, b, c, outward, color);
    AddFacing(mesh, a, c, d, outward, color);
}

// A convex shape's triangles face away from its centre.
void AddConvex(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& centre,
               Rgba color = kWhite) {
    // The vector from the centre to the triangle's middle leans outward only if the centre lies
    // inside the shape. It need not be the exact centre.
    AddFacing(mesh, a, b, c, (a + b + c) / 3.0f - centre, color);
}

// Angle 0 is +x and a quarter turn is +z. With radius 1 it also serves as a sideways direction.
Vector3 OnCircle(float angle, float radius, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// A box face by face as grids: `segments` pieces along each axis.
MeshData BoxGrid(const glm::ivec3& segments) {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            // The two axes that span the face, taken in cyclic order: for the y faces ua is z and
            // va is x, so the counts below must be read through the same indices. Segments of (1,
            // 1, 4) give 4 quads on each x and y face and 1 on each z face, 18 in all.
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            Vector3 outward(0.0f);
            outward[axis] = sign;
            const int nu = segments[ua], nv = segments[va];
            auto point = [&](int i, int j) {
                Vector3 p;
                p[axis] = sign * 0.5f;
                p[ua] = -0.5f + static_cast<float>(i) / static_cast<float>(nu);
                p[va] = -0.5f + static_cast<float>(j) / static_cast<float>(nv);
                return p;
            };
            for (int i = 0; i < nu; ++i) {
                for (int j = 0; j < nv; ++j) {
                    AddQuadFacing(mesh, point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1), outward);
                }
            }
        }
    }
    return mesh;
}

// The plane lies at y = 0, so segments.y plays no part. Each cell works out its edges from its
// index instead of adding up steps, so neighbouring cells get identical corners.
MeshData PlaneGrid(const glm::ivec3& segments) {
    MeshData mesh;
    for (int i = 0; i < segments.x; ++i) {
        for (int j = 0; j < segments.z; ++j) {
            const float x0 = -0.5f + static_cast<float>(i) / static_cast<float>(segments.x);
            const float x1 = -0.5f + static_cast<float>(i + 1) / static_cast<float>(segments.x);
            const float z0 = -0.5f + static_cast<float>(j) / static_cast<float>(segments.z);
            const float z1 = -0.5f + static_cast<float>(j + 1) / static_cast<float>(segments.z);
            AddQuadFacing(mesh, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, Vectors::up);
        }
    }
    return mesh;
}

MeshData Capsule(int sides = 12, int capRings = 3) {
    MeshData mesh;
    // Rings from the bottom pole to the top pole: the lower half-sphere, then the upper one.
    std::vector<std::pair<float, float>> rings;  // (radius, y)
    // Both loops include their end ring, so the default of 3 gives 8 rings and 7 bands. The band
    // between the two loops, from y = -0.5 to 0.5, is the straight side; with the caps the capsule
    // is 2 high and 1 wide.
    for (int i = 0; i <= capRings; ++i) {
        const float a = -kPi / 2.0f + kPi / 2.0f * static_cast<float>(i) / static_cast<float>(capRings);
        rings.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i <= capRings; ++i) {
        const float a = kPi / 2.0f * static_cast<float>(i) / static_cast<float>(capRings);
        rings.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < sides; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
            const Vector3 p00 = OnCircle(a0, rings[r].first, rings[r].second);
            const Vector3 p01 = OnCircle(a1, rings[r].first, rings[r].second);
            const Vector3 p10 = OnCircle(a0, rings[r + 1].first, rings[r + 1].second);
            const Vector3 p11 = OnCircle(a1, rings[r + 1].first, rings[r + 1].second);
            const Vector3 centre = (p00 + p01 + p10 + p11) * 0.25f;
            // The nearest point on the capsule's core line. On the side this makes outward level;
            // on a cap it points away from that half-sphere's centre, as with a middle at y = 0.8,
            // which is measured from y = 0.5.
            const Vector3 axis(0.0f, glm::clamp(centre.y, -0.5f, 0.5f), 0.0f);
            const Vector3 outward = centre - axis;
            // The halves are tested separately, so a sliver too thin to give a dependable normal
            // can be left out without losing its neighbour.
            if (glm::length(glm::cross(p01 - p00, p11 - p00)) > 1e-9f) AddFacing(mesh, p00, p01, p11, outward);
            if (glm::length(glm::cross(p11 - p00, p10 - p00)) > 1e-9f) AddFacing(mesh, p00, p11, p10, outward);
        }
    }
    return mesh;
}

MeshData Octahedron() {
    MeshData mesh;
    const std::array<Vector3, 6> tips{Vector3(0.5f, 0, 0),  Vector3(-0.5f, 0, 0), Vector3(0, 0.5f, 0),
                                      Vector3(0, -0.5f, 0), Vector3(0, 0, 0.5f),  Vector3(0, 0, -0.5f)};
    // Taking one tip from each axis pair gives 2 x 2 x 2 = 8 faces.
    for (int x : {0, 1}) {
        for (int y : {2, 3}) {
            for (int z : {4, 5}) {
                AddConvex(mesh, tips[static_cast<size_t>(x)], tips[static_cast<size_t>(y)],
                          tips[static_cast<size_t>(z)], Vector3(0.0f));
            }
        }
    }
    return mesh;
}

// One-sided, looking along Vectors::back, the same side as the front of Extrude.
MeshData Quad() {
    MeshData mesh;
    AddQuadFacing(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vectors::back);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddQuadFacing(mesh, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Vectors::up);
    return mesh;
}

MeshData Wedge() {
    MeshData mesh;
    const Vector3 bfl(-0.5f, -0.5f, -0.5f), bfr(0.5f, -0.5f, -0.5f), bbl(-0.5f, -0.5f, 0.5f), bbr(0.5f, -0.5f, 0.5f);
    const Vector3 tbl(-0.5f, 0.5f, 0.5f), tbr(0.5f, 0.5f, 0.5f);
    // A point inside the ramp, which fills the space where y is at most z; AddConvex needs it to
    // turn the two triangular ends outward.
    const Vector3 centre(0.0f, -0.2f, 0.2f);
    AddQuadFacing(mesh, bfl, bfr, bbr, bbl, Vectors::down);
    AddQuadFacing(mesh, bbl, bbr, tbr, tbl, Vectors::forward);
    // The slope climbs equally in y and z, so (0, 1, -1) is square to it.
    AddQuadFacing(mesh, bfl, bfr, tbr, tbl, Vector3(0.0f, 1.0f, -1.0f));
    AddConvex(mesh, bfl, bbl, tbl, centre);
    AddConvex(mesh, bfr, bbr, tbr, centre);
    return mesh;
}

MeshData BlobShadow() {
    MeshData mesh;
    const int sides = 20;
    // Only alpha differs: it falls from 150 at the centre to 100 at radius 0.3 and to nothing at
    // the rim, which makes the soft edge.
    const Rgba centre{255, 255, 255, 150}, middle{255, 255, 255, 100}, rim{255, 255, 255, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 m0 = OnCircle(a0, 0.3f, 0.0f), m1 = OnCircle(a1, 0.3f, 0.0f);
        const Vector3 r0 = OnCircle(a0, 0.5f, 0.0f), r1 = OnCircle(a1, 0.5f, 0.0f);
        const size_t first = mesh.vertices.size();
        AddFacing(mesh, Vector3(0.0f), m0, m1, Vectors::up);
        // AddFacing may have swapped the last two corners but not the first, so the first vertex
        // is still the centre and the other two share one colour.
        mesh.vertices[first].color = centre;
        mesh.vertices[first + 1].color = middle;
        mesh.vertices[first + 2].color = middle;
        AddQuadFacing(mesh, m0, m1, r1, r0, Vectors::up);
        // The ring's corner order is not known after AddFacing, so each vertex is coloured by its
        // distance: 0.4 parts the inner circle at 0.3 from the outer one at 0.5.
        for (size_t v = first + 3; v < mesh.vertices.size(); ++v) {
            mesh.vertices[v].color = glm::length(mesh.vertices[v].position) > 0.4f ? rim : middle;
        }
    }
    return mesh;
}

// Built on the first call and kept from then on. The keys view string literals, so they stay
// valid, and the map keeps them in name order for PrimitiveNames.
const std::map<std::string_view, std::function<MeshData()>, std::less<>>& Builders() {
    static const std::map<std::string_view, std::function<MeshData()>, std::less<>> builders{
        {"Box", [] { return Box(); }},
        {"RoundedBox", [] { return RoundedBox(Vector3(1.0f), 0.12f); }},
        {"Cylinder", [] { return Cylinder(); }},
        {"Cone", [] { return Cone(); }},
        {"Sphere", [] { return Icosphere(1); }},
        {"Capsule", [] { return Capsule(); }},
        {"Torus", [] { return Torus(0.375f, 0.125f, 18, 8); }},
        {"Octahedron", [] { return Octahedron(); }},
        {"Quad", [] { return Quad(); }},
        {"Plane", [] { return Plane(); }},
        {"Wedge", [] { return Wedge(); }},
        {"BlobShadow", [] { return BlobShadow(); }},
    };
    return builders;
}

}  // namespace

// Builds a new mesh on every call and keeps none; an unknown name gives an empty optional.
std::optional<MeshData> BuildPrimitive(std::string_view name) {
    const auto& builders = Builders();
    const auto it = builders.find(name);
    if (it == builders.end()) return std::nullopt;
    return it->second();
}

std::optional<MeshData> BuildPrimitive(std::string_view name, const glm::ivec3& segments) {
    if (segments == glm::ivec3(1)) return BuildPrimitive(name);
    if (name == "Box") return BoxGrid(segments);
    if (name == "Plane") return PlaneGrid(segments);
    // An unknown name comes back empty here and is passed on unchanged.
    std::optional<MeshData> mesh = BuildPrimitive(name);
    if (mesh) *mesh = mesh->Subdivided(segments);
    return mesh;
}

bool IsPrimitiveName(std::string_view name) { return Builders().contains(name); }

const std::vector<std::string_view>& PrimitiveNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& entry : Builders()) all.push_back(entry.first);
        return all;
    }();
    return names;
}

MeshData Shapes::Box() {
    MeshData mesh;
    const std::array<Vector3, 6> normals{Vectors::right, Vectors::left,    Vectors::up,
                                         Vectors::down,  Vectors::forward, Vectors::back};
    for (const Vector3& n : normals) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero; the top and bottom faces therefore use forward instead of up.
        const Vector3 u = glm::abs(n.y) > 0.5f ? Vectors::forward : Vectors::up;
        const Vector3 v = glm::cross(n, u);
        const Vector3 c = n * 0.5f;
        AddQuadFacing(mesh, c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                      c - u * 0.5f + v * 0.5f, n);
    }
    return mesh;
}

// A cube grid pushed onto a box with rounded edges: points inside the rounding band move onto
// the quarter circles, the rest stay flat. One bevel row per edge keeps it low-poly.
MeshData Shapes::RoundedBox(Vector3 size, float radius) {
    MeshData mesh;
    const Vector3 h = size * 0.5f;
    // The radius must not exceed half the shortest side, or the clamp limits below would change
    // places. Size 1 with radius 0.12 gives 0.38, so each face is sampled at -0.5, -0.38, 0.38 and
    // 0.5.
    const Vector3 inner = h - Vector3(radius);
    auto samples = [&](float half, float innerHalf) {
        return std::array<float, 4>{-half, -innerHalf, innerHalf, half};
    };
    auto project = [&](const Vector3& q) {
        // Finds the nearest point of the inner box and steps out from it by the radius. With the
        // numbers above, the corner (0.5, 0.5, 0.5) moves to about 0.449 on each axis, while (0.5,
        // 0.38, 0.38) stays where it is. A point already on the inner box is returned as it is.
        const Vector3 core = glm::clamp(q, -inner, inner);
        const Vector3 d = q - core;
        const float length = glm::length(d);
        return length > 1e-6f ? core + d / length * radius : q;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3;
            const int va = (axis + 2) % 3;
            const auto us = samples(h[ua], inner[ua]);
            const auto vs = samples(h[va], inner[va]);
            Vector3 outward(0.0f);
            outward[axis] = sign;
            auto point = [&](int i, int j) {
                Vector3 q;
                q[axis] = sign * h[axis];
                q[ua] = us[static_cast<size_t>(i)];
                q[va] = vs[static_cast<size_t>(j)];
                return project(q);
            };
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
                    const Vector3 centre = (a + b + c + d) * 0.25f;
                    // The small push along the face's axis still gives a direction when the radius
                    // is 0 and the difference vanishes. In that case the bevel cells have no area
                    // and the tests below drop them.
                    const Vector3 facing = centre - glm::clamp(centre, -inner, inner) + outward * 1e-3f;
                    if (glm::length(glm::cross(b - a, c - a)) > 1e-9f) AddFacing(mesh, a, b, c, facing);
                    if (glm::length(glm::cross(c - a, d - a)) > 1e-9f) AddFacing(mesh, a, c, d, facing);
                }
            }
        }
    }
    return mesh;
}

MeshData Shapes::Cylinder(int sides) {
    MeshData mesh;
    const Vector3 top(0.0f, 0.5f, 0.0f), bottom(0.0f, -0.5f, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 b0 = OnCircle(a0, 0.5f, -0.5f), b1 = OnCircle(a1, 0.5f, -0.5f);
        const Vector3 t0 = OnCircle(a0, 0.5f, 0.5f), t1 = OnCircle(a1, 0.5f, 0.5f);
        // A flat side faces the angle halfway between its two edges.
        AddQuadFacing(mesh, b0, b1, t1, t0, OnCircle((a0 + a1) * 0.5f, 1.0f, 0.0f));
        AddFacing(mesh, top, t0, t1, Vectors::up);
        AddFacing(mesh, bottom, b0, b1, Vectors::down);
    }
    return mesh;
}

MeshData Shapes::Cone(int sides) {
    MeshData mesh;
    const Vector3 tip(0.0f, 0.5f, 0.0f), bottom(0.0f, -0.5f, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 b0 = OnCircle(a0, 0.5f, -0.5f), b1 = OnCircle(a1, 0.5f, -0.5f);
        // The side goes in by 0.5 while rising by 1, so its normal rises 0.5 for each 1 outward.
        AddFacing(mesh, b0, b1, tip, OnCircle((a0 + a1) * 0.5f, 1.0f, 0.5f));
        AddFacing(mesh, bottom, b0, b1, Vectors::down);
    }
    return mesh;
}

// Icosahedron split `levels` times, on a sphere of the given radius.
MeshData Shapes::Icosphere(int levels, float radius) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> points{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // The corners go onto the unit sphere first, and the radius is applied only when the triangles
    // are written out.
    for (Vector3& p : points) p = glm::normalize(p);
    for (int level = 0; level < levels; ++level) {
        // Two faces share each edge, so the midpoint is remembered and both use the same point.
        // Every level makes four faces of one: 20, then 80, then 320.
        std::map<std::pair<int, int>, int> midpoints;
        auto midpoint = [&](int a, int b) {
            // Putting the smaller index first lets both faces find the edge whichever way they run
            // along it. The result holds references to a and b, so it must not outlive this call.
            const auto key = std::minmax(a, b);
            if (const auto it = midpoints.find(key); it != midpoints.end()) return it->second;
            points.push_back(glm::normalize(points[static_cast<size_t>(a)] + points[static_cast<size_t>(b)]));
            const int index = static_cast<int>(points.size()) - 1;
            midpoints[key] = index;
            return index;
        };
        std::vector<std::array<int, 3>> split;
        for (const auto& f : faces) {
            const int ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
            // Three corner triangles and the middle one, all wound like the face they replace.
            split.push_back({f[0], ab, ca});
            split.push_back({f[1], bc, ab});
            split.push_back({f[2], ca, bc});
            split.push_back({ab, bc, ca});
        }
        faces = std::move(split);
    }
    MeshData mesh;
    for (const auto& f : faces) {
        AddConvex(mesh, points[static_cast<size_t>(f[0])] * radius, points[static_cast<size_t>(f[1])] * radius,
                  points[static_cast<size_t>(f[2])] * radius, Vector3(0.0f));
    }
    return mesh;
}

// A ring about the z axis. `arc` below 2 pi gives an open arc starting at +x.
MeshData Shapes::Torus(float majorRadius, float minorRadius, int majorSides, int minorSides, float arc, Rgba color) {
    MeshData mesh;
    auto centreAt = [&](float u) { return Vector3(std::cos(u), std::sin(u), 0.0f) * majorRadius; };
    auto pointAt = [&](float u, float v) {
        const Vector3 radial(std::cos(u), std::sin(u), 0.0f);
        return centreAt(u) + (radial * std::cos(v) + Vectors::forward * std::sin(v)) * minorRadius;
    };
    // Only the tube's wall is made, so an open arc has no caps at its two ends.
    for (int i = 0; i < majorSides; ++i) {
        const float u0 = arc * static_cast<float>(i) / static_cast<float>(majorSides);
        const float u1 = arc * static_cast<float>(i + 1) / static_cast<float>(majorSides);
        for (int j = 0; j < minorSides; ++j) {
            const float v0 = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(minorSides);
            const float v1 = 2.0f * kPi * static_cast<float>(j + 1) / static_cast<float>(minorSides);
            const Vector3 a = pointAt(u0, v0), b = pointAt(u1, v0), c = pointAt(u1, v1), d = pointAt(u0, v1);
            // Outward is measured from the middle of the tube, not of the ring; otherwise the
            // faces lining the hole would be turned inside out.
            const Vector3 outward = (a + b + c + d) * 0.25f - centreAt((u0 + u1) * 0.5f);
            AddQuadFacing(mesh, a, b, c, d, outward, color);
        }
    }
    return mesh;
}

// A flat outline in the x-y plane made solid: a puffed front (towards -z), a flat back, and walls.
MeshData Shapes::Extrude(const std::vector<Vector2>& outline, const Vector2& centre, float depth, float puff,
                         Rgba color) {
    MeshData mesh;
    // Sums twice the signed area, of which only the sign is used. For the square (0,0), (1,0),
    // (1,1), (0,1) it is 2, so turn is 1 and the first edge's wall faces (0, -1), away from the
    // square.
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float turn = area >= 0.0f ? 1.0f : -1.0f;  // counter-clockwise outlines have outward normal (y, -x)
    const float front = -depth * 0.5f, back = depth * 0.5f;
    // The back tip also stands out, by half the puff; a puff of 0 makes both sides flat.
    const Vector3 frontTip(centre.x, centre.y, front - puff), backTip(centre.x, centre.y, back + puff * 0.5f);
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        const Vector2 edge = b - a;
        const Vector3 outward(turn * edge.y, -turn * edge.x, 0.0f);
        AddQuadFacing(mesh, {a, front}, {b, front}, {b, back}, {a, back}, outward, color);
        // Front and back are fans around the centre, so every outline edge must be in plain view
        // from it, or the triangles would overlap.
        AddFacing(mesh, frontTip, {a, front}, {b, front}, Vectors::back, color);
        AddFacing(mesh, backTip, {a, back}, {b, back}, Vectors::forward, color);
    }
    return mesh;
}

void Shapes::AddPart(MeshData& into, const MeshData& part, const Vector3& position, const Vector3& scale,
                     const Quaternion& rotation) {
    // Read from right to left: the part is scaled, then rotated, then moved. A negative scale is
    // allowed, since Append corrects the winding, but a zero is not, since Append inverts this
    // matrix.
    const Matrix4 m =
        glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
    into.Append(part, m);
}

// Replaces the vertex colours, alpha included, instead of multiplying them. The mesh is taken by
// value, so a caller's own copy is left alone.
MeshData Shapes::Tinted(MeshData mesh, Rgba color) {
    for (MeshVertex& v : mesh.vertices) v.color = color;
    return mesh;
}
