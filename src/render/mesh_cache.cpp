/*
 * Builds the GPU side of the mesh catalogue: Load turns each kind into buffers through BuildMesh
 * and Upload, and the Bind methods then aim a mesh at one batch of instances before it is drawn.
 * Three vertex arrays per mesh share one vertex and one index buffer, so each pass enables just
 * the attributes it reads. The instance buffer is borrowed, and Unload forgets it without deleting
 * it.
 */
#include "render/mesh_cache.h"

#include <algorithm>
#include <cstddef>

#include "engine/log.h"
#include "render/mesh_catalog.h"

namespace tt::render {

namespace {
constexpr GLuint A_POSITION = 0, A_NORMAL = 1, A_COLOR = 2, A_MODEL = 3, A_TINT = 7, A_MATERIAL = 8, A_UV = 9;
// The paint shaders read only a position and a UV.
constexpr GLuint A_PAINT_POSITION = 0, A_PAINT_UV = 1;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A matrix attribute takes four locations, one per column: 3 to 6 here, which is why the tint
// starts at 7.
void PointModelMatrix(GLsizei stride, std::size_t base) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(A_MODEL + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + c * sizeof(Vec4)));
}

// Needs the mesh's vertex array and vertex buffer bound, as each pointer call records the array
// buffer bound at that moment.
void SetUpMeshAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(A_POSITION);
    glVertexAttribPointer(A_POSITION, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(A_NORMAL);
    glVertexAttribPointer(A_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(A_COLOR);
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(A_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(MeshVertex, ColorRgba)));
    glEnableVertexAttribArray(A_UV);
    glVertexAttribPointer(A_UV, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Uv)));
}

// Divisor 1 advances the attribute once per instance instead of once per vertex.
void EnableInstanceAttribute(GLuint index) {
    glEnableVertexAttribArray(index);
    glVertexAttribDivisor(index, 1);
}
}  // namespace

void MeshCache::Upload(std::size_t slot, const MeshData& data) {
    GpuMesh& m = meshes[slot];
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);

    glGenVertexArrays(1, &m.sceneVao);
    glBindVertexArray(m.sceneVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.Indices.size() * sizeof(std::uint16_t)), data.Indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    SetUpMeshAttributes();
    for (GLuint a = A_MODEL; a <= A_MATERIAL; ++a) EnableInstanceAttribute(a);

    glGenVertexArrays(1, &m.shadowVao);
    glBindVertexArray(m.shadowVao);
    // The index buffer binding belongs to the vertex array, so each of the three has to bind it
    // again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glEnableVertexAttribArray(A_POSITION);
    glVertexAttribPointer(A_POSITION, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MeshVertex)),
                          Offset(offsetof(MeshVertex, Position)));
    for (GLuint a = A_MODEL; a < A_MODEL + 4; ++a) EnableInstanceAttribute(a);

    glGenVertexArrays(1, &m.paintVao);
    glBindVertexArray(m.paintVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glEnableVertexAttribArray(A_PAINT_POSITION);
    glVertexAttribPointer(A_PAINT_POSITION, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MeshVertex)),
                          Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(A_PAINT_UV);
    glVertexAttribPointer(A_PAINT_UV, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MeshVertex)),
                          Offset(offsetof(MeshVertex, Uv)));
    // Unbinding keeps later index buffer bindings from changing the paint vertex array.
    glBindVertexArray(0);

    m.indexCount = static_cast<GLsizei>(data.Indices.size());
    // The sphere encloses the bounding box, its radius half the diagonal: a unit cube gives about
    // 0.87.
    m.boundsCenter = (data.BoundsMin + data.BoundsMax) * 0.5f;
    m.boundsRadius = glm::length(data.BoundsMax - data.BoundsMin) * 0.5f;
    // Point the instance attributes somewhere valid before the first frame.
    BindSceneBatch(slot, 0);
    BindShadowBatch(slot, 0);
}

bool MeshCache::Load(GLuint instanceBuffer) {
    // Frees the meshes of an earlier Load; it also zeroes instances, so it has to come before the
    // assignment.
    Unload();
    instances = instanceBuffer;
    for (const EnumEntry& e : EnumTraits<MeshKind>::Entries()) {
        const auto kind = static_cast<MeshKind>(e.value);
        const MeshData data = BuildMesh(kind);
        // The skipped slot keeps an index count of 0, so Has() is false for it while the other
        // kinds still load.
        if (data.Indices.empty()) {
            Log::Error("mesh '{}' has no triangles", e.name);
            continue;
        }
        Upload(Slot(kind), data);
        if (HasLowDetail(kind)) Upload(LowSlot(kind), BuildMesh(kind, MeshDetail::Low));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void MeshCache::Unload() {
    for (GpuMesh& m : meshes) {
        // Zero names are skipped, so destroying a cache that was never loaded makes no GL calls,
        // and resetting the entry makes a second Unload harmless.
        if (m.sceneVao) glDeleteVertexArrays(1, &m.sceneVao);
        if (m.shadowVao) glDeleteVertexArrays(1, &m.shadowVao);
        if (m.paintVao) glDeleteVertexArrays(1, &m.paintVao);
        if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
        if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
        m = GpuMesh{};
    }
    instances = 0;
}

// Leaves the vertex array bound for the draw. ES 3.0 draws take no first instance, so the pointers
// move instead: at 96 bytes each, instance 20 puts Model at 1920, Tint at 1984 and Material at
// 2000.
void MeshCache::BindSceneBatch(std::size_t slot, std::size_t base) const {
    const auto stride = static_cast<GLsizei>(sizeof(SceneInstance));
    glBindVertexArray(meshes[slot].sceneVao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    PointModelMatrix(stride, base + offsetof(SceneInstance, Model));
    glVertexAttribPointer(A_TINT, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(SceneInstance, Tint)));
    glVertexAttribPointer(A_MATERIAL, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(SceneInstance, Material)));
}

// Shadow batches are bare matrices packed 64 bytes apart, not SceneInstance records, so base must
// point at matrix-only data.
void MeshCache::BindShadowBatch(std::size_t slot, std::size_t base) const {
    glBindVertexArray(meshes[slot].shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    PointModelMatrix(static_cast<GLsizei>(sizeof(Mat4)), base);
}

}  // namespace tt::render
