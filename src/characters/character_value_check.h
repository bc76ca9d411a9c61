// CharacterValueCheck: what a typed character read does when the value holds
// another type (a float read as an int, a kind with no value at all). The
// read still answers the type's default, but the mismatch is an error line
// naming the kind and both types, written once per (kind, requested type) so
// a read made every frame cannot flood the log. The latches belong to the
// current World (a new World starts quiet); main thread only.
#pragma once
#include <cstddef>
#include <variant>

#include "characters/character_data.h"

namespace tt {

class CharacterValueCheck {
public:
    // Index of T among CharacterValue's alternatives (a compile error for any other type).
    template <class T>
    static constexpr std::size_t IndexOf() {
        return IndexOf<T>(std::make_index_sequence<std::variant_size_v<CharacterValue>>{});
    }
    // The held alternative's name, as the error line spells it.
    static const char* TypeName(std::size_t alternative);
    // Logs the first mismatch of this (kind, requested alternative); later ones stay quiet.
    static void ReportMismatch(CharacterDataType type, std::size_t held, std::size_t requested);

private:
    template <class T, std::size_t... I>
    static constexpr std::size_t IndexOf(std::index_sequence<I...>) {
        std::size_t found = sizeof...(I);
        ((std::is_same_v<T, std::variant_alternative_t<I, CharacterValue>> ? (found = I, 0) : 0), ...);
        return found;
    }
};

}  // namespace tt
