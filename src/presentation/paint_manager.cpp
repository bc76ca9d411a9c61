/*
 * Turns paint requests into recorded render passes on a Paintable's four textures and plays them
 * back once a frame. Awake must run first, since it resolves the property ids and shaders the
 * other methods depend on. initTextures draws the UV islands that Paint later hands to the
 * island-growing pass. Paint and Fill only append to the shared command list, so their effect
 * appears when LateUpdate executes it.
 */
#include "presentation/paint_manager.h"

#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/shader.h"
#include "presentation/paintable.h"

namespace tt {

// Painting cannot work without its three shaders: the content check says so.
TT_REQUIRE_ASSET(Shader::FileNameOf(PaintManager::SPHERE_PAINT_SHADER))
TT_REQUIRE_ASSET(Shader::FileNameOf(PaintManager::FILL_PAINT_SHADER))
TT_REQUIRE_ASSET(Shader::FileNameOf(PaintManager::EXTEND_ISLANDS_SHADER))

TT_REGISTER_COMPONENT(PaintManager)

void PaintManager::Awake() {
    prepareUVID = Shader::PropertyToID("_PrepareUV");
    positionID = Shader::PropertyToID("_PainterPosition");
    hardnessID = Shader::PropertyToID("_Hardness");
    strengthID = Shader::PropertyToID("_Strength");
    radiusID = Shader::PropertyToID("_Radius");
    blendOpID = Shader::PropertyToID("_BlendOp");
    colorID = Shader::PropertyToID("_PainterColor");
    textureID = Shader::PropertyToID("_MainTex");
    uvOffsetID = Shader::PropertyToID("_OffsetUV");
    uvIslandsID = Shader::PropertyToID("_UVIslands");
    fillColorID = Shader::PropertyToID("_FillColor");

    const Shader* sphere = Shader::Find(SPHERE_PAINT_SHADER);
    const Shader* fill = Shader::Find(FILL_PAINT_SHADER);
    const Shader* extend = Shader::Find(EXTEND_ISLANDS_SHADER);
    // One missing shader turns off all painting. The flag is also false until Awake has run, so
    // earlier calls are dropped without a log.
    shadersFound = sphere && fill && extend;
    if (!shadersFound) Log::Error("PaintManager: a paint shader is missing; painting is off");
    sphereMaterial = ShaderMaterial(sphere);
    fillMaterial = ShaderMaterial(fill);
    extendIslandsMaterial = ShaderMaterial(extend);
    command.SetName("CommmandBuffer - " + gameObject()->name());
}

void PaintManager::LateUpdate() {
    Graphics::ExecuteCommandBuffer(command);
    // Without this clear, the next frame would replay every pass already executed.
    command.Clear();
}

bool PaintManager::Usable(Paintable* paintable, const char* call) const {
    // Silent because Awake has already logged the missing shader; a log here would repeat on every
    // call.
    if (!shadersFound) return false;
    if (!paintable || !paintable->isReady() || !paintable->getRenderer()) {
        Log::Error("PaintManager.{}: the paintable is missing or not ready", call);
        return false;
    }
    return true;
}

void PaintManager::initTextures(Paintable* paintable) {
    if (!Usable(paintable, "initTextures")) return;
    command.SetRenderTarget(paintable->getMask());
    command.SetRenderTarget(paintable->getExtend());
    command.SetRenderTarget(paintable->getSupport());

    // The sphere material serves two passes: 1 selects the UV preparation here, and Paint sets it
    // back to 0 before drawing a spot.
    sphereMaterial.SetFloat(prepareUVID, 1.0f);
    command.SetRenderTarget(paintable->getUVIslands());
    command.DrawRenderer(*paintable->getRenderer(), sphereMaterial);
}

void PaintManager::Paint(Paintable* paintable, const Vec3& pos, float radius, float hardness, float strength,
                         std::optional<Color> color) {
    if (!Usable(paintable, "Paint")) return;
    RenderTexture& mask = paintable->getMask();
    RenderTexture& uvIslands = paintable->getUVIslands();
    RenderTexture& extend = paintable->getExtend();
    RenderTexture& support = paintable->getSupport();

    sphereMaterial.SetFloat(prepareUVID, 0.0f);
    sphereMaterial.SetVector(positionID, Vec4(pos, 1.0f));
    sphereMaterial.SetFloat(hardnessID, hardness);
    sphereMaterial.SetFloat(strengthID, strength);
    sphereMaterial.SetFloat(radiusID, radius);
    // The spot is drawn into mask while the shader reads the earlier paint from support, so the
    // pass never samples the texture it is writing.
    sphereMaterial.SetTexture(textureID, support);
    sphereMaterial.SetColor(colorID, color.value_or(DEFAULT_PAINT_COLOR));
    extendIslandsMaterial.SetFloat(uvOffsetID, paintable->extendsIslandOffset);
    extendIslandsMaterial.SetTexture(uvIslandsID, uvIslands);

    command.SetRenderTarget(mask);
    command.DrawRenderer(*paintable->getRenderer(), sphereMaterial);

    // Brings support up to date so the next spot builds on this one; it must follow the draw into
    // mask. A spot records four commands (target, draw, two blits), so 64 spots fill the list's
    // 256.
    command.Blit(mask, support);
    command.Blit(mask, extend, &extendIslandsMaterial);
}

void PaintManager::Fill(Paintable* paintable, const Color& color) {
    if (!Usable(paintable, "Fill")) return;
    // Only extend is cleared; mask and support keep the spots painted so far.
    command.SetRenderTarget(paintable->getExtend());
    command.ClearRenderTarget(false, true, color);
}

}  // namespace tt
