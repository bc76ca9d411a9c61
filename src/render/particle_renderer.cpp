/*
 * Draws the batch's particles with a single instanced call. Load builds the shader, a four-corner
 * quad and a vertex array that pairs the quad with per-instance data. Each frame Prepare stores
 * the camera and repacks the batch, then Draw uploads that list and blends it over the bound
 * framebuffer.
 */
#include "render/particle_renderer.h"

#include <algorithm>
#include <cstdint>

namespace tt::render {

namespace {
// The quad is stretched by its aspect before it is turned, so it keeps its proportions while
// spinning: size 2 with aspect 0.5 gives 1 wide by 2 tall at any angle. vUv comes from the
// unturned corner, so the shape's pattern turns with the quad.
const char* const PARTICLE_VERTEX = R"GLSL(#version 300 es
layout(location = 0) in vec2 aCorner;          // -0.5 .. 0.5
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aSpinAspectShape;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vUv;
out vec4 vColor;
out float vShape;

void main() {
    float s = sin(aSpinAspectShape.x);
    float c = cos(aSpinAspectShape.x);
    vec2 corner = aCorner * vec2(aSpinAspectShape.y, 1.0);
    vec2 r = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    vec3 world = aCenterSize.xyz + (uCameraRight * r.x + uCameraUp * r.y) * aCenterSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vUv = aCorner * 2.0;
    vColor = aColor;
    vShape = aSpinAspectShape.z;
}
)GLSL";

// Shape arrives as a whole number in a float, so the tests sit halfway between values; 0 falls
// through to a plain square. A sparkle ray fades linearly along its axis, to 0.5 halfway out.
const char* const PARTICLE_FRAGMENT = R"GLSL(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vShape;
out vec4 fragColor;

void main() {
    float d = length(vUv);
    float a = 1.0;
    if (vShape > 2.5) {          // ring
        a = smoothstep(0.18, 0.0, abs(d - 0.72));
    } else if (vShape > 1.5) {   // four-pointed sparkle with a soft core
        vec2 q = abs(vUv);
        float rays = max(exp(-q.x * 9.0) * (1.0 - q.y), exp(-q.y * 9.0) * (1.0 - q.x));
        a = clamp(rays + smoothstep(0.45, 0.0, d), 0.0, 1.0);
    } else if (vShape > 0.5) {   // soft dot
        a = smoothstep(1.0, 0.35, d);
    }
    a *= vColor.a;
    if (a < 0.01) discard;
    fragColor = vec4(vColor.rgb, a);
}
)GLSL";

// These must match the layout locations in PARTICLE_VERTEX.
constexpr GLuint A_CORNER = 0, A_CENTER_SIZE = 1, A_COLOR = 2, A_SPIN = 3;

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}
}  // namespace

bool ParticleRenderer::Load() {
    if (loaded) return true;
    if (!shader.Load("particles", PARTICLE_VERTEX, PARTICLE_FRAGMENT)) return false;
    uViewProjection = shader.Location("uViewProjection");
    uCameraRight = shader.Location("uCameraRight");
    uCameraUp = shader.Location("uCameraUp");

    // Ordered for a triangle strip: the second triangle reuses the last two corners of the first.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &cornerBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(A_CORNER);
    glVertexAttribPointer(A_CORNER, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    instanceBufferBytes = ParticleBatch::INITIAL_CAPACITY * sizeof(ParticleInstance);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    const GLuint attributes[] = {A_CENTER_SIZE, A_COLOR, A_SPIN};
    const std::size_t offsets[] = {offsetof(ParticleInstance, centerSize), offsetof(ParticleInstance, color),
                                   offsetof(ParticleInstance, spinAspectShape)};
    // Each pointer call records the buffer bound at that moment, so instanceBuffer must still be
    // bound here. Divisor 1 steps these attributes once per quad instead of once per corner.
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(attributes[i]);
        glVertexAttribPointer(attributes[i], 4, GL_FLOAT, GL_FALSE, stride, Offset(offsets[i]));
        glVertexAttribDivisor(attributes[i], 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    loaded = true;
    return true;
}

// Zeroed names make a repeated call harmless, as when the destructor follows an explicit Unload.
void ParticleRenderer::Unload() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (cornerBuffer) glDeleteBuffers(1, &cornerBuffer);
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    vao = cornerBuffer = instanceBuffer = 0;
    instanceBufferBytes = 0;
    shader.Unload();
    loaded = false;
}

void ParticleRenderer::Prepare(const Mat4& vp) {
    viewProjection = vp;
    // With a symmetric projection the first two rows of view-projection point
    // along the camera's right and up axes in world space.
    const Vec3 right(vp[0][0], vp[1][0], vp[2][0]);
    const Vec3 up(vp[0][1], vp[1][1], vp[2][1]);
    // Normalizing removes the projection's scale. A degenerate matrix keeps the previous axes
    // rather than dividing by zero.
    if (glm::length(right) > 1e-6f) cameraRight = glm::normalize(right);
    if (glm::length(up) > 1e-6f) cameraUp = glm::normalize(up);
    batch.Collect();
}

void ParticleRenderer::Draw() {
    const auto& list = batch.Instances();
    if (!loaded || list.empty()) return;
    const std::size_t bytes = list.size() * sizeof(ParticleInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Growth at least doubles: 2049 particles outgrow the initial 2048, and the buffer goes to
    // room for 4096. The buffer name stays the same, so the vertex array remains valid.
    if (bytes > instanceBufferBytes) instanceBufferBytes = std::max(bytes, instanceBufferBytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles test against the scene's depth but don't write their own, so one quad's
    // transparent parts can't hide another behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader.Use();
    ShaderProgram::Set(uViewProjection, viewProjection);
    ShaderProgram::Set(uCameraRight, cameraRight);
    ShaderProgram::Set(uCameraUp, cameraUp);
    glBindVertexArray(vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Depth clears obey this mask, so it must be back on before the next frame clears.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
}

}  // namespace tt::render
