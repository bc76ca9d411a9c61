// ShaderMaterial: a shader with the property values to draw it with, the
// kind of material render commands take (the MeshRenderer's look is its own
// colour-and-kind record). Setting a value changes only the material; a
// command queued earlier keeps the values it copied. Owned by whoever made
// it (the PaintManager makes one per paint shader); any phase, main thread.
#pragma once
#include "engine/material_property_block.h"

namespace tt {

class Shader;

class ShaderMaterial {
public:
    explicit ShaderMaterial(const Shader* shader = nullptr) : program(shader) {}

    const Shader* shader() const { return program; }
    void SetFloat(int nameId, float v) { block.SetFloat(nameId, v); }
    void SetVector(int nameId, const Vec4& v) { block.SetVector(nameId, v); }
    void SetColor(int nameId, const Color& c) { block.SetColor(nameId, c); }
    void SetTexture(int nameId, TextureRef t) { block.SetTexture(nameId, t); }
    void SetTexture(int nameId, const RenderTexture& t) { block.SetTexture(nameId, t.ref()); }
    float GetFloat(int nameId) const { return block.GetFloat(nameId); }
    Vec4 GetVector(int nameId) const { return block.GetVector(nameId); }
    Color GetColor(int nameId) const { return block.GetColor(nameId); }
    TextureRef GetTexture(int nameId) const { return block.GetTexture(nameId); }
    const MaterialPropertyBlock& properties() const { return block; }

private:
    const Shader* program = nullptr;
    MaterialPropertyBlock block;
};

}  // namespace tt
