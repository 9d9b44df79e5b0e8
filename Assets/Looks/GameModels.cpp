/*
 * Builds each model in code from simple solids and registers the building functions by name, so
 * that objects refer to a model by a string. A builder takes no arguments, tints and places its
 * parts in one MeshData and returns it by value, with no state shared between builders. The two
 * coin models come from one function with different facet counts, and the last registration ties
 * them together by distance.
 */
#include "Assets/Looks/GameModels.h"

#include <cmath>
#include <vector>

#include "Platform/Render/Primitives.h"

namespace {

using namespace Shapes;

// Samples a closed heart curve at 28 points, stopping short of the full turn so the first point
// isn't repeated. Raw y runs from -17 to about 12, so adding 2.5 centres it and dividing by 33
// fits it into one unit: i = 14 gives the lower tip at (0, -14.5 / 33) = (0, -0.44).
MeshData Heart() {
    std::vector<Vector2> outline;
    const int count = 28;
    for (int i = 0; i < count; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        outline.push_back(Vector2(x, y + 2.5f) / 33.0f);
    }
    return Extrude(outline, Vector2(0.0f, 0.0f), 0.28f, 0.06f);
}

// Even points are tips at radius 0.5, odd ones the notches at 0.21. Starting at a quarter turn
// puts the first tip straight up, at (0, 0.5).
MeshData Star() {
    std::vector<Vector2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2.0f + 2.0f * kPi * static_cast<float>(i) / 10.0f;
        const float r = i % 2 == 0 ? 0.5f : 0.21f;
        outline.push_back(Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Extrude(outline, Vector2(0.0f), 0.18f, 0.06f);
}

MeshData Cloud() {
    MeshData mesh;
    const MeshData puff = Icosphere(1);
    AddPart(mesh, puff, {0.0f, 0.1f, 0.0f}, {1.1f, 0.8f, 0.9f});
    AddPart(mesh, puff, {-0.55f, -0.05f, 0.05f}, {0.8f, 0.55f, 0.7f});
    AddPart(mesh, puff, {0.6f, -0.02f, -0.05f}, {0.85f, 0.6f, 0.75f});
    AddPart(mesh, puff, {0.25f, 0.3f, 0.1f}, {0.6f, 0.5f, 0.55f});
    AddPart(mesh, puff, {-0.85f, -0.15f, 0.0f}, {0.45f, 0.35f, 0.45f});
    return mesh;
}

// These tints are shared, so changing one recolours every model that names it: kRed is both the
// magnet's body and the barrier's stripes.
constexpr Rgba kRed{226, 45, 52, 255};
constexpr Rgba kSilver{214, 220, 230, 255};
constexpr Rgba kDark{46, 48, 60, 255};
constexpr Rgba kOrange{255, 122, 28, 255};
constexpr Rgba kBark{120, 78, 46, 255};
constexpr Rgba kLeaf{62, 170, 82, 255};
constexpr Rgba kLeafDark{40, 132, 70, 255};
constexpr Rgba kStone{150, 148, 160, 255};
constexpr Rgba kGold{255, 200, 40, 255};
constexpr Rgba kGoldDeep{232, 158, 20, 255};
constexpr Rgba kLampLight{255, 240, 180, 255};
constexpr Rgba kTeal{40, 200, 210, 255};

MeshData Magnet() {
    MeshData mesh;
    // Horseshoe: the upper half of a thick ring, with straight legs and silver tips below.
    const MeshData arc = Torus(0.32f, 0.13f, 10, 8, kPi, kRed);
    mesh.Append(arc, Matrix4(1.0f));
    const MeshData leg = Tinted(Box(), kRed);
    const MeshData tip = Tinted(Box(), kSilver);
    // The legs stand at the arc's radius, 0.32, and are as thick as its tube, 2 * 0.13, so they
    // carry on from its two ends. Each leg ends at -0.15 - 0.15 = -0.3, where the tip begins.
    for (float side : {-1.0f, 1.0f}) {
        AddPart(mesh, leg, {side * 0.32f, -0.15f, 0.0f}, {0.26f, 0.3f, 0.26f});
        AddPart(mesh, tip, {side * 0.32f, -0.38f, 0.0f}, {0.27f, 0.16f, 0.27f});
    }
    return mesh;
}

MeshData Scooter() {
    MeshData mesh;
    // The deck is built at its final size and added at scale 1, because scaling would stretch its
    // rounded edges unevenly.
    AddPart(mesh, Tinted(RoundedBox({0.5f, 0.1f, 1.3f}, 0.04f), kTeal), {0.0f, 0.12f, 0.0f}, {1, 1, 1});
    const MeshData wheel = Tinted(Cylinder(12), kDark);
    // A cylinder stands along y; this quarter turn lays it across the scooter, so the wheel's 0.16
    // becomes its width.
    const Quaternion sideways = glm::angleAxis(kPi / 2.0f, Vectors::forward);
    for (float z : {-0.6f, 0.6f}) AddPart(mesh, wheel, {0.0f, 0.0f, z}, {0.32f, 0.16f, 0.32f}, sideways);
    AddPart(mesh, Tinted(Cylinder(8), kSilver), {0.0f, 0.55f, 0.62f}, {0.07f, 0.9f, 0.07f},
            glm::angleAxis(-0.25f, Vectors::right));
    AddPart(mesh, Tinted(Cylinder(8), kDark), {0.0f, 0.98f, 0.72f}, {0.07f, 0.6f, 0.07f}, sideways);
    return mesh;
}

MeshData Barrier() {
    MeshData mesh;
    const MeshData board = Box();
    // Five boards 0.2 wide, centred from -0.4 to 0.4, meet edge to edge and span exactly one unit,
    // with red at both ends.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.4f + 0.2f * static_cast<float>(i);
        AddPart(mesh, Tinted(board, i % 2 == 0 ? kRed : kSilver), {x, 0.25f, 0.0f}, {0.2f, 0.32f, 0.12f});
    }
    const MeshData leg = Tinted(Box(), kDark);
    for (float x : {-0.38f, 0.38f}) {
        AddPart(mesh, leg, {x, -0.2f, 0.0f}, {0.08f, 0.6f, 0.08f});
        AddPart(mesh, leg, {x, -0.47f, 0.0f}, {0.14f, 0.06f, 0.5f});
    }
    return mesh;
}

MeshData TrafficCone() {
    MeshData mesh;
    AddPart(mesh, Tinted(Box(), kOrange), {0.0f, -0.47f, 0.0f}, {0.75f, 0.06f, 0.75f});
    AddPart(mesh, Tinted(Cone(12), kOrange), {0.0f, 0.03f, 0.0f}, {0.55f, 0.94f, 0.55f});
    // The band must be wider than the cone at its lower edge: there, at y = -0.05, the cone
    // measures 0.55 * 0.55 / 0.94 = 0.32 across, just under 0.33.
    AddPart(mesh, Tinted(Cylinder(12), kSilver), {0.0f, 0.02f, 0.0f}, {0.33f, 0.14f, 0.33f});
    return mesh;
}

MeshData Tree() {
    MeshData mesh;
    AddPart(mesh, Tinted(Cylinder(7), kBark), {0.0f, 0.35f, 0.0f}, {0.2f, 0.7f, 0.2f});
    const MeshData layer = Cone(8);
    AddPart(mesh, Tinted(layer, kLeafDark), {0.0f, 0.95f, 0.0f}, {1.0f, 0.8f, 1.0f});
    // An eight-sided cone looks the same after 0.785 radians, so a turn of 0.4 sets this layer's
    // edges about midway between those of its neighbours.
    AddPart(mesh, Tinted(layer, kLeaf), {0.0f, 1.35f, 0.0f}, {0.8f, 0.7f, 0.8f}, glm::angleAxis(0.4f, Vectors::up));
    AddPart(mesh, Tinted(layer, kLeaf), {0.0f, 1.72f, 0.0f}, {0.55f, 0.6f, 0.55f}, glm::angleAxis(0.8f, Vectors::up));
    return mesh;
}

MeshData Rock() {
    MeshData mesh = Tinted(Icosphere(1), kStone);
    // Squash and dent the sphere the same way every time so every rock reads as one rock.
    for (MeshVertex& v : mesh.vertices) {
        const Vector3 p = v.position;
        // The dent depends on position alone, so copies of a corner in neighbouring triangles move
        // together and no cracks open. The factor stays between 0.72 and 1.28.
        const float dent =
            1.0f + 0.18f * std::sin(p.x * 9.0f + 1.3f) * std::cos(p.z * 7.0f) + 0.1f * std::sin(p.y * 11.0f);
        v.position = Vector3(p.x, p.y * 0.7f, p.z) * dent;
    }
    MeshData faceted;
    // Rebuilds the faces from the moved corners. This reads the vertices in threes, so it needs a
    // sphere that lists three for each triangle.
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        faceted.AddTriangle(mesh.vertices[i].position, mesh.vertices[i + 1].position, mesh.vertices[i + 2].position,
                            kStone);
    }
    return faceted;
}

MeshData Lamp() {
    MeshData mesh;
    AddPart(mesh, Tinted(Cylinder(8), kDark), {0.0f, 1.4f, 0.0f}, {0.1f, 2.8f, 0.1f});
    // The arm reaches towards +x only, so turn the object to hang the light over the other side.
    AddPart(mesh, Tinted(Box(), kDark), {0.25f, 2.8f, 0.0f}, {0.6f, 0.08f, 0.08f});
    AddPart(mesh, Tinted(RoundedBox({0.3f, 0.14f, 0.3f}, 0.04f), kLampLight), {0.5f, 2.72f, 0.0f}, {1, 1, 1});
    AddPart(mesh, Tinted(Cylinder(8), kDark), {0.0f, 0.08f, 0.0f}, {0.24f, 0.16f, 0.24f});
    return mesh;
}

MeshData Bush() {
    MeshData mesh;
    const MeshData puff = Icosphere(1);
    // Each puff's centre is about half its height above zero, which rests the bush on the ground.
    AddPart(mesh, Tinted(puff, kLeaf), {0.0f, 0.35f, 0.0f}, {0.8f, 0.7f, 0.8f});
    AddPart(mesh, Tinted(puff, kLeafDark), {-0.35f, 0.25f, 0.1f}, {0.55f, 0.5f, 0.55f});
    AddPart(mesh, Tinted(puff, kLeafDark), {0.38f, 0.22f, -0.05f}, {0.5f, 0.45f, 0.5f});
    return mesh;
}

// A gold disc in a ring. Rings come in long rows, most of them far down the track: from
// kFarCoinDistance on they are drawn with fewer facets, which are then a pixel or two each.
MeshData CoinWithSides(int sides, int ringSides) {
    MeshData mesh;
    const Quaternion facing = glm::angleAxis(kPi / 2.0f, Vectors::right);
    AddPart(mesh, Tinted(Cylinder(sides), kGoldDeep), Vector3(0.0f), {0.8f, 0.12f, 0.8f}, facing);
    // The ring already lies in the x-y plane and needs no turn. Its inner edge, 0.43 - 0.075 =
    // 0.355, lies inside the disc's 0.4 radius, which hides the disc's edge.
    mesh.Append(Torus(0.43f, 0.075f, sides, ringSides, 2.0f * kPi, kGold), Matrix4(1.0f));
    return mesh;
}
constexpr float kFarCoinDistance = 30.0f;

MeshData Coin() { return CoinWithSides(14, 5); }
MeshData FarCoin() { return CoinWithSides(8, 3); }

}  // namespace

void RegisterGameModels(MeshRegistry& meshes) {
    meshes.Register("Heart", Heart);
    meshes.Register("Star", Star);
    meshes.Register("Cloud", Cloud);
    meshes.Register("Magnet", Magnet);
    meshes.Register("Scooter", Scooter);
    meshes.Register("Barrier", Barrier);
    meshes.Register("TrafficCone", TrafficCone);
    meshes.Register("Tree", Tree);
    meshes.Register("Rock", Rock);
    meshes.Register("Lamp", Lamp);
    meshes.Register("Bush", Bush);
    meshes.Register("Coin", Coin);
    meshes.Register("FarCoin", FarCoin);
    // Comes after both names are registered. Objects keep naming "Coin" at any distance.
    meshes.RegisterFarStandIn("Coin", "FarCoin", kFarCoinDistance);
}
