/*
 * Stores shader values in a small fixed array searched linearly by id. Setters go through Slot,
 * which finds or appends an entry, and getters go through Find. Only the first count entries are
 * live.
 */
#include "engine/material_property_block.h"

#include "engine/log.h"
#include "engine/shader.h"

namespace tt {

// The search comes before the capacity check, so a full block still accepts new values for ids it
// holds.
ShaderProperty* MaterialPropertyBlock::Slot(int nameId) {
    for (std::size_t i = 0; i < count; ++i)
        if (items[i].NameId == nameId) return &items[i];
    if (count == CAPACITY) {
        Log::Error("MaterialPropertyBlock: no room for '{}' ({} properties already)",
                   Shader::PropertyName(nameId), CAPACITY);
        return nullptr;
    }
    ShaderProperty& p = items[count++];
    // Clear only resets count, so the slot may still hold an old property.
    p = ShaderProperty{};
    p.NameId = nameId;
    return &p;
}

void MaterialPropertyBlock::Set(int nameId, ShaderPropertyType type, const Vec4& value) {
    if (ShaderProperty* p = Slot(nameId)) {
        p->Type = type;
        p->Value = value;
        // An id can change type; dropping the texture keeps a former texture entry from holding on
        // to its old ref.
        p->Texture = TextureRef{};
    }
}

void MaterialPropertyBlock::SetTexture(int nameId, TextureRef texture) {
    if (ShaderProperty* p = Slot(nameId)) {
        p->Type = ShaderPropertyType::Texture;
        p->Value = Vec4(0);
        p->Texture = texture;
    }
}

const ShaderProperty* MaterialPropertyBlock::Find(int nameId) const {
    for (std::size_t i = 0; i < count; ++i)
        if (items[i].NameId == nameId) return &items[i];
    return nullptr;
}

// The getters don't check Type: on a colour this returns red, on a texture 0.
float MaterialPropertyBlock::GetFloat(int nameId) const {
    const ShaderProperty* p = Find(nameId);
    return p ? p->Value.x : 0.0f;
}

Vec4 MaterialPropertyBlock::GetVector(int nameId) const {
    const ShaderProperty* p = Find(nameId);
    return p ? p->Value : Vec4(0);
}

Color MaterialPropertyBlock::GetColor(int nameId) const {
    const ShaderProperty* p = Find(nameId);
    return p ? Color(p->Value.x, p->Value.y, p->Value.z, p->Value.w) : Color(0, 0, 0, 0);
}

TextureRef MaterialPropertyBlock::GetTexture(int nameId) const {
    const ShaderProperty* p = Find(nameId);
    return p ? p->Texture : TextureRef{};
}

}  // namespace tt
