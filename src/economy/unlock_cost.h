// UnlockCost: the price of something unlocked once (a worker, an offer), as
// two figures: what it costs when the purchase comes with an advertisement
// and the plain price. A plain value record kept inside its owner's entry.
#pragma once
#include "engine/reflector.h"

namespace tt {

struct UnlockCost {
    int UnlockWithAd = 0;
    int UnlockWithoutAd = 0;
    void Reflect(Reflector& r) {
        r.Field("UnlockWithAd", UnlockWithAd);
        r.Field("UnlockWithoutAd", UnlockWithoutAd);
    }
    bool operator==(const UnlockCost&) const = default;
};

}  // namespace tt
