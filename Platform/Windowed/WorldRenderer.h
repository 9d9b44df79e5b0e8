#pragma once
#include <string>
#include <vector>

#include "Platform/Render/DrawList.h"
#include "Platform/Windowed/CanvasCover.h"
#include "Platform/Windowed/GlProgram.h"
#include "Platform/Windowed/MeshLibrary.h"
#include "Platform/Windowed/RenderStats.h"
#include "Platform/Windowed/SkyLayer.h"

class Log;

// The 3D pass: the sky over a frame cleared to the haze colour, opaque meshes grouped by mesh into
// instanced draws, see-through meshes far to near, then particles as instanced billboards. The draw
// count grows with the number of distinct meshes on screen, not with the number of objects.
class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Init(std::string& error);
    // Pixels of `hidden` (origin top left) are left unshaded where the driver allows: something
    // opaque is drawn over them afterwards.
    void Draw(const DrawList& list, glm::ivec2 viewport, float seconds, RenderStats& stats, Log* log,
              const PixelBox& hidden = {});
    // Draws a small stand-in scene into the back buffer, which the first frame clears: the driver
    // compiles its shader variants and sizes the sky's target here, not during a frame of play.
    void Prepare(glm::ivec2 viewport);

private:
    struct Instance {
        Matrix4 model;
        Vector4 color;
        Vector4 emissive;
    };
    struct Batch {
        const MeshLibrary::GpuMesh* mesh;
        size_t first;
        size_t count;
    };

    void SetCommonUniforms(const GlProgram& program, const DrawList& list) const;
    void HideFromMeshes(glm::ivec2 viewport, const PixelBox& hidden) const;
    struct Sorted {
        const DrawItem* item;
        std::string_view mesh;  // the item's, or its stand-in at this distance
        glm::ivec3 segments;
        float distance2;  // squared, from the eye to the object's origin
    };
    void BuildBatches(const std::vector<Sorted>& items, const MeshRegistry* meshRegistry, Log* log);
    void DrawBatches(size_t from, size_t to, RenderStats& stats);
    void DrawBillboards(const DrawList& list, RenderStats& stats);

    GlProgram meshProgram;
    SkyLayer sky;
    GlProgram billboardProgram;
    MeshLibrary meshes;
    unsigned instanceBuffer = 0;
    unsigned billboardArray = 0;
    unsigned billboardBuffer = 0;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<Sorted> sorted;
};
