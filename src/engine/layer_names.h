// LayerNames: the names of the 32 object layers, so content can say
// "layer": "UI" instead of a number. The engine knows the built-in names;
// the game adds its own once at start-up (static registration in a .cpp,
// like components). Read by the blueprint builder and writer at load time.
#pragma once
#include <string>
#include <string_view>

namespace tt {

class LayerNames {
public:
    static constexpr int COUNT = 32;
    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name (or out of range).
    static const std::string& LayerToName(int layer);
    // False (and no change) when layer is out of range or the name is taken by another layer.
    static bool Define(int layer, std::string_view name);
};

}  // namespace tt
