// Autosaves on the real first floor, with time advanced by the engine loop:
// the game is written at least every minute of play and right after every
// purchase, and never before the tutorial lets it be kept.
#include "core/autosave.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "economy/unlock_manager.h"
#include "economy/upgrade_manager.h"
#include "expansion/expansion_fixture.h"
#include "expansion/staff_service.h"

namespace tt::test {
namespace {

// The helpers parse the stored text again instead of looking at the live game, so the tests judge
// what would be there after a restart. They accept records with absent maps, which makes a missing
// value fail a check and not crash the test.
class AutosaveTest : public ExpansionTest {
protected:
    // The game as the device holds it, or nothing when it was never written.
    std::optional<GameData> Written() {
        // A missing key is a normal answer and returns nothing quietly. Text that is there but
        // cannot be read also returns nothing, but fails the test with the parser's message.
        if (!store.HasKey(PlayerPrefDataProvider::KEY)) return std::nullopt;
        GameData data;
        std::string error;
        if (!GameDataSerializer::Read(store.GetString(PlayerPrefDataProvider::KEY), data, error)) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        return data;
    }
    static int WrittenCoins(const GameData& d) {
        // Either the whole map or its coin entry may be absent; both give -1, which matches none
        // of the balances expected here.
        const int* coins = d.Currency ? d.Currency->Find(CurrencyType::Coin) : nullptr;
        return coins ? *coins : -1;
    }
    static bool WrittenTile(const GameData& d, int id) {
        const std::vector<int>* tiles = d.Unlock ? d.Unlock->Find(InventoryType::ExpendTile) : nullptr;
        return tiles && std::find(tiles->begin(), tiles->end(), id) != tiles->end();
    }
};

struct GateCase {
    const char* name;
    bool tutorialDone;
    // Lets GoogleTest print the case by its name in failure messages instead of as raw bytes.
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class AutosavePeriodTest : public AutosaveTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AutosavePeriodTest, EveryMinuteOfPlayIsWrittenOnceTheTutorialAllowsIt) {
    if (GetParam().tutorialDone)
        ASSERT_NE(BootWithCoins(500), nullptr);
    else
        ASSERT_NE(player = Boot(), nullptr);
    // Drops whatever was written while booting, so a key found later must come from the period
    // under test.
    store.DeleteKey(PlayerPrefDataProvider::KEY);
    // Two periods in a row: each one's change is on the device by its end.
    for (int coins : {777, 778}) {
        ExchangeService::SetValue(CurrencyType::Coin, coins);
        // The checks leave room on both sides of the minute because its clock may have started
        // during the boot. Counted from the loop's start, the first pass looks at 57 s and 60.5 s,
        // the second at 117.5 s and 121 s. A clock that started more than 2.5 s before the loop
        // would break the second early check.
        Seconds(Autosave::INTERVAL - 3.0f);
        EXPECT_FALSE(store.HasKey(PlayerPrefDataProvider::KEY)) << "not before the minute is up";
        Seconds(3.5f);
        std::optional<GameData> written = Written();
        EXPECT_EQ(written.has_value(), GetParam().tutorialDone);
        if (written) {
            EXPECT_EQ(WrittenCoins(*written), coins);
        }
        // Without this the second pass would find the save of the first and fail its early check.
        store.DeleteKey(PlayerPrefDataProvider::KEY);
    }
}

INSTANTIATE_TEST_SUITE_P(Gate, AutosavePeriodTest,
                         ::testing::Values(GateCase{"TutorialDone", true}, GateCase{"FreshGame", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutosaveTest, APurchaseIsWrittenAsSoonAsItIsPaid) {
    ASSERT_NE(BootWithCoins(120), nullptr);
    Expendable* tile = ExpendManager::Instance()->GetCloseExpendableWithId(2);
    ASSERT_NE(tile, nullptr);
    store.DeleteKey(PlayerPrefDataProvider::KEY);
    StandAt(tile);
    // Allows up to 1200 frames, 20 s at 60 frames a second, for the price to be paid. The loop
    // ends in the frame the tile is bought, so the check below sees what that same frame wrote.
    for (int i = 0; i < 60 * 20 && !tile->isExpended; ++i) Frames(1);
    ASSERT_TRUE(tile->isExpended);
    std::optional<GameData> written = Written();
    ASSERT_TRUE(written.has_value()) << "the tile is on the device in the frame it is bought";
    EXPECT_TRUE(WrittenTile(*written, 2));
    // Compared with the live balance, so a save made before the price was taken off would fail.
    EXPECT_EQ(WrittenCoins(*written), Coins()) << "with the price taken";

    // Cleared before each further purchase, so that an earlier save cannot stand in for the one
    // expected.
    store.DeleteKey(PlayerPrefDataProvider::KEY);
    const auto prices = UpgradeManager::Instance()->GetUpgradePrices();
    ASSERT_FALSE(prices.empty());
    const int upgrade = prices.front().first->Id;
    ASSERT_TRUE(UpgradeManager::Instance()->Upgrade(upgrade, 0));
    // No frame runs between this call and reading the store, so the save must happen within
    // Upgrade. The same holds for HireStaff below.
    written = Written();
    ASSERT_TRUE(written.has_value()) << "an upgrade is written at once too";
    // The map, its upgrade group and the entry may each be absent, so they are checked one after
    // another before the level is read.
    const OrderedMap<int, int>* bought =
        written->Collectable ? written->Collectable->Find(InventoryType::Upgrade) : nullptr;
    ASSERT_NE(bought, nullptr);
    const int* level = bought->Find(upgrade);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(*level, 1);

    store.DeleteKey(PlayerPrefDataProvider::KEY);
    ASSERT_TRUE(StaffService::IsAvailable());
    const StaffData* worker = StaffService::Instance()->GetNextStaffData();
    ASSERT_NE(worker, nullptr);
    // Copied before hiring, so the last check does not depend on what the pointer refers to
    // afterwards.
    const int workerId = worker->Id;
    ASSERT_TRUE(StaffService::Instance()->HireStaff(workerId));
    written = Written();
    ASSERT_TRUE(written.has_value()) << "a hire is written at once too";
    const auto* staff = written->Unlock ? written->Unlock->Find(InventoryType::Staff) : nullptr;
    ASSERT_NE(staff, nullptr);
    EXPECT_NE(std::find(staff->begin(), staff->end(), workerId), staff->end());
}

}  // namespace
}  // namespace tt::test
