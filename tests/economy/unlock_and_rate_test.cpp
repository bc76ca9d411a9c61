/*
 * Checks one-time unlocks and the spacing of rating requests, both kept in the saved game. Unlocks
 * are written and read through their manager and compared with the save. Rating requests are
 * driven by raising tutorial completions while the test moves the clock.
 */
#include "core/core_fixture.h"
#include "core/timestamp.h"
#include "economy/rate_manager.h"
#include "economy/unlock_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tt::test {
namespace {

class UnlockTest : public CoreTest {};

TEST_F(UnlockTest, UnlockOnceWithOneEvent) {
    auto* u = UnlockManager::Instance();
    int events = 0;
    u->OnUnlock.Subscribe([&](InventoryType, int) { ++events; });
    u->Unlock(InventoryType::ExpendTile, 3);
    // The repeat must neither raise a second event nor add a second 3 to the saved list.
    u->Unlock(InventoryType::ExpendTile, 3);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(u->IsUnlocked(InventoryType::ExpendTile, 3));
    EXPECT_EQ(*DataService::GetData().Unlock->Find(InventoryType::ExpendTile), std::vector<int>{3});

    EXPECT_TRUE(u->GetUnlocks(InventoryType::Staff).empty());
    EXPECT_FALSE(DataService::GetData().Unlock->Contains(InventoryType::Staff)) << "reading adds nothing";
    EXPECT_FALSE(u->IsUnlocked(InventoryType::TutorialStep, 4));
    u->RemoveUnlocks(InventoryType::ExpendTile);
    EXPECT_FALSE(u->IsUnlocked(InventoryType::ExpendTile, 3));
}

TEST_F(UnlockTest, NullUnlockMapInTheSaveIsTreatedAsEmpty) {
    StoreSave(R"({"Unlock":null})");
    auto* u = UnlockManager::Instance();
    EXPECT_TRUE(u->GetUnlocks(InventoryType::TutorialStep).empty());
    // Unlocking has to create the missing map before it can store the id.
    u->Unlock(InventoryType::Staff, 1);
    EXPECT_TRUE(u->IsUnlocked(InventoryType::Staff, 1));
}

class RateTest : public CoreTest {
protected:
    static constexpr std::int32_t DAY = 86400;
};

// The stored 0 lets the first completion record a request at once. With a range of 3 days, a
// completion 2 days later leaves the time alone, and one 4 days later records a new one.
TEST_F(RateTest, RecordsARequestOnlyAfterTheDayRange) {
    Timestamp::SetOverride(1'700'000'000);
    auto* rate = RateManager::Instance();
    EXPECT_EQ(*DataService::GetData().State->Find(StateType::RateUsTime), 0) << "a fresh game stores 0";
    auto* tutorial = TutorialManager::Instance();
    tutorial->OnTutorialComplete.Invoke(TutorialType::MoveToPlayTutorial);
    const std::int32_t first = rate->LastRateUsShowTime();
    EXPECT_EQ(first, Timestamp::NowLocal());
    EXPECT_EQ(*DataService::GetData().State->Find(StateType::RateUsTime), first);

    RemoteConfigStore::Set("RateDayRange", "3");
    Timestamp::SetOverride(1'700'000'000 + 2 * DAY);
    tutorial->OnTutorialComplete.Invoke(TutorialType::TileUnlockTutorial);
    EXPECT_EQ(rate->LastRateUsShowTime(), first);
    Timestamp::SetOverride(1'700'000'000 + 4 * DAY);
    tutorial->OnTutorialComplete.Invoke(TutorialType::TileUnlockTutorial);
    // The gap is measured from the last recorded request, as the refused one changed nothing.
    EXPECT_EQ(rate->LastRateUsShowTime(), first + 4 * DAY);
}

}  // namespace
}  // namespace tt::test
