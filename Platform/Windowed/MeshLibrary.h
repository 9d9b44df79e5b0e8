#pragma once
#include <map>
#include <string>
#include <string_view>

#include "Platform/Render/MeshData.h"

class Log;
class MeshRegistry;

// The named meshes on the GPU, built on first use. Each has its own vertex array whose
// per-instance attributes (model matrix, colour, emissive) the caller points into its instance buffer.
class MeshLibrary {
public:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        int vertexCount = 0;
    };

    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The primitive, or else the registered mesh, of that name; an unknown name gives the box, with
    // one log line per name. With segments above 1 the mesh is split that finely along its axes (to
    // bend with the curve).
    const GpuMesh& Get(std::string_view name, const MeshRegistry* registry, Log* log,
                       const glm::ivec3& segments = glm::ivec3(1));
    const GpuMesh& Upload(std::string_view name, const MeshData& data);
    // Frees every mesh; the next Get builds it again.
    void Clear();

private:
    std::map<std::string, GpuMesh, std::less<>> meshes;
};
