// RewardWarnings: the refusal lines of the station panels (an advertisement
// that did not come, a price she cannot pay, a stock already full), all on
// the same dark-blue backdrop. Static helpers over WarningText; main thread.
#pragma once
#include <string_view>

#include "core/ui_types.h"

namespace tt {

class RewardWarnings {
public:
    static constexpr const char* AD_NOT_READY = "Ad is not ready";
    static void Show(std::string_view message);
    static void Show(WarningType warning);
};

}  // namespace tt
