// Graphics: where the game hands recorded GPU work (CommandBuffer) to the
// renderer. The renderer registers a backend while its GL context lives;
// headless runs have none, so executing is a no-op there and the game code
// behaves the same everywhere. Static service; main thread; the game calls
// it from Update/LateUpdate, the backend runs the commands at once.
#pragma once

#include "engine/render_texture.h"

namespace tt {

class CommandBuffer;

class IGraphicsBackend {
public:
    virtual ~IGraphicsBackend() = default;
    virtual void Execute(const CommandBuffer& commands) = 0;
    // The texture's GPU objects may go.
    virtual void OnTextureReleased(TextureRef texture) = 0;
};

class Graphics {
public:
    static void ExecuteCommandBuffer(const CommandBuffer& commands);
    // Null unregisters; the renderer does so before its context goes.
    static void SetBackend(IGraphicsBackend* backend);
    static IGraphicsBackend* Backend();
    static void NotifyTextureReleased(TextureRef texture);
};

}  // namespace tt
