/*
 * Draws one frame of the 3D world in two halves. Prepare resolves camera, light and shadow frustum
 * into the frame fields, then Collect culls the enabled renderers against them into draw lists by
 * mesh slot. Draw packs those lists into one shared instance buffer, fills the shadow map from the
 * casters, then draws the lit scene that samples it. The lists and their byte offsets are what the
 * steps hand to each other, so Prepare must run before Draw, and both do nothing until Load has
 * succeeded.
 */
#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/directional_light.h"
#include "engine/graphics.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/render_settings.h"
#include "engine/shader.h"
#include "engine/transform.h"
#include "render/mesh_builder.h"
#include "render/scene_shaders.h"

namespace tt::render {

namespace {
// A starting size, not a limit: the instance buffer and the per-slot lists both grow past it when
// a frame needs more.
constexpr std::size_t INITIAL_INSTANCES = 4096;
// Bounding radius on screen, in pixels, below which a round mesh is drawn in its lower detail.
constexpr float LOW_DETAIL_PIXELS = 24.0f;
// A light that falls less steeply than this throws shadows too long to bound.
constexpr float MIN_LIGHT_DROP = 0.2f;
// A highlighted renderer leans this far towards a warm light yellow and glows a little.
constexpr float HIGHLIGHT_MIX = 0.55f;
// Scaled by the mix, so a full highlight glows at 0.55 * 0.35, about 0.19.
constexpr float HIGHLIGHT_GLOW = 0.35f;
// Already linear, because Collect mixes it in after the base colour has been converted.
const Vec3 HIGHLIGHT_LINEAR{1.0f, 0.86f, 0.42f};

// The scale is applied after the conversion, so doubling an intensity doubles the linear light.
// Alpha is dropped.
Vec3 Linear(const Color& c, float scale = 1.0f) {
    return Vec3(DisplayToLinear(c.r), DisplayToLinear(c.g), DisplayToLinear(c.b)) * scale;
}

// Shininess, specular strength, fabric sheen, metallic; emissive goes with the tint.
struct MaterialLook {
    Vec4 params;
    float emissive;
};
// The numbers go to the shader with each instance, so renderers of different materials still share
// one batch.
MaterialLook LookOf(MaterialKind kind) {
    switch (kind) {
        case MaterialKind::Matte:
            return {{12.0f, 0.05f, 0.0f, 0.0f}, 0.0f};
        case MaterialKind::Glossy:
            return {{56.0f, 0.45f, 0.0f, 0.0f}, 0.0f};
        case MaterialKind::Fabric:
            return {{6.0f, 0.02f, 0.32f, 0.0f}, 0.0f};
        case MaterialKind::Metal:
            return {{36.0f, 0.9f, 0.0f, 1.0f}, 0.0f};
        case MaterialKind::Emissive:
            return {{8.0f, 0.0f, 0.0f, 0.0f}, 1.0f};
    }
    // Reached by a value outside the listed kinds, which then looks Matte.
    return {{12.0f, 0.05f, 0.0f, 0.0f}, 0.0f};
}

// Returns left, right, bottom, top, near and far. A point is inside when -w <= x <= w in clip
// space, and likewise for y and z, so adding an axis row to the w row, or subtracting it, gives a
// plane whose value is non-negative on the inner side.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    // Rows of the matrix combined (Gribb & Hartmann); glm is column-major.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    std::array<Vec4, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                             row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals make the plane value a distance in world units; without this, comparing it with
    // a radius would be meaningless.
    for (Vec4& plane : p) plane /= glm::length(Vec3(plane));
    return p;
}

// Conservative: a sphere is rejected when it lies wholly beyond one plane, so one near a frustum
// corner may pass though it is not in view. With r = 0.5, a centre 0.4 outside a plane is kept and
// one 0.6 outside is rejected.
bool SphereInside(const std::array<Vec4, 6>& planes, const Vec3& c, float r) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

// Whether a sphere of radius r swept from a to b can touch the frustum: it
// cannot when both ends lie beyond one plane.
bool SegmentInside(const std::array<Vec4, 6>& planes, const Vec3& a, const Vec3& b, float r) {
    // Both ends must fail the same plane. A segment from beyond the left plane to beyond the right
    // one may cross the view, so it is kept.
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), a) + p.w < -r && glm::dot(Vec3(p), b) + p.w < -r) return false;
    return true;
}

// The length of the longest basis column, comparing squares so that one root is enough. A rotated
// scale of (1, 2, 0.5) gives 2, which keeps a bounding sphere large enough under uneven scaling.
float MaxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}
}  // namespace

// Starts from an unloaded state, so it can be called again. On a failure it returns with loaded
// still false, which keeps Prepare and Draw idle; whatever was made by then is released by the
// next Unload.
bool SceneRenderer::Load() {
    Unload();
    if (!sceneShader.Load("scene", shaders::SCENE_VERTEX, shaders::SCENE_FRAGMENT)) return false;
    if (!shadowShader.Load("shadow", shaders::SHADOW_VERTEX, shaders::SHADOW_FRAGMENT)) return false;
    if (!shadowMap.Load(SHADOW_MAP_SIZE)) return false;

    sceneU.viewProjection = sceneShader.Location("uViewProjection");
    sceneU.shadowMatrix = sceneShader.Location("uShadowMatrix");
    sceneU.lightDirection = sceneShader.Location("uLightDirection");
    sceneU.shadowNormalOffset = sceneShader.Location("uShadowNormalOffset");
    sceneU.lightColor = sceneShader.Location("uLightColor");
    sceneU.skyColor = sceneShader.Location("uSkyColor");
    sceneU.groundColor = sceneShader.Location("uGroundColor");
    sceneU.cameraPosition = sceneShader.Location("uCameraPosition");
    sceneU.shadowStrength = sceneShader.Location("uShadowStrength");
    sceneU.shadowTexel = sceneShader.Location("uShadowTexel");
    sceneU.shadowMap = sceneShader.Location("uShadowMap");
    sceneU.useMask = sceneShader.Location("uUseMask");
    sceneU.mask = sceneShader.Location("uMask");
    maskTextureId = Shader::PropertyToID("_MaskTexture");
    shadowLightViewProjection = shadowShader.Location("uLightViewProjection");

    glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Room for the starting number of scene instances and as many caster matrices.
    instanceBufferBytes = INITIAL_INSTANCES * (sizeof(SceneInstance) + sizeof(Mat4));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The mesh cache is given the buffer's name, so the buffer must exist by now, and Upload later
    // resizes the storage under that same name instead of making a new buffer.
    if (!meshes.Load(instanceBuffer)) return false;
    // Without its shaders the game still runs, only unpainted.
    paint.Load(meshes);
    masked.reserve(64);

    for (auto& v : visible) v.reserve(INITIAL_INSTANCES / 4);
    for (auto& c : casters) c.reserve(INITIAL_INSTANCES / 4);
    // Set last, once nothing can fail any more; Unload uses it to pair RemoveRenderer with
    // AddRenderer.
    loaded = true;
    Graphics::AddRenderer();
    return true;
}

// May run repeatedly or without a Load, as Load and the destructor both call it. The loaded flag
// must be read before it is cleared, or the renderer count would not be given back.
void SceneRenderer::Unload() {
    if (loaded) Graphics::RemoveRenderer();
    paint.Unload();
    meshes.Unload();
    shadowMap.Unload();
    sceneShader.Unload();
    shadowShader.Unload();
    // A renderer that never made its buffer makes no GL call here.
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    instanceBuffer = 0;
    instanceBufferBytes = 0;
    loaded = false;
}

// Needs frameHeight to be set already. For the pixel scale, projection[1][1] is 1 / tan(half the
// vertical field of view): at 90 degrees and 1080 pixels high it is 1 * 0.5 * 1080 = 540, so a
// radius of 1 at distance 10 covers about 54 pixels.
SceneRenderer::View SceneRenderer::ResolveView(float aspect) const {
    View v;
    Mat4 view, projection;
    if (const Camera* cam = Camera::main()) {
        view = cam->ViewMatrix();
        projection = cam->ProjectionMatrix(aspect);
        v.position = cam->transform()->Position();
        v.background = cam->BackgroundColor;
    } else {
        v.position = DEFAULT_CAMERA_POSITION;
        view = Camera::ViewMatrixFor(v.position, math::LookRotation(-DEFAULT_CAMERA_POSITION));
        projection = glm::perspective(Camera::DEFAULT_FIELD_OF_VIEW * math::DEG2RAD, aspect,
                                      Camera::DEFAULT_NEAR_CLIP_PLANE, Camera::DEFAULT_FAR_CLIP_PLANE);
        v.background = Camera::DEFAULT_BACKGROUND_COLOR;
    }
    // The view matrix is applied first, then the projection; the planes taken from this product
    // are therefore in world space, where Collect tests its spheres.
    v.viewProjection = projection * view;
    v.planes = FrustumPlanes(v.viewProjection);
    // Pixels per unit of size over distance, from the vertical focal length.
    v.pixelsPerRadian = projection[1][1] * 0.5f * static_cast<float>(frameHeight);
    return v;
}

// Each source falls back to its own defaults, so a scene without a light or without settings is
// still lit.
SceneRenderer::Lighting SceneRenderer::ResolveLighting() {
    Lighting l;
    const DirectionalLight* light = DirectionalLight::main();
    l.direction = light ? light->Direction() : DirectionalLight::DefaultDirection();
    // A direction of about zero length cannot be normalised or fitted with a shadow frustum, so
    // the default replaces it.
    if (glm::length(l.direction) < 0.5f) l.direction = DirectionalLight::DefaultDirection();
    const Color color = light ? light->LightColor : DirectionalLight::DEFAULT_COLOR;
    // A negative intensity counts as zero instead of taking light away.
    l.color = Linear(color, light ? std::max(light->Intensity, 0.0f) : DirectionalLight::DEFAULT_INTENSITY);
    l.shadowStrength =
        std::clamp(light ? light->ShadowStrength : DirectionalLight::DEFAULT_SHADOW_STRENGTH, 0.0f, 1.0f);
    const RenderSettings* s = RenderSettings::Current();
    const float ambient = std::max(s ? s->AmbientIntensity : RenderSettings::DEFAULT_INTENSITY, 0.0f);
    l.sky = Linear(s ? s->AmbientSkyColor : RenderSettings::DEFAULT_SKY_COLOR, ambient);
    l.ground = Linear(s ? s->AmbientGroundColor : RenderSettings::DEFAULT_GROUND_COLOR, ambient);
    return l;
}

// Makes two independent decisions for each renderer, whether the camera sees it and whether it
// casts a shadow, since an object out of view can still shadow something in view.
void SceneRenderer::Collect() {
    const View& view = frameView;
    const ShadowFrustum& shadow = frameShadow;
    // Clearing keeps each list's capacity, so later frames reuse the memory.
    for (auto& list : visible) list.clear();
    for (auto& list : casters) list.clear();
    masked.clear();
    stats = RenderStats{};
    const bool castShadows = frameLighting.shadowStrength > 0.0f;
    // How far a caster's shadow reaches: from it along the light down to the lowest receiver.
    const Vec3 light = math::Normalized(frameLighting.direction);
    // Also keeps the division by -light.y below away from zero. When the light is flatter than
    // this, casters are tested against the shadow frustum alone.
    const bool steepLight = light.y < -MIN_LIGHT_DROP;
    const auto& renderers = MeshRenderer::Enabled();
    stats.renderers = static_cast<int>(renderers.size());
    for (const MeshRenderer* r : renderers) {
        const std::size_t slot = MeshCache::Slot(r->Mesh);
        if (!meshes.Has(slot)) continue;
        const std::size_t low = MeshCache::LowSlot(r->Mesh);
        const bool hasLow = meshes.Has(low);
        const GpuMesh& mesh = meshes.Get(slot);
        const Mat4 model = r->transform()->LocalToWorldMatrix();
        const Vec3 center = Vec3(model * Vec4(mesh.boundsCenter, 1.0f));
        // The sphere comes from the full mesh and also serves the lower detail, which has the same
        // size.
        const float radius = mesh.boundsRadius * MaxScale(model);
        if (SphereInside(view.planes, center, radius)) {
            const MaterialLook look = LookOf(r->Material);
            const Color& c = r->BaseColor;
            // The fourth component carries the emissive amount, not the colour's alpha.
            Vec4 tint(DisplayToLinear(c.r), DisplayToLinear(c.g), DisplayToLinear(c.b), look.emissive);
            if (r->Highlight > 0.0f) {
                const float h = math::Clamp01(r->Highlight) * HIGHLIGHT_MIX;
                // The larger glow wins, so highlighting an Emissive renderer does not dim it from
                // 1 to 0.19.
                tint = Vec4(glm::mix(Vec3(tint), HIGHLIGHT_LINEAR, h), std::max(tint.w, h * HIGHLIGHT_GLOW));
            }
            const TextureRef mask = r->HasTextures() ? r->GetTexture(maskTextureId) : TextureRef{};
            // With painting off, or once the mask texture is released, the renderer joins the
            // normal batches and is drawn without a mask. Masked ones keep the full mesh at any
            // size.
            if (!mask.IsNone() && paint.enabled() && RenderTexture::Find(mask)) {
                masked.push_back(MaskedInstance{slot, SceneInstance{model, tint, look.params}, mask});
            } else {
                // Small on screen, the fewer sides cannot be told apart.
                const float distance = std::max(glm::length(center - view.position), radius);
                // Tests radius / distance * pixelsPerRadian < 24 without dividing. At 540 pixels
                // per radian, a radius of 0.5 switches beyond a distance of 11.25. The distance is
                // held to at least the radius, so a camera inside the bounds does not see it as
                // zero.
                const bool small = hasLow && radius * view.pixelsPerRadian < LOW_DETAIL_PIXELS * distance;
                visible[small ? low : slot].push_back(SceneInstance{model, tint, look.params});
            }
        }
        if (!r->CastShadows || !castShadows || !shadow.Contains(center, radius)) continue;
        if (steepLight) {
            // Slides the centre along the light until it reaches floorY. From 4 above the floor
            // with light (0.6, -0.8, 0), the factor is 4 / 0.8 = 5 and the shift is (3, -4, 0). A
            // caster below the floor gets a factor of 0 and stays where it is.
            const Vec3 ground = center + light * (std::max(center.y - shadow.floorY, 0.0f) / -light.y);
            if (!SegmentInside(view.planes, center, ground, radius)) continue;
        }
        // The shadow map's texels are coarser than any of the fewer sides.
        casters[hasLow ? low : slot].push_back(model);
    }
}

// Lays out one buffer as the visible instances of every slot, then the caster matrices of every
// slot, then the masked instances, and records the byte offsets the two passes bind with. An empty
// slot takes no space and shares its offset with what follows.
void SceneRenderer::Upload() {
    std::size_t bytes = 0;
    for (std::size_t s = 0; s < SLOTS; ++s) {
        visibleOffset[s] = bytes;
        bytes += visible[s].size() * sizeof(SceneInstance);
    }
    for (std::size_t s = 0; s < SLOTS; ++s) {
        casterOffset[s] = bytes;
        bytes += casters[s].size() * sizeof(Mat4);
    }
    maskedOffset = bytes;
    bytes += masked.size() * sizeof(SceneInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // At least doubles, so a slowly growing scene does not resize every frame: 1000 bytes become
    // 2000 when 1200 are needed, or 2500 when 2500 are needed. It does not shrink until Unload.
    if (bytes > instanceBufferBytes) instanceBufferBytes = std::max(bytes, instanceBufferBytes * 2);
    // Orphan last frame's storage so the upload never waits for the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBufferBytes), nullptr, GL_STREAM_DRAW);
    for (std::size_t s = 0; s < SLOTS; ++s) {
        if (!visible[s].empty())
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(visibleOffset[s]),
                            static_cast<GLsizeiptr>(visible[s].size() * sizeof(SceneInstance)),
                            visible[s].data());
        if (!casters[s].empty())
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(casterOffset[s]),
                            static_cast<GLsizeiptr>(casters[s].size() * sizeof(Mat4)), casters[s].data());
    }
    // Copied one at a time because the slot and mask stored beside each instance would break the
    // tight packing the buffer needs.
    for (std::size_t i = 0; i < masked.size(); ++i)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(maskedOffset + i * sizeof(SceneInstance)),
                        static_cast<GLsizeiptr>(sizeof(SceneInstance)), &masked[i].instance);
}

// Must run after Upload, whose offsets it binds, and before the scene pass, which samples the map.
void SceneRenderer::DrawShadowPass() {
    const ShadowFrustum& shadow = frameShadow;
    shadowMap.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces: single-sided planes and thin boards must cast too.
    glDisable(GL_CULL_FACE);
    // Pushes the stored depths slightly away from the light, more on slopes, so that lit surfaces
    // do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowShader.Use();
    ShaderProgram::Set(shadowLightViewProjection, shadow.ViewProjection);
    for (std::size_t s = 0; s < SLOTS; ++s) {
        if (casters[s].empty()) continue;
        // The byte offset picks out this slot's matrices in the shared buffer, so instance 0 of
        // the draw is the slot's first caster.
        meshes.BindShadowBatch(s, casterOffset[s]);
        const auto count = static_cast<GLsizei>(casters[s].size());
        glDrawElementsInstanced(GL_TRIANGLES, meshes.Get(s).indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        ++stats.drawCalls;
        stats.casters += count;
        stats.triangles += meshes.TriangleCount(s) * casters[s].size();
    }
    // Left on, it would shift the depths of the scene pass too.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::DrawScenePass() {
    const View& view = frameView;
    const ShadowFrustum& shadow = frameShadow;
    // The shadow pass drew at the map's own size, so both the target and the viewport have to be
    // set again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frameWidth, frameHeight);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    // Clearing depth needs depth writes on; this pass relies on the shadow pass having enabled
    // them and set the depth test to GL_LESS.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors a right-handed look-at (see Camera), so outward faces arrive clockwise.
    glFrontFace(GL_CW);

    const Lighting& light = frameLighting;
    // Texture space: clip [-1, 1] to [0, 1].
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

    sceneShader.Use();
    ShaderProgram::Set(sceneU.viewProjection, view.viewProjection);
    ShaderProgram::Set(sceneU.shadowMatrix, bias * shadow.ViewProjection);
    // Negated so that it points from a surface towards the light.
    ShaderProgram::Set(sceneU.lightDirection, -light.direction);
    // One and a half shadow texels in world units: with texels 0.02 across, the offset is 0.03. It
    // follows the fitted frustum, so it stays in proportion as the map covers more or less ground.
    ShaderProgram::Set(sceneU.shadowNormalOffset, shadow.TexelWorldSize * 1.5f);
    ShaderProgram::Set(sceneU.lightColor, light.color);
    ShaderProgram::Set(sceneU.skyColor, light.sky);
    ShaderProgram::Set(sceneU.groundColor, light.ground);
    ShaderProgram::Set(sceneU.cameraPosition, view.position);
    ShaderProgram::Set(sceneU.shadowStrength, light.shadowStrength);
    // 1.25 texels expressed in texture coordinates, 1.25 / 2048 for the current map size.
    ShaderProgram::Set(sceneU.shadowTexel, Vec2(1.25f / static_cast<float>(shadowMap.Size())));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
    // Samplers take a texture unit, not a texture name: the shadow map stays on unit 0 and masks
    // use unit 1.
    ShaderProgram::Set(sceneU.shadowMap, 0);
    ShaderProgram::Set(sceneU.mask, 1);
    ShaderProgram::Set(sceneU.useMask, 0.0f);

    for (std::size_t s = 0; s < SLOTS; ++s) {
        if (visible[s].empty()) continue;
        meshes.BindSceneBatch(s, visibleOffset[s]);
        const auto count = static_cast<GLsizei>(visible[s].size());
        glDrawElementsInstanced(GL_TRIANGLES, meshes.Get(s).indexCount, GL_UNSIGNED_SHORT, nullptr, count);
        ++stats.drawCalls;
        stats.visible += count;
        stats.triangles += meshes.TriangleCount(s) * visible[s].size();
    }

    // Returning here leaves unit 0 active and the mask switched off, the same state the end of the
    // function restores.
    if (masked.empty()) return;
    ShaderProgram::Set(sceneU.useMask, 1.0f);
    // Mask textures are bound on unit 1 so that they do not replace the shadow map on unit 0.
    glActiveTexture(GL_TEXTURE1);
    for (std::size_t i = 0; i < masked.size(); ++i) {
        const MaskedInstance& m = masked[i];
        glBindTexture(GL_TEXTURE_2D, paint.TextureOf(m.mask));
        // Every mask needs its own texture binding, so each of these is a batch of one, starting
        // at its own instance.
        meshes.BindSceneBatch(m.slot, maskedOffset + i * sizeof(SceneInstance));
        glDrawElementsInstanced(GL_TRIANGLES, meshes.Get(m.slot).indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
        ++stats.drawCalls;
        ++stats.visible;
        stats.triangles += meshes.TriangleCount(m.slot);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Draw's closing unbind acts on the active unit, so unit 0 must be current again for it to
    // release the shadow map.
    glActiveTexture(GL_TEXTURE0);
    ShaderProgram::Set(sceneU.useMask, 0.0f);
}

void SceneRenderer::Render(int w, int h) {
    Prepare(w, h);
    Draw();
}

// The size is stored before it is checked, so after a zero-sized Prepare, as with a minimised
// window, Draw skips the frame too.
void SceneRenderer::Prepare(int w, int h) {
    frameWidth = w;
    frameHeight = h;
    if (!loaded || w <= 0 || h <= 0) return;
    frameView = ResolveView(static_cast<float>(w) / static_cast<float>(h));
    frameLighting = ResolveLighting();
    ShadowFitSettings fit;
    fit.MapSize = shadowMap.Size();
    // Needs the view and the light resolved above, and Collect in turn culls casters against its
    // result, so this order is fixed.
    frameShadow = FitShadowFrustum(frameView.viewProjection, frameLighting.direction, fit);
    Collect();
}

// The passes add to the counts that Collect reset, so a second Draw without a new Prepare would
// count everything twice.
void SceneRenderer::Draw() {
    if (!loaded || frameWidth <= 0 || frameHeight <= 0) return;
    Upload();
    DrawShadowPass();
    DrawScenePass();

    // Leave the state a later pass (the UI) expects: no culling, default winding.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace tt::render
