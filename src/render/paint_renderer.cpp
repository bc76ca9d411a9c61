/*
 * Runs recorded painting commands on the GPU and owns the GL textures behind the RenderTexture
 * handles. Load compiles the paint shaders and registers this object as the Graphics backend;
 * Execute then plays a command buffer in order, drawing meshes through their paint VAO or copying
 * one texture to another. Ensure creates a texture with its framebuffer on first use, whether a
 * command, a material property or TextureOf asks for it. Calls that reach GL need the context to
 * be current.
 */
#include "render/paint_renderer.h"

#include <string>

#include "engine/command_buffer.h"
#include "engine/log.h"
#include "render/mesh_cache.h"

namespace tt::render {

namespace {
// Covers the target with one triangle made from gl_VertexID alone: ids 0, 1 and 2 give UVs (0,0),
// (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3). Clipping leaves exactly the 0 to 1 UV
// range, and no vertex buffer is needed.
const char* const COPY_SOURCE = R"GLSL(
#ifdef VERTEX
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
in vec2 vUv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv); }
#endif
)GLSL";

// Both stages come from one text, split by the VERTEX and FRAGMENT defines. The #line directive
// keeps the added header out of the line numbers in GL error messages.
bool Compile(ShaderProgram& program, const std::string& file, const std::string& body) {
    // #version must open the text, so the stage switch comes after it.
    const std::string vertex = "#version 300 es\n#define VERTEX\n#line 1\n" + body;
    const std::string fragment = "#version 300 es\n#define FRAGMENT\n#line 1\n" + body;
    return program.Load(file, vertex.c_str(), fragment.c_str());
}
}  // namespace

// All or nothing: the first shader that is missing or fails to compile undoes the whole load and
// leaves painting off. The mesh cache is kept by pointer and has to outlive its use here.
bool PaintRenderer::Load(const MeshCache& meshes) {
    Unload();
    meshCache = &meshes;
    mainTexId = Shader::PropertyToID("_MainTex");
    bool ok = Compile(copy.program, "paint copy", COPY_SOURCE);
    for (std::size_t i = 0; i < programs.size() && ok; ++i) {
        const Shader* s = Shader::Find(SHADER_NAMES[i]);
        if (!s) {
            ok = false;
            break;
        }
        // ProgramOf later matches commands by this pointer, not by name.
        programs[i].shader = s;
        // A failure is one error line with the file and the GL log.
        ok = Compile(programs[i].program, Shader::FileNameOf(s->name()), s->source());
        programs[i].model = programs[i].program.Location("uModel");
    }
    if (!ok) {
        Log::Info("painting is off: its shaders did not load");
        Unload();
        return false;
    }
    glGenVertexArrays(1, &emptyVao);
    targets.reserve(64);
    loaded = true;
    // Registered last, so Graphics never gets a backend that is only half loaded.
    Graphics::SetBackend(this);
    return true;
}

void PaintRenderer::Unload() {
    // Only removes itself, so a backend registered by someone else stays in place.
    if (Graphics::Backend() == this) Graphics::SetBackend(nullptr);
    for (Target& t : targets) Drop(t);
    targets.clear();
    for (Program& p : programs) {
        p.program.Unload();
        p.shader = nullptr;
        // Locations belong to the unloaded program and would be wrong for a newly linked one.
        p.locations.clear();
    }
    copy.program.Unload();
    copy.locations.clear();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
    loaded = false;
}

void PaintRenderer::Drop(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    t = Target{};
}

// Returns null when the renderer is not loaded or the handle is unknown. Otherwise the slot
// indexes targets, and the full handle is compared because slots are reused.
PaintRenderer::Target* PaintRenderer::Ensure(TextureRef ref) {
    const RenderTexture::Info* info = RenderTexture::Find(ref);
    if (!loaded || !info) return nullptr;
    if (ref.Slot >= targets.size()) targets.resize(ref.Slot + 1);
    Target& t = targets[ref.Slot];
    if (t.texture && t.ref == ref) return &t;
    Drop(t);  // a slot reused by a newer texture
    t.ref = ref;
    t.width = info->width;
    t.height = info->height;
    // Made in the middle of a pass (a texture property): put the pass's target back afterwards.
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLint filter = info->filter == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, t.width, t.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    // An incomplete target is logged but kept, so later calls return it without trying again.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("paint: a {} x {} render texture cannot be drawn into", t.width, t.height);
    // New texture storage has undefined contents, so it starts as transparent black.
    glViewport(0, 0, t.width, t.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glBindTexture(GL_TEXTURE_2D, 0);
    return &t;
}

GLuint PaintRenderer::TextureOf(TextureRef texture) {
    Target* t = Ensure(texture);
    return t ? t->texture : 0;
}

// Comparing the full handle keeps a late release of an old texture from dropping a newer one in
// the same slot.
void PaintRenderer::OnTextureReleased(TextureRef texture) {
    if (texture.Slot < targets.size() && targets[texture.Slot].ref == texture) Drop(targets[texture.Slot]);
}

// No shader means the plain copy. A shader that is not among the loaded ones gives null, and the
// callers skip that command.
PaintRenderer::Program* PaintRenderer::ProgramOf(const Shader* shader) {
    if (!shader) return &copy;
    for (Program& p : programs)
        if (p.shader == shader) return &p;
    return nullptr;
}

// Caches uniform locations per program, indexed by property id, so the lookup by name is not
// repeated for each draw. The spare 16 entries save resizes: id 20 grows an empty table to 36.
GLint PaintRenderer::Location(Program& p, int id) {
    if (id < 0) return -1;
    const auto index = static_cast<std::size_t>(id);
    // Grows only when a new property name shows up, never in steady play.
    if (index >= p.locations.size()) p.locations.resize(index + 16, UNKNOWN);
    GLint& loc = p.locations[index];
    if (loc == UNKNOWN) loc = p.program.Location(Shader::PropertyName(id).c_str());
    return loc;
}

// The program has to be in use already, since uniforms go to the current one. Properties the
// shader lacks are skipped and take no texture unit. A uniform the block does not mention keeps
// the value of an earlier draw with the same program.
void PaintRenderer::Apply(Program& p, const MaterialPropertyBlock& block, int firstUnit) {
    int unit = firstUnit;
    for (const ShaderProperty& prop : block.Properties()) {
        const GLint loc = Location(p, prop.NameId);
        if (loc < 0) continue;
        switch (prop.Type) {
            case ShaderPropertyType::Float:
                ShaderProgram::Set(loc, prop.Value.x);
                break;
            case ShaderPropertyType::Vector:
            case ShaderPropertyType::Color:
                ShaderProgram::Set(loc, prop.Value);
                break;
            case ShaderPropertyType::Texture: {
                const Target* t = Ensure(prop.Texture);
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                // Without a texture the unit is emptied, so the shader does not sample what an
                // earlier draw left there.
                glBindTexture(GL_TEXTURE_2D, t ? t->texture : 0);
                ShaderProgram::Set(loc, unit);
                ++unit;
                break;
            }
        }
    }
}

void PaintRenderer::Bind(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
}

void PaintRenderer::Execute(const CommandBuffer& commands) {
    if (!loaded || commands.Commands().empty()) return;
    glDisable(GL_DEPTH_TEST);
    // Meshes are drawn in UV space, where a triangle may wind either way.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const Target* current = nullptr;
    for (const RenderCommand& c : commands.Commands()) {
        switch (c.Type) {
            case RenderCommandType::SetRenderTarget:
                // If the target cannot be found, current becomes null and the draws and clears
                // that follow are skipped instead of landing in the previous target.
                current = Ensure(c.Target);
                if (current) Bind(*current);
                break;
            case RenderCommandType::DrawRenderer: {
                const std::size_t slot = MeshCache::Slot(c.Mesh);
                Program* p = ProgramOf(c.MaterialShader);
                // The copy program is refused here as well: it ignores mesh vertices and has no
                // model matrix.
                if (!current || !p || !c.MaterialShader || !meshCache->Has(slot)) break;
                p->program.Use();
                ShaderProgram::Set(p->model, c.Model);
                Apply(*p, c.Properties, 0);
                glBindVertexArray(meshCache->Get(slot).paintVao);
                glDrawElements(GL_TRIANGLES, meshCache->Get(slot).indexCount, GL_UNSIGNED_SHORT, nullptr);
                break;
            }
            case RenderCommandType::Blit: {
                Target* source = Ensure(c.Source);
                Program* p = ProgramOf(c.MaterialShader);
                Target* destination = Ensure(c.Target);
                if (!source || !destination || !p) break;
                // A blit also changes the current target, so later draws and clears go to its
                // destination. A skipped blit leaves the target as it was.
                current = destination;
                Bind(*destination);
                p->program.Use();
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, source->texture);
                ShaderProgram::Set(Location(*p, mainTexId), 0);
                // Unit 0 holds the source, so the material's own textures start at unit 1.
                Apply(*p, c.Properties, 1);
                // The triangle needs no attributes, but an own empty VAO keeps a mesh's arrays out
                // of the draw.
                glBindVertexArray(emptyVao);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                break;
            }
            case RenderCommandType::ClearRenderTarget:
                if (!current || !c.ClearColor) break;
                glClearColor(c.BackgroundColor.r, c.BackgroundColor.g, c.BackgroundColor.b,
                             c.BackgroundColor.a);
                glClear(GL_COLOR_BUFFER_BIT);  // paint targets have no depth to clear
                break;
        }
    }
    glBindVertexArray(0);
    // Unlike Ensure, this does not restore the earlier framebuffer or viewport, so the next pass
    // has to set its own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Counting down leaves unit 0 active at the end.
    for (int unit = 3; unit >= 0; --unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The depth mask also blocks glClear, so a later depth clear would do nothing without this.
    glDepthMask(GL_TRUE);
}

}  // namespace tt::render
