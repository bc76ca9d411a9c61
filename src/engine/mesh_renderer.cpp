#include "engine/mesh_renderer.h"

namespace tt {

TT_REGISTER_COMPONENT(MeshRenderer)

namespace {
// Process-wide like the handle table: OnDisable always runs before a
// component dies, so the list only ever holds live renderers.
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> list = [] {
        std::vector<MeshRenderer*> v;
        v.reserve(4096);
        return v;
    }();
    return list;
}
}  // namespace

void MeshRenderer::Reflect(Reflector& r) {
    r.Field("Mesh", Mesh);
    r.Field("BaseColor", BaseColor);
    r.Field("Material", Material);
    r.Field("CastShadows", CastShadows);
}

void MeshRenderer::OnEnable() {
    auto& list = Registry();
    registryIndex = static_cast<int>(list.size());
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = Registry();
    if (registryIndex < 0) return;
    // Swap-remove keeps enable/disable O(1) for pools that toggle thousands of items.
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(registryIndex)] = last;
    last->registryIndex = registryIndex;
    list.pop_back();
    registryIndex = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Registry();
}

}  // namespace tt
