// IsLasting: whether an object will still exist after this frame. Destroying
// a GameObject flags only that object until the end of the frame, so a
// component, or a child, of an object on its way out still reads as alive to
// IsAlive; managers and delayed actions must not be bound to such objects.
// Any frame phase.
#pragma once
#include "engine/object.h"

namespace tt {

// False for null, destroyed, or destroy-pending objects, for components of
// such objects and for anything under a destroy-pending ancestor.
bool IsLasting(const Object* obj);

}  // namespace tt
