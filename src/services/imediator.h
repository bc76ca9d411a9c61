// IMediator: one advertising network behind the operations the game relies
// on. MediationManager owns a list of them and uses the first that reports
// itself available. ShowRewarded must end in exactly one of its three
// callbacks (watched to the end, closed early, not shown), on the main thread.
#pragma once
#include "engine/function.h"

namespace tt {

class IMediator {
public:
    virtual ~IMediator() = default;
    virtual void Initialize() = 0;
    virtual void ShowRewarded(Action finishedCallback, Action skippedCallback, Action failedCallback) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void Dispose() = 0;
    virtual bool IsAvailable() const = 0;
    // Builds now what the first ad would build on screen (benchmarks measure
    // steady play from there). Nothing by default.
    virtual void Prepare() {}
};

}  // namespace tt
