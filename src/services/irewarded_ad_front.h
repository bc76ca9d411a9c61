// IRewardedAdFront: whatever can show a rewarded advertisement for a
// placement and answer with exactly one of three outcomes (watched to the
// end, skipped, not shown). MediationManager implements it; tests install
// their own. Installed into AdManager; main thread only, and every callback
// must arrive on the main thread.
#pragma once
#include <string_view>

#include "engine/function.h"

namespace tt {

class IRewardedAdFront {
public:
    virtual ~IRewardedAdFront() = default;
    // Any callback may be empty; exactly one of them answers.
    virtual void ShowRewarded(std::string_view source, Action success, Action fail, Action error) = 0;
};

}  // namespace tt
