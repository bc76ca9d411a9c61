// ShadowMap: the sun's depth texture and the framebuffer that renders into
// it. Sampled with hardware depth comparison (sampler2DShadow, linear
// filtering gives 2 x 2 PCF per tap). Owned by SceneRenderer; Load/Unload
// with a current GL context, Begin before drawing the casters of a frame.
#pragma once
#include "render/gl.h"

namespace tt::render {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap() { Unload(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Load(int sizePx);
    void Unload();
    // Binds the framebuffer, sets the viewport and clears the depth.
    void Begin() const;
    GLuint Texture() const { return depthTexture; }
    int Size() const { return size; }

private:
    GLuint framebuffer = 0;
    GLuint depthTexture = 0;
    int size = 0;
};

}  // namespace tt::render
