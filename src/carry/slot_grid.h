// SlotGrid: where slot i of a grid-stacked carry point lies - rows of
// xCapacity columns centred on the first slot, zCapacity rows per layer,
// layers stacked upwards. Used by the money pouch and the shopping cart.
// Pure arithmetic; zero capacities put everything in one row or layer.
#pragma once
#include "engine/math.h"

namespace tt {

struct SlotGrid {
    Vec3 firstSlot{0.0f};
    Vec3 xStep{0.0f};
    Vec3 zStep{0.0f};
    Vec3 yStep{0.0f};
    int xCapacity = 0;
    int zCapacity = 0;

    Vec3 SlotPosition(int index) const {
        const int x = xCapacity;
        const int z = zCapacity;
        int row = x != 0 ? index / x : 0;
        if (z != 0) row %= z;
        const int layer = x * z != 0 ? index / (x * z) : 0;
        const int column = (x != 0 ? index % x : index) - x / 2;
        return firstSlot + yStep * static_cast<float>(layer) + zStep * static_cast<float>(row) +
               xStep * static_cast<float>(column);
    }
};

}  // namespace tt
