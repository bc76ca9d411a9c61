/*
 * Logs the request and schedules success 1.5 seconds later; the fail and error callbacks are left
 * unnamed because they are never called.
 */
#include "services/local_ad_stand_in.h"

#include "core/coroutine_dispatcher.h"
#include "engine/log.h"

namespace tt {

LocalAdStandIn& LocalAdStandIn::Shared() {
    static LocalAdStandIn standIn;
    return standIn;
}

void LocalAdStandIn::ShowRewarded(std::string_view source, Action success, Action, Action) {
    Log::Info("ads: rewarded \"{}\" (local stand-in, watched in {} s)", source, WATCH_SECONDS);
    // The closure takes over the callback, which must outlive this call.
    CoroutineDispatcher::ExecuteWithDelay(WATCH_SECONDS, [success = std::move(success)]() mutable {
        if (success) success();
    });
}

}  // namespace tt
