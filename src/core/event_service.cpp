#include "core/event_service.h"

namespace tt {
TT_REGISTER_COMPONENT(EventService)
}  // namespace tt
