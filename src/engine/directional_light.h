// DirectionalLight: the scene's sun. Light travels along its transform's
// forward (+Z); the renderer uses the first enabled one for lighting and the
// shadow map, or a warm default sun (the DEFAULT_ values) when a scene has none. Lives on a
// GameObject; fields may change in any frame phase and apply on the next draw.
#pragma once
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/reflector.h"

namespace tt {

class DirectionalLight : public Component {
public:
    TT_COMPONENT(DirectionalLight)

    static constexpr Color DEFAULT_COLOR = Color::FromHex(0xFFF1DC);
    static constexpr float DEFAULT_INTENSITY = 1.0f;
    static constexpr float DEFAULT_SHADOW_STRENGTH = 0.7f;

    Color LightColor = DEFAULT_COLOR;
    float Intensity = DEFAULT_INTENSITY;
    // 0: no shadows, 1: shadowed surfaces get ambient light only.
    float ShadowStrength = DEFAULT_SHADOW_STRENGTH;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // Unit vector the light travels along.
    Vec3 Direction() const;

    static DirectionalLight* main();

    // The sun direction the renderer uses when a scene has no light.
    static Vec3 DefaultDirection() { return math::Euler(55.0f, 30.0f, 0.0f) * math::Forward(); }
};

}  // namespace tt
