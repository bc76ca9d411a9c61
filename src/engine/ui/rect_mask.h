// RectMask: clips its object and everything below it to its rect, for
// drawing and for raycasts (the viewport of a ScrollRect). Axis-aligned in
// canvas units; a rotated mask clips to its bounds. Read by the canvas walk.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"

namespace tt {

class RectMask final : public Component {
public:
    TT_COMPONENT(RectMask)
};

}  // namespace tt
