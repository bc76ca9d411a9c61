// AdRevenueNotifications: the ad network's "an impression was paid" signals,
// one per format (interstitial, rewarded, banner), each carrying the ad's
// network name, ad unit, placement and revenue. Mediators raise them when an
// ad is shown; ControllerFirebase turns them into impression events. Static
// events; main thread.
#pragma once
#include <string>

#include "engine/event.h"

namespace tt {

struct AdImpressionInfo {
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0.0;
};

struct AdRevenueNotifications {
    static Event<const AdImpressionInfo&>& InterstitialPaid() {
        static Event<const AdImpressionInfo&> e;
        return e;
    }
    static Event<const AdImpressionInfo&>& RewardedPaid() {
        static Event<const AdImpressionInfo&> e;
        return e;
    }
    static Event<const AdImpressionInfo&>& BannerPaid() {
        static Event<const AdImpressionInfo&> e;
        return e;
    }
};

}  // namespace tt
