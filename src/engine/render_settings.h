// RenderSettings: a scene's ambient light: a hemisphere that blends a sky
// colour (faces pointing up) into a ground bounce colour (faces pointing
// down). One per scene, on any GameObject; the renderer reads the first
// enabled one each frame, or the DEFAULT_ values when the scene has none.
#pragma once
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"

namespace tt {

class RenderSettings : public Component {
public:
    TT_COMPONENT(RenderSettings)

    static constexpr Color DEFAULT_SKY_COLOR = Color::FromHex(0xD6D3E6);
    static constexpr Color DEFAULT_GROUND_COLOR = Color::FromHex(0xC9A98B);
    static constexpr float DEFAULT_INTENSITY = 0.55f;

    Color AmbientSkyColor = DEFAULT_SKY_COLOR;
    Color AmbientGroundColor = DEFAULT_GROUND_COLOR;
    float AmbientIntensity = DEFAULT_INTENSITY;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // Null when no settings are enabled.
    static const RenderSettings* Current();
};

}  // namespace tt
