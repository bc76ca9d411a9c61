/*
 * Keeps the enabled settings in the order they were enabled, so Current answers with the earliest
 * one; when that is disabled, the next in line takes over.
 */
#include "engine/render_settings.h"

#include <algorithm>

namespace tt {

TT_REGISTER_COMPONENT(RenderSettings)

namespace {
// Built on first use, so it needs no initialisation order between files.
std::vector<RenderSettings*>& Registry() {
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

void RenderSettings::Reflect(Reflector& r) {
    r.Field("AmbientSkyColor", AmbientSkyColor);
    r.Field("AmbientGroundColor", AmbientGroundColor);
    r.Field("AmbientIntensity", AmbientIntensity);
}

void RenderSettings::OnEnable() {
    Registry().push_back(this);
}

void RenderSettings::OnDisable() {
    std::erase(Registry(), this);
}

const RenderSettings* RenderSettings::Current() {
    const auto& list = Registry();
    return list.empty() ? nullptr : list.front();
}

}  // namespace tt
