// ParticleRenderer: draws every live particle as a camera-facing quad, cut
// into a square, soft dot, sparkle or ring in the fragment shader, unlit and
// alpha-blended over the scene (depth-tested, not depth-writing). One
// instanced draw per frame. Owned by the front end beside SceneRenderer:
// Load once the GL context is current; Prepare after the scene's Prepare,
// Draw after the scene's Draw and before the UI. Allocation-free in steady play.
#pragma once
#include <cstddef>

#include "engine/math.h"
#include "render/gl.h"
#include "render/particle_batch.h"
#include "render/shader_program.h"

namespace tt::render {

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer() { Unload(); }
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool Load();
    void Unload();
    // CPU half: the view of the scene pass and the packed particle list.
    void Prepare(const Mat4& viewProjection);
    // GL half: into the bound framebuffer, over the scene's depth.
    void Draw();
    int DrawnParticles() const { return static_cast<int>(batch.Instances().size()); }

private:
    ShaderProgram shader;
    ParticleBatch batch;
    GLuint vao = 0;
    GLuint cornerBuffer = 0;
    GLuint instanceBuffer = 0;
    std::size_t instanceBufferBytes = 0;
    Mat4 viewProjection{1.0f};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    GLint uViewProjection = -1, uCameraRight = -1, uCameraUp = -1;
    bool loaded = false;
};

}  // namespace tt::render
