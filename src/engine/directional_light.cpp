/*
 * Enabled lights are kept in one shared list in the order they were enabled, and the front entry
 * serves as the main light.
 */
#include "engine/directional_light.h"

#include <algorithm>

#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(DirectionalLight)

namespace {
std::vector<DirectionalLight*>& Registry() {
    static std::vector<DirectionalLight*> list;
    return list;
}
}  // namespace

void DirectionalLight::Reflect(Reflector& r) {
    r.Field("LightColor", LightColor);
    r.Field("Intensity", Intensity);
    r.Field("ShadowStrength", ShadowStrength);
}

void DirectionalLight::OnEnable() {
    Registry().push_back(this);
}

void DirectionalLight::OnDisable() {
    std::erase(Registry(), this);
}

Vec3 DirectionalLight::Direction() const {
    return math::Normalized(transform()->Forward());
}

DirectionalLight* DirectionalLight::main() {
    const auto& list = Registry();
    // With A enabled before B, disabling A makes B the main light, and enabling A again puts it
    // behind B.
    return list.empty() ? nullptr : list.front();
}

}  // namespace tt
