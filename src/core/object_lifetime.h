// IsLasting: whether an object will still exist after this frame. Destroying
// a GameObject flags it, its components and its whole subtree at once, so
// IsAlive already reads false for all of them; IsLasting also walks the
// parents, which catches an object put under a dying one later in the same
// frame. Managers and delayed actions must not be bound to objects that are
// not lasting. Any frame phase.
#pragma once
#include "engine/object.h"

namespace tt {

// False for null, destroyed, or destroy-pending objects, for components of
// such objects and for anything under a destroy-pending ancestor.
bool IsLasting(const Object* obj);

}  // namespace tt
