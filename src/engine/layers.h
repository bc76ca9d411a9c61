// Layers and LayerMask: the table of named layers (a GameObject's layer is an
// index 0..31 into it) and the bit masks that ray casts and the navigation
// grid filter by. One table for the whole process: the engine knows the
// built-in names and the game defines its own once at start-up with
// Layers::Define (content names layers by name). Any phase may read them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace tt {

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Names (or renames) a layer; false, with an error line, for a bad index or a name already in use.
    static bool Define(int layer, std::string_view name);
};

class LayerMask {
public:
    static constexpr int EVERYTHING = -1;
    static constexpr int NOTHING = 0;
    // What ray casts use when the caller has no opinion: everything but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << Layers::IGNORE_RAYCAST);

    static constexpr int Of(int layer) { return layer >= 0 && layer < Layers::COUNT ? int(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < Layers::COUNT && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
    }
    // Unknown names are skipped with an error line.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace tt
