// Random: the one seedable random source of the game (xoshiro128**), so runs
// with the same seed are identical. Float ranges are inclusive, int ranges
// exclude the maximum.
#pragma once
#include <cstdint>

namespace tt {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint32_t NextU32();
    static float Value();                         // [0, 1]
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, max)
    static bool Chance(float probability) { return Value() < probability; }
};

}  // namespace tt
