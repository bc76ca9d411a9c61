// Collection helpers: uniform random picks and shuffles on the game's one
// random source, bit-flag tests on enums, and an integer comparer for sorts.
#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/random.h"

namespace tt {

class ListExtensions {
public:
    // Uniform pick; nothing for an empty list.
    template <class T>
    static std::optional<T> GetRandom(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
    }
    // Uniform pick with a fallback for an empty list (e.g. PoolType::Undefined).
    template <class T>
    static T GetRandomOr(const std::vector<T>& list, T fallback) {
        auto v = GetRandom(list);
        return v ? *v : fallback;
    }
    // In place: for i from count down to 2, swap element i-1 with a uniform j in [0, i-1].
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t i = list.size(); i >= 2; --i) {
            std::size_t j = static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)));
            std::swap(list[j], list[i - 1]);
        }
    }
    template <class T>
    static std::vector<T> ShuffleToList(const std::vector<T>& list) {
        std::vector<T> copy = list;
        Shuffle(copy);
        return copy;
    }
};

class EnumExtensions {
public:
    // True when every bit of request is set in value.
    template <class E>
    static bool Contains(E value, E request) {
        auto v = static_cast<long long>(value), r = static_cast<long long>(request);
        return (v & r) == r;
    }
};

struct IntegerComparer {
    bool reverseSort = false;
    int Compare(int a, int b) const {
        long long d = static_cast<long long>(a) - b;
        int c = d < 0 ? -1 : d > 0 ? 1 : 0;
        return reverseSort ? -c : c;
    }
};

}  // namespace tt
