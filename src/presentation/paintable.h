// Paintable: a mesh that can be painted on. It owns four render textures of
// TEXTURE_SIZE squared: the paint mask, the mesh's UV islands, the mask with
// its islands grown outwards (what the renderer shows, as the renderer's
// "_MaskTexture") and a support copy the next spot blends onto. Made on the
// first frame (and again on every later enable), released when disabled.
// Lives on the painted object beside its MeshRenderer; painters find it on
// the collider they hit or one of its parents.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"
#include "engine/render_texture.h"

namespace tt {

class MeshRenderer;

class Paintable : public Component {
public:
    TT_COMPONENT(Paintable)
    static constexpr int TEXTURE_SIZE = 1024;

    // How far, in texels, painted islands are grown to hide their seams.
    float extendsIslandOffset = 1.0f;

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderTexture& getMask() { return maskRenderTexture; }
    RenderTexture& getUVIslands() { return uvIslandsRenderTexture; }
    RenderTexture& getExtend() { return extendIslandsRenderTexture; }
    RenderTexture& getSupport() { return supportTexture; }
    // Null until the first frame, or when the object has no MeshRenderer.
    MeshRenderer* getRenderer() const;
    // Whether the textures exist now (after the first frame, while enabled).
    bool isReady() const { return maskRenderTexture.IsCreated(); }

private:
    void CreateTextures();
    void ReleaseTextures();

    RenderTexture maskRenderTexture{TEXTURE_SIZE, TEXTURE_SIZE, FilterMode::Bilinear};
    RenderTexture uvIslandsRenderTexture{TEXTURE_SIZE, TEXTURE_SIZE, FilterMode::Bilinear};
    RenderTexture extendIslandsRenderTexture{TEXTURE_SIZE, TEXTURE_SIZE, FilterMode::Bilinear};
    RenderTexture supportTexture{TEXTURE_SIZE, TEXTURE_SIZE, FilterMode::Bilinear};
    Ref<MeshRenderer> rend;
    int maskTextureID = -1;
    bool setUp = false;  // the first frame has passed
};

}  // namespace tt
