/*
 * Turns a DrawList into OpenGL calls for one frame. Draw resolves each item to a mesh name, a
 * split and a squared distance in sorted, BuildBatches turns that list into one instance per entry
 * plus runs sharing a mesh, and DrawBatches issues one instanced call per run. The vectors are
 * linked by index: a batch's first is a position in both instances and sorted, so the entries must
 * keep their order once the batches exist. Init has to succeed before Prepare or Draw, and the GL
 * context must be current throughout.
 */
#include "Platform/Windowed/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Platform/Render/Looks.h"
#include "Platform/Windowed/ShaderSources.h"

namespace {

// The version goes first because GLSL accepts only blanks and comments ahead of its version
// directive.
std::string Preamble() { return std::string(ShaderSources::kVersion) + ShaderSources::kCurve + ShaderSources::kFog; }

std::string WithPreamble(const char* body) { return Preamble() + body; }

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

Vector3 HorizontalForward(const Vector3& forward) {
    const Vector3 flat(forward.x, 0.0f, forward.z);
    const float length = glm::length(flat);
    // Looking straight up or down leaves almost no horizontal part to divide by, so a fixed
    // direction stands in.
    return length > 1e-4f ? flat / length : Vectors::forward;
}

// How finely a mesh must be split to bend smoothly. The bend depends only on the distance ahead,
// so only axes that reach far along the view are split, in pieces of about eight units.
glm::ivec3 SegmentsFor(const Matrix4& model, const Vector3& ahead, bool curved) {
    glm::ivec3 segments(1);
    if (!curved) return segments;
    for (int axis = 0; axis < 3; ++axis) {
        // A model column is one mesh unit along that axis in world space, scale included, so this
        // is how far that unit runs along the view.
        const float reach = std::abs(glm::dot(Vector3(model[axis]), ahead));
        if (reach <= 10.0f) continue;
        // Doubling stops once pieces of eight units cover the reach: 30 gives 4 pieces of 7.5, 100
        // gives 16 of 6.25. Powers of two keep the different splits few, so more objects share a
        // batch. At the cap of 32, a reach beyond 256 gets pieces longer than eight.
        int pieces = 1;
        while (pieces < 32 && static_cast<float>(pieces) * 8.0f < reach) pieces *= 2;
        segments[axis] = pieces;
    }
    return segments;
}

// Compares x, then y, then z, which gives the sort in Draw the strict order it needs; glm vectors
// have no less-than of their own.
bool SegmentsBefore(const glm::ivec3& a, const glm::ivec3& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

}  // namespace

// A name of 0 means Init never got as far as creating it. WindowedFace declares its window before
// this renderer, so the window is still there when these calls run.
WorldRenderer::~WorldRenderer() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (billboardBuffer) glDeleteBuffers(1, &billboardBuffer);
    if (billboardArray) glDeleteVertexArrays(1, &billboardArray);
}

bool WorldRenderer::Init(std::string& error) {
    using namespace ShaderSources;
    if (!meshProgram.Build(WithPreamble(kMeshVertex), WithPreamble(kMeshFragment), error)) return false;
    if (!sky.Init(Preamble(), error)) return false;
    if (!billboardProgram.Build(WithPreamble(kBillboardVertex), WithPreamble(kBillboardFragment), error)) {
        return false;
    }
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &billboardBuffer);
    glGenVertexArrays(1, &billboardArray);
    glBindVertexArray(billboardArray);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
    glEnableVertexAttribArray(0);
    // Four floats starting at position take in size as the fourth, which the static_assert below
    // guards. The call also records billboardBuffer in the vertex array, so DrawBillboards need
    // only refill that buffer.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                          reinterpret_cast<void*>(offsetof(Billboard, position)));
    // Advances once per instance, so the four corners of a quad read the same particle.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                          reinterpret_cast<void*>(offsetof(Billboard, color)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    static_assert(offsetof(Billboard, size) == offsetof(Billboard, position) + sizeof(Vector3));
    return true;
}

void WorldRenderer::Prepare(glm::ivec2 viewport) {
    // Every pass a frame of play makes: the sky and its blit, an opaque and a see-through mesh on
    // the curve, and a particle, in front of a camera looking at the horizon.
    DrawList list;
    list.hasCamera = true;
    list.camera.position = {0.0f, 2.0f, 0.0f};
    list.camera.view = glm::lookAtLH(list.camera.position, Vector3(0.0f, 2.0f, 10.0f), Vectors::up);
    // A viewport of zero height would otherwise divide by zero.
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    list.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.3f, 200.0f);
    list.curveStrength = 0.001f;
    DrawItem item;
    item.mesh = "Box";
    item.model = glm::translate(Matrix4(1.0f), Vector3(0.0f, 2.0f, 8.0f));
    list.Add(item);
    // Another mesh, or it would join the opaque box's batch and its pass would not be drawn.
    item.mesh = "Quad";
    item.color.a = 0.5f;
    list.Add(item);
    list.billboards.push_back({Vector3(0.0f, 2.0f, 6.0f), 0.5f, Vector4(1.0f)});
    RenderStats stats;
    Draw(list, viewport, 0.0f, stats, nullptr);
    // The stand-in's meshes are the primitives; the game's registry may name its own.
    meshes.Clear();
}

void WorldRenderer::HideFromMeshes(glm::ivec2 viewport, const PixelBox& hidden) const {
    if (hidden.Empty()) return;
    // Nearer than anything: every mesh fails the depth test there before it is shaded.
    glEnable(GL_SCISSOR_TEST);
    // The box counts rows from the top and GL from the bottom: in a viewport 720 high, rows 100 to
    // 300 become a scissor starting at 420 and 200 high.
    glScissor(hidden.min.x, viewport.y - hidden.max.y, hidden.max.x - hidden.min.x, hidden.max.y - hidden.min.y);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The clear depth is lasting GL state; left at 0, the next frame's full clear would hide every
    // mesh.
    glClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);
}

// The program must already be in use, since Set is given only a uniform location; both callers
// call Use first.
void WorldRenderer::SetCommonUniforms(const GlProgram& program, const DrawList& list) const {
    GlProgram::Set(program.Uniform("uViewProjection"), list.camera.projection * list.camera.view);
    GlProgram::Set(program.Uniform("uCameraPosition"), list.camera.position);
    GlProgram::Set(program.Uniform("uCameraForward"), HorizontalForward(list.camera.forward));
    GlProgram::Set(program.Uniform("uCurveStrength"), list.curveStrength);
    GlProgram::Set(program.Uniform("uCurveSideways"), list.curveSideways);
    GlProgram::Set(program.Uniform("uFogColor"), Rgb(list.lighting.fogColor));
    GlProgram::Set(program.Uniform("uFogRange"), Vector2(list.lighting.fogStart, list.lighting.fogEnd));
}

void WorldRenderer::Draw(const DrawList& list, glm::ivec2 viewport, float seconds, RenderStats& stats, Log* log,
                         const PixelBox& hidden) {
    if (list.hasCamera) sky.Render(list, viewport, seconds, stats);
    glViewport(0, 0, viewport.x, viewport.y);
    // The haze colour is also the sky below the horizon, so the sky needs drawing only above it.
    const Color& haze = list.lighting.fogColor;
    glClearColor(haze.r, haze.g, haze.b, 1.0f);
    // A clear skips the depth buffer while depth writes are off, so they are turned on whatever an
    // earlier pass left behind.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.hasCamera) return;
    sky.DrawBack(viewport, hidden, stats);
    HideFromMeshes(viewport, hidden);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // Opaque: grouped by mesh, each draw near to far and the draws ordered by their nearest object,
    // so hidden pixels fail the depth test before they are shaded. Transparent: far to near,
    // neighbours of one mesh still share a draw.
    const bool curved = list.curveStrength != 0.0f || list.curveSideways != 0.0f;
    const Vector3 ahead = HorizontalForward(list.camera.forward);
    const Vector3 eye = list.camera.position;
    auto sortedEntry = [&](const DrawItem& item) {
        const Vector3 offset = Vector3(item.model[3]) - eye;
        const float distance2 = glm::dot(offset, offset);
        const std::string_view mesh =
            list.meshes ? list.meshes->AtDistance(item.mesh, std::sqrt(distance2)) : item.mesh;
        return Sorted{&item, mesh, SegmentsFor(item.model, ahead, curved), distance2};
    };
    // Entries point into the list, so they are good only during this call; the vector is a member
    // to keep its memory between frames.
    sorted.clear();
    for (const DrawItem& item : list.opaque) sorted.push_back(sortedEntry(item));
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        // Each split of a mesh is fetched as a mesh of its own, so equal splits must sit together
        // or they would break up a batch.
        if (a.segments != b.segments) return SegmentsBefore(a.segments, b.segments);
        return a.distance2 < b.distance2;
    });
    const size_t opaqueCount = sorted.size();
    for (const DrawItem& item : list.transparent) sorted.push_back(sortedEntry(item));
    std::stable_sort(sorted.begin() + static_cast<ptrdiff_t>(opaqueCount), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.distance2 > b.distance2; });
    BuildBatches(sorted, list.meshes, log);
    // Stays at the batch count when nothing transparent follows, so the opaque pass takes every
    // batch. With batches starting at 0, 4 and 7 and an opaqueCount of 7, it becomes 2.
    size_t firstTransparentBatch = batches.size();
    for (size_t i = 0; i < batches.size(); ++i) {
        if (batches[i].first >= opaqueCount) {
            firstTransparentBatch = i;
            break;
        }
    }
    // One instance per sorted entry, so a batch's first instance is its nearest object.
    std::stable_sort(
        batches.begin(), batches.begin() + static_cast<ptrdiff_t>(firstTransparentBatch),
        [this](const Batch& a, const Batch& b) { return sorted[a.first].distance2 < sorted[b.first].distance2; });

    meshProgram.Use();
    SetCommonUniforms(meshProgram, list);
    const Lighting& light = list.lighting;
    GlProgram::Set(meshProgram.Uniform("uLightDirection"), glm::normalize(light.lightDirection));
    GlProgram::Set(meshProgram.Uniform("uLightColor"), Rgb(light.lightColor));
    GlProgram::Set(meshProgram.Uniform("uSkyAmbient"), Rgb(light.skyAmbient));
    GlProgram::Set(meshProgram.Uniform("uGroundAmbient"), Rgb(light.groundAmbient));
    // This binding must last through DrawBatches, whose attribute pointers take whichever array
    // buffer is bound at the time.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world seen through a GL projection
    glDisable(GL_BLEND);
    DrawBatches(0, firstTransparentBatch, stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: 0.5 over
    // 1.0 gives 0.5 + 0.5 = 1.0, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depth but do not write their own,
    // so they cannot cut out particles drawn later behind them.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);  // shadows and decals lie on the ground without flicker
    DrawBatches(firstTransparentBatch, batches.size(), stats);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glDisable(GL_CULL_FACE);
    DrawBillboards(list, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void WorldRenderer::BuildBatches(const std::vector<Sorted>& items, const MeshRegistry* meshRegistry, Log* log) {
    instances.clear();
    batches.clear();
    for (const Sorted& entry : items) {
        const DrawItem* item = entry.item;
        // Batches keep this mesh's address and compare by it, so it must stay put until the frame
        // is drawn.
        const MeshLibrary::GpuMesh& mesh = meshes.Get(entry.mesh, meshRegistry, log, entry.segments);
        if (batches.empty() || batches.back().mesh != &mesh ||
            batches.back().first + batches.back().count != instances.size()) {
            // Only neighbours join: meshes A, A, B, A give batches starting at 0, 2 and 3 with
            // counts 2, 1 and 1.
            batches.push_back({&mesh, instances.size(), 0});
        }
        instances.push_back({item->model, item->color, Vector4(item->emissive, 0.0f)});
        ++batches.back().count;
    }
}

void WorldRenderer::DrawBatches(size_t from, size_t to, RenderStats& stats) {
    for (size_t i = from; i < to; ++i) {
        const Batch& batch = batches[i];
        glBindVertexArray(batch.mesh->vertexArray);
        // OpenGL 3.3 draws have no base instance, so the attributes are pointed at the batch's
        // first instance instead. An Instance is 96 bytes, so a batch starting at 10 reads from
        // byte 960. Using first rather than a running total also lets Draw reorder the batches.
        const size_t base = batch.first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            // A matrix attribute takes one location per column, here 3 to 6. Only the source is
            // set; enabling locations 3 to 8 and stepping them per instance is left to the mesh's
            // vertex array.
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(Vector4)));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, emissive)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, batch.mesh->vertexCount, static_cast<GLsizei>(batch.count));
        stats.drawCalls += 1;
        stats.triangles += static_cast<long>(batch.mesh->vertexCount / 3) * static_cast<long>(batch.count);
    }
}

void WorldRenderer::DrawBillboards(const DrawList& list, RenderStats& stats) {
    if (list.billboards.empty()) return;
    billboardProgram.Use();
    // Uniforms belong to one program, so those set for the meshes do not carry over.
    SetCommonUniforms(billboardProgram, list);
    const Matrix4& view = list.camera.view;
    // glm indexes by column first, so this reads the view matrix's first row, which is the
    // camera's right in world space because a rotation's inverse is its transpose. The up vector
    // is the second row.
    GlProgram::Set(billboardProgram.Uniform("uCameraRight"), Vector3(view[0][0], view[1][0], view[2][0]));
    GlProgram::Set(billboardProgram.Uniform("uCameraUp"), Vector3(view[0][1], view[1][1], view[2][1]));
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.billboards.size() * sizeof(Billboard)),
                 list.billboards.data(), GL_STREAM_DRAW);
    glBindVertexArray(billboardArray);
    // Both attributes step per instance, so the shader has only the vertex index to tell the
    // corners apart. Four strip vertices make the two triangles counted below, and particles blend
    // in list order.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.billboards.size()));
    stats.drawCalls += 1;
    stats.triangles += 2 * static_cast<long>(list.billboards.size());
}
