#include "engine/ui/rect_mask.h"

namespace tt {
TT_REGISTER_COMPONENT(RectMask)
}  // namespace tt
