// SupplyPurchase: buying one fill of a roll colour at the supply desk, the
// one money path for it: the panel's fill button and the autopilot at the
// desk both come here. Nothing is taken when the colour is full or she
// cannot pay the whole price. Static; main thread, game logic.
#pragma once
#include "core/currency_types.h"

namespace tt {

class SupplyPurchase {
public:
    enum class Result { Filled, Full, CannotPay, Refused };
    static Result Buy(SupplyType type);
};

}  // namespace tt
