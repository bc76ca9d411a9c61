// Graphics: where the game hands recorded GPU work (CommandBuffer) to the
// renderer. The renderer registers a backend while its GL context lives;
// headless runs have none, so executing is a no-op there and the game code
// behaves the same everywhere. Static service; main thread; the game calls
// it from Update/LateUpdate, the backend runs the commands at once. A scene
// renderer also says while it lives that the scene is drawn: work that only
// feeds the picture (limb poses, camera framing) is skipped when nothing is.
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

    // Counted: a renderer adds itself once loaded and removes itself on unload.
    static void AddRenderer();
    static void RemoveRenderer();
    static bool HasRenderer();
};

// A renderer for the length of a scope (tests and tools that pose without GL).
class ScopedRenderer {
public:
    ScopedRenderer() { Graphics::AddRenderer(); }
    ~ScopedRenderer() { Graphics::RemoveRenderer(); }
    ScopedRenderer(const ScopedRenderer&) = delete;
    ScopedRenderer& operator=(const ScopedRenderer&) = delete;
};

}  // namespace tt
