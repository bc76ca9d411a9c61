/*
 * Ties the life of the four render textures to the component being enabled. Start looks up the
 * renderer and sets setUp; from then on each OnEnable makes the textures anew and OnDisable lets
 * them go. CreateTextures calls PaintManager last, once the textures it is to work on exist.
 */
#include "presentation/paintable.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/shader.h"
#include "presentation/paint_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(Paintable)

void Paintable::Reflect(Reflector& r) {
    r.Field("ExtendsIslandOffset", extendsIslandOffset);
}

MeshRenderer* Paintable::getRenderer() const {
    return rend.Get();
}

void Paintable::Start() {
    maskTextureID = Shader::PropertyToID("_MaskTexture");
    rend = GetComponent<MeshRenderer>();
    setUp = true;
    CreateTextures();
}

void Paintable::OnEnable() {
    // The first enable comes before Start, which makes them; a pooled or
    // re-shown paintable starts again from a clean mask.
    if (setUp) CreateTextures();
}

void Paintable::OnDisable() {
    ReleaseTextures();
}

void Paintable::CreateTextures() {
    MeshRenderer* r = rend.Get();
    if (!r) {
        Log::Error("Paintable on '{}' has no MeshRenderer to paint", gameObject()->name());
        return;
    }
    maskRenderTexture.Create();
    uvIslandsRenderTexture.Create();
    extendIslandsRenderTexture.Create();
    supportTexture.Create();
    // The renderer is given the grown mask, not the raw one, so a spot shows once it has been
    // carried over into that texture.
    r->SetTexture(maskTextureID, extendIslandsRenderTexture.ref());
    PaintManager::Instance()->initTextures(this);
}

void Paintable::ReleaseTextures() {
    // Detach first, so the renderer is not left pointing at a released texture. Before Start there
    // is no renderer yet and this step is skipped.
    if (MeshRenderer* r = rend.Get()) r->SetTexture(maskTextureID, TextureRef{});
    maskRenderTexture.Release();
    uvIslandsRenderTexture.Release();
    extendIslandsRenderTexture.Release();
    supportTexture.Release();
}

}  // namespace tt
