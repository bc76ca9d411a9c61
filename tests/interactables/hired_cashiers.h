// HiredCashiers: answers the pickup mat's "is a cashier hired?" for one test
// the way the staff roster will, and takes the answer away again when the
// test ends, so no other test inherits a hired cashier.
#pragma once
#include "interactables/collect_money_interactable.h"

namespace tt::test {

class HiredCashiers {
public:
    explicit HiredCashiers(bool hired) { Set(hired); }
    ~HiredCashiers() { CollectMoneyInteractable::SetCashierHiredQuery({}); }
    HiredCashiers(const HiredCashiers&) = delete;
    HiredCashiers& operator=(const HiredCashiers&) = delete;
    void Set(bool hired) {
        CollectMoneyInteractable::SetCashierHiredQuery([hired] { return hired; });
    }
};

}  // namespace tt::test
