// AdManager: the one door every rewarded advertisement request goes through
// (ShowRewarded(source, success, fail, error)). It forwards to the installed
// front - the ad mediation manager once it exists - and to the local stand-in
// until then, so callers never change when the real network arrives. Static
// service; main thread only. Callers must not rely on a callback arriving.
#pragma once
#include <string_view>

#include "engine/function.h"

namespace tt {

class IRewardedAdFront;

class AdManager {
public:
    static void ShowRewarded(std::string_view source, Action success, Action fail, Action error);

    // The front requests go to; null restores the local stand-in.
    static void Install(IRewardedAdFront* front);
    // Restores the stand-in only if front is the one installed (a front going away).
    static void Uninstall(IRewardedAdFront* front);
    static IRewardedAdFront* Front();
};

}  // namespace tt
