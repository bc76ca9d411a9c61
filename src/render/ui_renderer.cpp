/*
 * Puts the UI on screen with one texture, one shader and one streamed vertex buffer. Load fills
 * the texture from a baked file or a fresh bake and gives the batch its sprites and fonts. Then,
 * for a frame, Prepare stores the size and camera matrix and has the batch build vertices and
 * commands, and Draw uploads those vertices and replays the commands. Prepare must therefore come
 * before Draw, and both do nothing until Load has succeeded. GL calls are made in Load, Unload and
 * Draw, which need a current context.
 */
#include "render/ui_renderer.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace tt::render {

namespace {
// One program serves both spaces, as Draw swaps uMatrix between the camera matrix and a pixel
// projection. The mode travels as four normalised bytes of which the first is used: 0xFF arrives
// as 1.0 and selects the glyph branch, 0 selects sprite texels.
const char* const UI_VERTEX = R"GLSL(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode.x;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)GLSL";

// Sprite texels are premultiplied; glyph texels carry the distance to the
// outline (0.5 on it), antialiased over one screen pixel whatever the size.
const char* const UI_FRAGMENT = R"GLSL(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in float vMode;
out vec4 oColor;
void main() {
    vec4 t = texture(uAtlas, vUv);
    float w = max(fwidth(t.a) * 0.7, 0.004);
    float glyph = smoothstep(0.5 - w, 0.5 + w, t.a);
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
    oColor = vMode > 0.5 ? c * glyph : c * t;
}
)GLSL";
}  // namespace

bool UiRenderer::Load(const std::string& fontDirectory, const std::string& bakedAtlasFile) {
    // Frees whatever an earlier Load created, so loading again does not leak GL objects.
    Unload();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A baked atlas goes up cell by cell into a cleared texture; a baked-now one as one image.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::WIDTH, UiAtlas::HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // Writes to whichever texture is bound, so the atlas texture has to stay bound until ReadFile
    // returns.
    const UiAtlas::CellSink upload = [](const AtlasCell& c, const std::uint8_t* rgba) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, c.X, c.Y, c.W, c.H, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    };
    std::string error;
    // An empty path skips the read and leaves error empty, which is why the fallback below logs
    // only when a path was given.
    if (bakedAtlasFile.empty() || !atlas.ReadFile(bakedAtlasFile, error, upload)) {
#if TT_UI_ATLAS_BAKED_ONLY
        // This build ships no rasteriser: the atlas comes with the bundle or not at all.
        (void)fontDirectory;
        Log::Error("ui: cannot read the UI atlas '{}': {}", bakedAtlasFile, error);
        return false;
#else
        if (!bakedAtlasFile.empty())
            Log::Error("ui: baked atlas '{}' not used ({}); baking it now", bakedAtlasFile, error);
        if (!atlas.Bake(fontDirectory)) return false;
        // Covers the full atlas, so cells that a failed read had already uploaded are overwritten.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Image.Width, atlas.Image.Height, GL_RGBA,
                        GL_UNSIGNED_BYTE, atlas.Image.Pixels.data());
        // The GPU has its copy; the CPU image is not needed again.
        atlas.Image = AtlasImage();
#endif
    }
    // There are no mipmaps, and GL's default minifying filter expects them; without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The batch receives pointers into atlas, so these members must stay in place for as long as
    // it builds.
    batch.SetResources(&atlas.Sprites, &atlas.Regular, &atlas.Bold);

    // On failure loaded is still false, so Prepare and Draw stay idle; the texture is released by
    // the next Unload or Load.
    if (!shader.Load("ui", UI_VERTEX, UI_FRAGMENT)) return false;
    matrixLocation = shader.Location("uMatrix");
    atlasLocation = shader.Location("uAtlas");

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Remembered so that Draw can tell when a frame outgrows the buffer.
    vertexBufferBytes = UiBatch::INITIAL_VERTICES * sizeof(UiVertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Uv)));
    // Colour and mode are bytes scaled to 0..1 by GL_TRUE, so a colour byte of 255 reaches the
    // shader as 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Mode)));
    // The vertex array has recorded the buffer behind each attribute, so Draw binds the buffer for
    // its upload, not for the attributes.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    loaded = true;
    return true;
}

// Handles return to zero, so a repeated call deletes nothing twice.
void UiRenderer::Unload() {
    shader.Unload();
    if (texture) glDeleteTextures(1, &texture);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    texture = vertexBuffer = vertexArray = 0;
    vertexBufferBytes = 0;
    loaded = false;
}

void UiRenderer::Prepare(const Mat4& viewProjection, const Vec3& cameraPosition, int w, int h) {
    // Stored before the early returns, so that Draw sees a zero-sized window too and skips the
    // frame.
    frameWidth = w;
    frameHeight = h;
    worldMatrix = viewProjection;
    if (!loaded || w <= 0 || h <= 0) return;
    World* world = World::CurrentOrNull();
    if (!world) return;
    batch.Build(world->Ui(), cameraPosition, Vec2(static_cast<float>(w), static_cast<float>(h)));
}

void UiRenderer::Draw() {
    if (!loaded || frameWidth <= 0 || frameHeight <= 0) return;
    const auto& vertices = batch.Vertices();
    if (vertices.empty()) return;
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // At least doubles, so a slowly growing UI does not resize every frame. In vertices: from room
    // for 16384, needing 20000 gives 32768, while needing 40000 gives 40000.
    if (bytes > vertexBufferBytes) vertexBufferBytes = std::max(bytes, vertexBufferBytes * 2);
    // Orphan last frame's storage so the upload never waits for the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader outputs premultiplied colour, so the source factor is one. Red at alpha 0.5 on a
    // white texel leaves the shader as (0.5, 0, 0, 0.5) and is added to half of what lies below.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // World labels are tested against the scene's depth but write none, so overlapping UI quads
    // layer by draw order.
    glDepthMask(GL_FALSE);
    shader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    ShaderProgram::Set(atlasLocation, 0);
    glBindVertexArray(vertexArray);

    // Puts pixel (0, 0) at the lower left with y upwards, the same origin glScissor uses.
    const Mat4 screen =
        glm::ortho(0.0f, static_cast<float>(frameWidth), 0.0f, static_cast<float>(frameHeight), -1.0f, 1.0f);
    // Matches neither 0 nor 1, so the first command drawn sets up the matrix and depth state
    // whichever space it is in.
    int space = -1;
    bool scissor = false;
    for (const UiDrawCommand& c : batch.Commands()) {
        if (c.VertexCount == 0) continue;
        if (static_cast<int>(c.World) != space) {
            space = c.World ? 1 : 0;
            ShaderProgram::Set(matrixLocation, c.World ? worldMatrix : screen);
            if (c.World) {
                // Labels sit on surfaces (price signs on the floor): pull them just in front.
                glEnable(GL_DEPTH_TEST);
                // Less-or-equal lets a label pass at a depth equal to its surface; the negative
                // offset below moves it towards the camera.
                glDepthFunc(GL_LEQUAL);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.0f, -8.0f);
            } else {
                // Screen canvases cover the scene whatever its depth.
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
        }
        // The rectangle is set for each clipped command, while the test itself is switched only on
        // a change.
        if (c.Scissor) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(c.ScissorX, c.ScissorY, c.ScissorWidth, c.ScissorHeight);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.FirstVertex), static_cast<GLsizei>(c.VertexCount));
    }
    // Leaving the scissor test on or depth writes off would also restrict later glClear calls, as
    // both apply to clearing.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace tt::render
