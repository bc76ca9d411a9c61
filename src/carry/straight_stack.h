// StraightStack: where slot i of a carry point that stacks in one straight
// line lies - the first slot, then one step further per slot. Used by the
// back and the supply carry points (SlotGrid is the grid-stacked kind).
// Pure arithmetic, in the carry point's local space.
#pragma once
#include "engine/math.h"

namespace tt {

struct StraightStack {
    Vec3 firstSlot{0.0f};
    Vec3 step{0.0f};

    Vec3 SlotPosition(int index) const { return firstSlot + step * static_cast<float>(index); }
};

}  // namespace tt
