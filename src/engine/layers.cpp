/*
 * Maps layer names to indices and back through one array shared by the whole process. A mask is
 * built by looking up each name and setting its bit, so names must be defined first. Masks hold
 * bits, not names, and a later rename leaves them unchanged.
 */
#include "engine/layers.h"

#include <array>

#include "engine/log.h"

namespace tt {

namespace {
// One table for the process: content names layers at load time, before and
// outside any particular World.
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[Layers::IGNORE_RAYCAST] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string NONE;
    if (layer < 0 || layer >= COUNT) return NONE;
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= COUNT) {
        Log::Error("Layer index {0} is outside 0..{1}", layer, COUNT - 1);
        return false;
    }
    int existing = NameToLayer(name);
    // Giving a layer the name it already has passes. An empty name never clashes, so it can unname
    // a layer.
    if (existing >= 0 && existing != layer) {
        Log::Error("Layer name '{0}' is already used by layer {1}", name, existing);
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = name;
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = Layers::NameToLayer(n);
        if (layer < 0) {
            Log::Error("Unknown layer name '{0}' in a layer mask", n);
            continue;
        }
        // "Water" and "UI" give 16 | 32 = 48; an unknown name adds no bit.
        mask |= Of(layer);
    }
    return mask;
}

}  // namespace tt
