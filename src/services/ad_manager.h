// AdManager: the one door every rewarded advertisement request goes through
// (ShowRewarded(source, success, fail, error)). It forwards to the installed
// front - MediationManager installs itself when it is created - and creates
// the mediation manager when none is installed, so callers never change when
// another network arrives. Static service; main thread only. Exactly one
// callback answers each request, though never inside the call when nothing
// could show the ad.
#pragma once
#include <string_view>

#include "engine/function.h"

namespace tt {

class IRewardedAdFront;

class AdManager {
public:
    static void ShowRewarded(std::string_view source, Action success, Action fail, Action error);

    // The front requests go to; null goes back to the mediation manager.
    static void Install(IRewardedAdFront* front);
    // Clears the front only if it is the one installed (a front going away).
    static void Uninstall(IRewardedAdFront* front);
    static IRewardedAdFront* Front();
    // Whether a front is installed (without creating the mediation manager).
    static bool HasFront();
};

}  // namespace tt
