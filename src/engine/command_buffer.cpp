/*
 * Recording goes through Push, which appends a command with default fields; the caller then fills
 * in just those its type uses. Nothing is drawn here, and the list keeps call order, so a
 * SetRenderTarget has to be queued ahead of the draws meant for it.
 */
#include "engine/command_buffer.h"

#include "engine/shader_material.h"
#include "engine/transform.h"

namespace tt {

CommandBuffer::CommandBuffer(std::string name, std::size_t capacity) : bufferName(std::move(name)) {
    commands.reserve(capacity);
}

// The reference holds only until the next Push, since growing past the reserved capacity moves the
// commands.
RenderCommand& CommandBuffer::Push(RenderCommandType type) {
    RenderCommand& c = commands.emplace_back();
    c.Type = type;
    return c;
}

void CommandBuffer::SetRenderTarget(const RenderTexture& target) {
    Push(RenderCommandType::SetRenderTarget).Target = target.ref();
}

void CommandBuffer::DrawRenderer(const MeshRenderer& renderer, const ShaderMaterial& material) {
    RenderCommand& c = Push(RenderCommandType::DrawRenderer);
    c.MaterialShader = material.shader();
    c.Properties = material.properties();
    c.Mesh = renderer.Mesh;
    c.Model = renderer.transform()->LocalToWorldMatrix();
}

void CommandBuffer::Blit(const RenderTexture& source, const RenderTexture& destination,
                         const ShaderMaterial* material) {
    RenderCommand& c = Push(RenderCommandType::Blit);
    c.Source = source.ref();
    c.Target = destination.ref();
    // Without a material, MaterialShader stays null, which marks a plain copy.
    if (material) {
        c.MaterialShader = material->shader();
        c.Properties = material->properties();
    }
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    RenderCommand& c = Push(RenderCommandType::ClearRenderTarget);
    c.ClearDepth = clearDepth;
    c.ClearColor = clearColor;
    c.BackgroundColor = backgroundColor;
}

}  // namespace tt
