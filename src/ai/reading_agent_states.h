// The states of the two reading-table agents and their drivers: each driver
// holds the per-frame event that the agent raises every fixed step so the
// current state's per-frame handler runs. Shared by CustomerAIController and
// InternAIController.
#pragma once
#include <cstdint>

#include "core/enum_entry.h"
#include "engine/event.h"

namespace tt {

enum class CustomerAIState : std::int32_t {
    Idle = 0,
    Decide = 1,
    MoveToReadingTable = 2,
    Reading = 3,
    LeaveLibrary = 4
};
enum class InternAIState : std::int32_t { Idle = 0, Decide = 1, MoveToContainer = 2, MoveToReadingTable = 3 };

TT_ENUM_NAMES(CustomerAIState, TT_ENUM_ENTRY(CustomerAIState, Idle), TT_ENUM_ENTRY(CustomerAIState, Decide),
              TT_ENUM_ENTRY(CustomerAIState, MoveToReadingTable), TT_ENUM_ENTRY(CustomerAIState, Reading),
              TT_ENUM_ENTRY(CustomerAIState, LeaveLibrary));
TT_ENUM_NAMES(InternAIState, TT_ENUM_ENTRY(InternAIState, Idle), TT_ENUM_ENTRY(InternAIState, Decide),
              TT_ENUM_ENTRY(InternAIState, MoveToContainer),
              TT_ENUM_ENTRY(InternAIState, MoveToReadingTable));

struct StudentAIDriver {
    Event<> Update;
};
struct InternAIDriver {
    Event<> Update;
};

}  // namespace tt
