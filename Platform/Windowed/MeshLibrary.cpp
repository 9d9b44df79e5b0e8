/*
 * Builds meshes by name the first time they are asked for, uploads them to vertex buffers and
 * answers later requests from a map. Split meshes are kept apart from the plain one by a key that
 * includes their segment counts. References returned by Get stay valid while other meshes are
 * added, but not past Clear, which also needs the GL context still current.
 */
#include "Platform/Windowed/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <set>

#include "Platform/Core/Log.h"
#include "Platform/Render/Looks.h"
#include "Platform/Render/Primitives.h"

MeshLibrary::~MeshLibrary() { Clear(); }

void MeshLibrary::Clear() {
    // Unknown names share the box's buffers: free each buffer once.
    std::set<unsigned> freed;
    for (auto& [name, mesh] : meshes) {
        if (!freed.insert(mesh.vertexArray).second) continue;
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
    }
    meshes.clear();
}

namespace {

// With a registry, it alone decides which names exist; the built-in primitives are asked directly
// only without one.
std::optional<MeshData> BuildNamed(std::string_view name, const MeshRegistry* registry, const glm::ivec3& segments) {
    return registry ? registry->Build(name, segments) : BuildPrimitive(name, segments);
}

}  // namespace

const MeshLibrary::GpuMesh& MeshLibrary::Get(std::string_view name, const MeshRegistry* registry, Log* log,
                                             const glm::ivec3& segments) {
    if (segments != glm::ivec3(1)) {
        // "Box" with segments 4, 1, 2 is stored as "Box@4,1,2".
        const std::string key = std::string(name) + "@" + std::to_string(segments.x) + "," +
                                std::to_string(segments.y) + "," + std::to_string(segments.z);
        if (const auto it = meshes.find(key); it != meshes.end()) return it->second;
        if (std::optional<MeshData> data = BuildNamed(name, registry, segments)) return Upload(key, *data);
        // A name that cannot be built split goes through the plain lookup, which logs it and
        // settles on the box.
        return Get(name, registry, log);
    }
    if (const auto it = meshes.find(name); it != meshes.end()) return it->second;
    if (std::optional<MeshData> data = BuildNamed(name, registry, glm::ivec3(1))) return Upload(name, *data);
    if (log) log->Error("renderer: no mesh named \"" + std::string(name) + "\", drawing a box");
    // "Box" itself must be buildable, or this call would recurse without end. Storing its handles
    // under the unknown name makes later plain lookups succeed, hence the single log line.
    const GpuMesh box = Get("Box", registry, log);
    return meshes.emplace(std::string(name), box).first->second;
}

const MeshLibrary::GpuMesh& MeshLibrary::Upload(std::string_view name, const MeshData& data) {
    GpuMesh mesh;
    mesh.vertexCount = static_cast<int>(data.vertices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // These six advance once per instance. Their pointers are not set here, so the caller must set
    // them before drawing.
    for (GLuint attribute = 3; attribute <= 8; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    // Unbound so that later attribute calls elsewhere cannot alter this mesh's layout.
    glBindVertexArray(0);
    return meshes.insert_or_assign(std::string(name), mesh).first->second;
}
