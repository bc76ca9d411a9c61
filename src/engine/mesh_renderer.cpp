/*
 * Tracks enabled renderers in one shared list and keeps a few texture overrides on each renderer.
 * OnEnable appends the renderer and remembers its position; OnDisable uses that position to remove
 * it without a search. Enabled hands out the same list.
 */
#include "engine/mesh_renderer.h"

#include "engine/game_object.h"
#include "engine/log.h"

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

// Highlight and the textures are left out, as they are set only at run time.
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
    // An index of -1 means not listed, so a repeated disable does nothing.
    if (registryIndex < 0) return;
    // Swap-remove keeps enable/disable O(1) for pools that toggle thousands of items.
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(registryIndex)] = last;
    last->registryIndex = registryIndex;
    list.pop_back();
    // Must come last: when this renderer is itself the last entry, the line that updates last has
    // just written the old index back. With [A, B, C], disabling A leaves [C, B] and C at index 0.
    registryIndex = -1;
}

bool MeshRenderer::SetTexture(int nameId, TextureRef texture) {
    TextureProperty* free = nullptr;
    for (TextureProperty& t : textures) {
        if (t.nameId == nameId) {
            if (texture.IsNone())
                t = TextureProperty{};
            else
                t.texture = texture;
            return true;
        }
        // Only remembered here, since a later slot may already hold this id and must be updated
        // instead. Ids must not be negative, because -1 marks a free slot.
        if (!free && t.nameId < 0) free = &t;
    }
    if (texture.IsNone()) return true;
    if (!free) {
        Log::Error("MeshRenderer on '{}': no room for another texture property", gameObject()->name());
        return false;
    }
    free->nameId = nameId;
    free->texture = texture;
    return true;
}

TextureRef MeshRenderer::GetTexture(int nameId) const {
    for (const TextureProperty& t : textures)
        if (t.nameId == nameId) return t.texture;
    return TextureRef{};
}

bool MeshRenderer::HasTextures() const {
    for (const TextureProperty& t : textures)
        if (t.nameId >= 0) return true;
    return false;
}

// This is the live list: enabling or disabling a renderer while walking it changes the order and
// length underfoot.
const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Registry();
}

}  // namespace tt
