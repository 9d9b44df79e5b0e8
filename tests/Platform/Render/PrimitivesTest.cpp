/*
 * Builds the named primitive meshes and checks their size, normals, facing and subdivision. Meshes
 * are plain triangle lists without indices, so the tests walk the vertices in threes.
 */
#include <gtest/gtest.h>

#include "Platform/Render/Primitives.h"

namespace {

// Averages three consecutive vertices, so first must be a multiple of 3 for them to belong to one
// triangle.
Vector3 Centroid(const MeshData& mesh, size_t first) {
    return (mesh.vertices[first].position + mesh.vertices[first + 1].position + mesh.vertices[first + 2].position) /
           3.0f;
}

}  // namespace

TEST(Primitives, EveryNameBuildsAClosedLookingMeshInsideItsBox) {
    for (std::string_view name : PrimitiveNames()) {
        const std::optional<MeshData> mesh = BuildPrimitive(name);
        ASSERT_TRUE(mesh) << name;
        EXPECT_GT(mesh->TriangleCount(), 0) << name;
        EXPECT_EQ(mesh->vertices.size() % 3, 0u) << name;
        Vector3 min, max;
        mesh->Bounds(min, max);
        // Documented sizes are all within a couple of units of the origin.
        EXPECT_LE(glm::length(max - min), 4.0f) << name;
        for (const MeshVertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
    }
    EXPECT_FALSE(BuildPrimitive("Teapot"));
    EXPECT_FALSE(IsPrimitiveName("Teapot"));
    EXPECT_TRUE(IsPrimitiveName("RoundedBox"));
}

TEST(Primitives, ConvexShapesFaceOutwardSoCullingKeepsTheirFronts) {
    for (std::string_view name :
         {"Box", "RoundedBox", "Cylinder", "Cone", "Sphere", "Capsule", "Octahedron", "Wedge"}) {
        const MeshData mesh = *BuildPrimitive(name);
        Vector3 centre(0.0f);  // inside any convex shape
        // An average of a convex shape's vertices cannot lie outside it, so an outward normal must
        // point away from this centre on every triangle.
        for (const MeshVertex& v : mesh.vertices) centre += v.position / static_cast<float>(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
            EXPECT_GT(glm::dot(mesh.vertices[i].normal, Centroid(mesh, i) - centre), 0.0f)
                << name << " triangle " << i / 3;
        }
    }
}

TEST(Primitives, SplitMeshesCoverTheSameSurfaceInSmallerPieces) {
    const MeshData box = *BuildPrimitive("Box");
    const MeshData split = *BuildPrimitive("Box", {1, 1, 8});
    // Two end faces of one cell and four long sides of eight make 34 cells, at two triangles each
    // 68.
    EXPECT_EQ(split.TriangleCount(), 2 * (2 * 1 + 4 * 8));
    Vector3 min, max, splitMin, splitMax;
    box.Bounds(min, max);
    split.Bounds(splitMin, splitMax);
    EXPECT_EQ(min, splitMin);
    EXPECT_EQ(max, splitMax);
    for (size_t i = 0; i < split.vertices.size(); i += 3) {
        // Eight cells along a box one unit long are 0.125 deep each; the small extra absorbs
        // rounding.
        EXPECT_LE(std::abs(split.vertices[i].position.z - split.vertices[i + 1].position.z), 0.125f + 1e-5f);
    }
    // Meshes without a grid of their own are halved until small enough, keeping their facing.
    const MeshData cone = *BuildPrimitive("Cone");
    const MeshData splitCone = *BuildPrimitive("Cone", {4, 4, 4});
    EXPECT_GT(splitCone.TriangleCount(), cone.TriangleCount());
    for (size_t i = 0; i < splitCone.vertices.size(); i += 3) {
        // The bound is loose because the centroid is measured from the origin and not from the
        // cone's own centre.
        EXPECT_GT(glm::dot(splitCone.vertices[i].normal, Centroid(splitCone, i)), -0.5f);
    }
}
