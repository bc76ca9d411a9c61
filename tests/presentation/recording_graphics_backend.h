// A graphics backend for tests: registered for the fixture's lifetime, it
// keeps a copy of every command it is asked to run and every texture release,
// so tests see what really left the game, in order.
#pragma once
#include <vector>

#include "engine/command_buffer.h"
#include "engine/graphics.h"
#include "engine/shader.h"

namespace tt::test {

class RecordingGraphicsBackend : public IGraphicsBackend {
public:
    RecordingGraphicsBackend() { Graphics::SetBackend(this); }
    ~RecordingGraphicsBackend() override { Graphics::SetBackend(nullptr); }

    void Execute(const CommandBuffer& commands) override {
        if (!commands.Commands().empty()) ++executions;
        for (const RenderCommand& c : commands.Commands()) executed.push_back(c);
    }
    void OnTextureReleased(TextureRef texture) override { released.push_back(texture); }

    // Only the draws that paint a spot (not the UV-island pass).
    std::vector<RenderCommand> SpotDraws() const {
        const int prepare = Shader::PropertyToID("_PrepareUV");
        std::vector<RenderCommand> out;
        for (const RenderCommand& c : executed)
            if (c.Type == RenderCommandType::DrawRenderer && c.Properties.GetFloat(prepare) == 0.0f)
                out.push_back(c);
        return out;
    }

    std::vector<RenderCommand> executed;
    std::vector<TextureRef> released;
    int executions = 0;
};

}  // namespace tt::test
