// The rewarded-advertisement front: the local stand-in reports a watched
// advertisement after its short wait (never inside the call), and an
// installed front takes every request until it is removed again.
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_fixture.h"
#include "services/irewarded_ad_front.h"
#include "services/local_ad_stand_in.h"

namespace tt::test {
namespace {

using AdManagerTest = CoreTest;

TEST_F(AdManagerTest, TheStandInReportsAWatchedAdvertisementAfterItsWait) {
    int watched = 0, skipped = 0, failed = 0;
    AdManager::ShowRewarded(
        "Tile Ad Unlock", [&] { ++watched; }, [&] { ++skipped; }, [&] { ++failed; });
    EXPECT_EQ(watched, 0) << "never inside the call";
    Seconds(LocalAdStandIn::WATCH_SECONDS * 0.5f);
    EXPECT_EQ(watched, 0);
    Seconds(LocalAdStandIn::WATCH_SECONDS);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(skipped + failed, 0);
}

class RecordingFront : public IRewardedAdFront {
public:
    std::string source;
    void ShowRewarded(std::string_view s, Action, Action fail, Action) override {
        source = s;
        if (fail) fail();
    }
};

TEST_F(AdManagerTest, AnInstalledFrontTakesTheRequestsUntilItIsRemoved) {
    RecordingFront front;
    AdManager::Install(&front);
    int skipped = 0;
    AdManager::ShowRewarded("ATMAdWatch", {}, [&] { ++skipped; }, {});
    EXPECT_EQ(front.source, "ATMAdWatch");
    EXPECT_EQ(skipped, 1);
    RecordingFront other;
    AdManager::Uninstall(&other);
    EXPECT_EQ(AdManager::Front(), &front) << "only the installed front can remove itself";
    AdManager::Uninstall(&front);
    EXPECT_EQ(AdManager::Front(), &LocalAdStandIn::Shared());
}

}  // namespace
}  // namespace tt::test
