/*
 * Keeps a table of layer names by index; lookups scan it, and Define changes it after checking
 * that the name stays unique.
 */
#include "engine/layer_names.h"

#include <array>

namespace tt {

namespace {
std::array<std::string, LayerNames::COUNT>& Names() {
    // Built on first use, so Define can run from another file's static initializer.
    static std::array<std::string, LayerNames::COUNT> names = [] {
        std::array<std::string, LayerNames::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would find layer 3.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < COUNT; ++i)
        if (n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerNames::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

bool LayerNames::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= COUNT || name.empty()) return false;
    int existing = NameToLayer(name);
    // Repeating a layer's own name succeeds; a new name replaces its old one.
    if (existing >= 0 && existing != layer) return false;
    Names()[static_cast<std::size_t>(layer)] = name;
    return true;
}

}  // namespace tt
