// MeshCache: the GPU copy of every procedural mesh (one vertex and index
// buffer per MeshKind, built once at start-up, and a second, lower-detail
// one for the kinds with round parts) and the vertex array objects
// that combine a mesh with the renderer's per-instance buffer. Owned by
// SceneRenderer; Load/Unload with a current GL context.
#pragma once
#include <array>
#include <cstdint>

#include "engine/math.h"
#include "engine/mesh_renderer.h"
#include "render/gl.h"
#include "render/mesh_builder.h"

namespace tt::render {

struct GpuMesh {
    GLuint sceneVao = 0;   // attributes 0-9: mesh + instance matrix, tint, material, UV
    GLuint shadowVao = 0;  // attributes 0, 3-6: mesh + instance matrix
    GLuint paintVao = 0;   // attributes 0 (position) and 1 (UV): drawn in UV space by the painting
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // Bounding sphere in mesh space, for culling.
    Vec3 boundsCenter{0, 0, 0};
    float boundsRadius = 0;
};

// Per-instance data as the scene pass reads it (attributes 3-8).
struct SceneInstance {
    Mat4 Model{1.0f};
    Vec4 Tint{1, 1, 1, 0};      // linear colour, w = emissive
    Vec4 Material{8, 0, 0, 0};  // shininess, specular, sheen, metallic
};

class MeshCache {
public:
    static constexpr std::size_t KINDS = 32;  // MeshKind values are below this
    static constexpr std::size_t SLOTS = 2 * KINDS;

    MeshCache() = default;
    ~MeshCache() { Unload(); }
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // instanceBuffer: the renderer's per-frame instance buffer (attributes 3-8).
    bool Load(GLuint instanceBuffer);
    void Unload();

    static std::size_t Slot(MeshKind kind) { return static_cast<std::size_t>(kind) % KINDS; }
    // The kind's lower detail; Has() is false for kinds without one.
    static std::size_t LowSlot(MeshKind kind) { return KINDS + Slot(kind); }
    const GpuMesh& Get(std::size_t slot) const { return meshes[slot]; }
    bool Has(std::size_t slot) const { return meshes[slot].indexCount > 0; }

    // Points the instance attributes of a mesh's VAO at a batch inside the instance buffer.
    void BindSceneBatch(std::size_t slot, std::size_t byteOffset) const;
    void BindShadowBatch(std::size_t slot, std::size_t byteOffset) const;

    std::size_t TriangleCount(std::size_t slot) const {
        return static_cast<std::size_t>(meshes[slot].indexCount) / 3;
    }

private:
    void Upload(std::size_t slot, const MeshData& data);
    std::array<GpuMesh, SLOTS> meshes{};
    GLuint instances = 0;
};

}  // namespace tt::render
