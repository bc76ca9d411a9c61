/*
 * Keeps one process-wide backend pointer and forwards to it; while none is registered, commands
 * and release notices are dropped, not queued for a backend that is set later.
 */
#include "engine/graphics.h"

namespace tt {

namespace {
IGraphicsBackend*& Current() {
    static IGraphicsBackend* backend = nullptr;
    return backend;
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

void Graphics::NotifyTextureReleased(TextureRef texture) {
    if (IGraphicsBackend* b = Current()) b->OnTextureReleased(texture);
}

}  // namespace tt
