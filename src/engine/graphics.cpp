/*
 * Holds a process-wide backend pointer, which it does not own, and a count of renderers. Commands
 * and texture notices go straight to the backend, or are dropped when none is set.
 */
#include "engine/graphics.h"

namespace tt {

namespace {
IGraphicsBackend*& Current() {
    static IGraphicsBackend* backend = nullptr;
    return backend;
}
int& Renderers() {
    static int count = 0;
    return count;
}
}  // namespace

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    if (IGraphicsBackend* b = Current()) b->Execute(commands);
}

void Graphics::SetBackend(IGraphicsBackend* backend) {
    Current() = backend;
}

IGraphicsBackend* Graphics::Backend() {
    return Current();
}

void Graphics::AddRenderer() {
    ++Renderers();
}

void Graphics::RemoveRenderer() {
    // A removal without a matching add leaves the count at zero.
    if (Renderers() > 0) --Renderers();
}

bool Graphics::HasRenderer() {
    return Renderers() > 0;
}

void Graphics::NotifyTextureReleased(TextureRef texture) {
    if (IGraphicsBackend* b = Current()) b->OnTextureReleased(texture);
}

}  // namespace tt
