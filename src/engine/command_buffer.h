// CommandBuffer: a list of GPU work recorded by game code and run later in
// one go through Graphics::ExecuteCommandBuffer (render-to-texture passes of
// the surface painting). Every command copies what it needs when it is
// queued: the material's shader and property values, the renderer's mesh and
// world matrix. So two paints queued in one frame paint two spots, and a
// renderer destroyed before execution cannot be reached. Storage is reserved
// up front and kept by Clear, so steady use allocates nothing. Owned by its
// recorder (the PaintManager); main thread; any phase.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/material_property_block.h"
#include "engine/math.h"
#include "engine/mesh_renderer.h"
#include "engine/render_texture.h"

namespace tt {

class Shader;
class ShaderMaterial;

enum class RenderCommandType : std::uint8_t {
    SetRenderTarget = 0,
    DrawRenderer = 1,
    Blit = 2,
    ClearRenderTarget = 3
};

struct RenderCommand {
    RenderCommandType Type = RenderCommandType::SetRenderTarget;
    TextureRef Target;  // SetRenderTarget: the target; Blit: the destination
    TextureRef Source;  // Blit
    // DrawRenderer, Blit: the material as it was when queued (a Blit without one copies).
    const Shader* MaterialShader = nullptr;
    MaterialPropertyBlock Properties;
    // DrawRenderer: the renderer as it was when queued.
    MeshKind Mesh = MeshKind::Box;
    Mat4 Model{1.0f};
    // ClearRenderTarget.
    bool ClearDepth = false;
    bool ClearColor = true;
    Color BackgroundColor = Color::Clear();
};

class CommandBuffer {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 64;

    explicit CommandBuffer(std::string name = {}, std::size_t capacity = DEFAULT_CAPACITY);

    const std::string& name() const { return bufferName; }
    void SetName(std::string name) { bufferName = std::move(name); }

    void SetRenderTarget(const RenderTexture& target);
    // Draws the renderer's mesh with the material into the current target.
    void DrawRenderer(const MeshRenderer& renderer, const ShaderMaterial& material);
    // Copies source into destination, through the material when given ("_MainTex" = source).
    void Blit(const RenderTexture& source, const RenderTexture& destination,
              const ShaderMaterial* material = nullptr);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);

    std::span<const RenderCommand> Commands() const { return commands; }
    std::size_t size() const { return commands.size(); }
    // Forgets the commands, keeps the storage.
    void Clear() { commands.clear(); }

private:
    RenderCommand& Push(RenderCommandType type);

    std::string bufferName;
    std::vector<RenderCommand> commands;
};

}  // namespace tt
