#include <gtest/gtest.h>

#include "Platform/Render/Looks.h"

TEST(MeshRegistry, AFarStandInIsDrawnFromItsDistanceOnAndOnlyForItsMesh) {
    MeshRegistry meshes;
    meshes.RegisterFarStandIn("Ring", "FarRing", 30.0f);
    struct Case {
        const char* mesh;
        float distance;
        const char* drawn;
    };
    // The bound is inclusive: 29.9 keeps Ring, exactly 30.0 already draws FarRing.
    for (const Case c : {Case{"Ring", 29.9f, "Ring"}, Case{"Ring", 30.0f, "FarRing"}, Case{"Ring", 500.0f, "FarRing"},
                         Case{"Box", 500.0f, "Box"}}) {
        EXPECT_EQ(meshes.AtDistance(c.mesh, c.distance), c.drawn) << c.mesh << " at " << c.distance;
    }
}
