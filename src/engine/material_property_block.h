// MaterialPropertyBlock: the values a shader reads, keyed by property id
// (Shader::PropertyToID): floats, vectors, colours and textures. Fixed
// storage, so a block can be copied into every queued render command without
// touching the heap. Value type; owned by a ShaderMaterial or a command.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/render_texture.h"

namespace tt {

enum class ShaderPropertyType : std::uint8_t { Float = 0, Vector = 1, Color = 2, Texture = 3 };

struct ShaderProperty {
    int NameId = -1;
    ShaderPropertyType Type = ShaderPropertyType::Float;
    Vec4 Value{0, 0, 0, 0};  // a float sits in x; a colour as r, g, b, a
    TextureRef Texture;
};

class MaterialPropertyBlock {
public:
    static constexpr std::size_t CAPACITY = 16;

    // A full block refuses new ids (logged): the paint shaders use far fewer.
    void SetFloat(int nameId, float value) { Set(nameId, ShaderPropertyType::Float, Vec4(value, 0, 0, 0)); }
    void SetVector(int nameId, const Vec4& value) { Set(nameId, ShaderPropertyType::Vector, value); }
    void SetColor(int nameId, const Color& c) {
        Set(nameId, ShaderPropertyType::Color, Vec4(c.r, c.g, c.b, c.a));
    }
    void SetTexture(int nameId, TextureRef texture);

    // Null when the id was never set.
    const ShaderProperty* Find(int nameId) const;
    float GetFloat(int nameId) const;
    Vec4 GetVector(int nameId) const;
    Color GetColor(int nameId) const;
    TextureRef GetTexture(int nameId) const;

    std::span<const ShaderProperty> Properties() const { return {items.data(), count}; }
    bool IsEmpty() const { return count == 0; }
    void Clear() { count = 0; }

private:
    ShaderProperty* Slot(int nameId);
    void Set(int nameId, ShaderPropertyType type, const Vec4& value);

    std::array<ShaderProperty, CAPACITY> items{};
    std::size_t count = 0;
};

}  // namespace tt
