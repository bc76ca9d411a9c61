// The tailors at work on the real atelier and rooftop, with the real staff
// collection, blueprints and character data: a tailor runs her whole cycle
// (rolls from the rack the supply stock feeds, the raw tray, the sewing, the
// shelf her machine serves), and each upper floor earns with its staff hired
// while the player stands still.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/tailor_brain_controller.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "engine/loop.h"
#include "engine/scene_manager.h"
#include "expansion/staff_service.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/manifacturer_interactable.h"
#include "interactables/supply_manager.h"

namespace tt::test {
namespace {

constexpr const char* SHOP_TILES = "2,3,4,5,6,7,8,9,10";

class TailorTest : public FloorTest {
protected:
    TailorTest() { SupplyManager::ResetForTests(); }
    ~TailorTest() override { SupplyManager::ResetForTests(); }
    // Past the tutorial with the shop bought out, playing this level.
    void Play(int level, const std::string& tiles, const std::string& staff) {
        StoreSave(
            fmt::format(R"({{"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[{},{}],"Staff":[{}]}},)"
                        R"("State":{{"ActiveLevel":{},"Level":{}}}}})",
                        SHOP_TILES, tiles, staff, level, level)
                .c_str());
    }
    template <class B>
    B* BrainOf(int staffId) {
        auto* c = dynamic_cast<Component*>(StaffService::Instance()->GetOwnedStaff(staffId));
        return c ? c->GetComponent<B>() : nullptr;
    }
    template <class P>
    bool RunUntil(float seconds, P pred) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            if (pred()) return true;
            Seconds(0.1f);
        }
        return pred();
    }
    static void SetStock(ContainerInteractable* s, int count) {
        if (s->ownedItemAmount > count) s->DeleteItem(s->ownedItemAmount - count);
    }
};

TEST_F(TailorTest, TheAtelierTailorFetchesRollsSewsThemAndShelvesTheTrousers) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Play(2, "21", "201");
    ASSERT_NE(Boot(), nullptr);
    TailorBrainController* tailor = BrainOf<TailorBrainController>(201);
    ASSERT_NE(tailor, nullptr);
    ManifacturerInteractable* machine = Station<ManifacturerInteractable>("2D_atelier_sewing1");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(tailor->Machine(), machine) << "her roster entry names the first sewing line";
    ContainerInteractable* raw = machine->RawMaterialContainer();
    ContainerInteractable* rack = Station("2D_atelier_rollrack_red");
    ContainerInteractable* shelf = Station("2D_atelier_trousersshelf1");
    ASSERT_TRUE(raw && rack && shelf);
    SetStock(raw, 0);
    SetStock(shelf, 0);
    const int stock = SupplyManager::GetStock(SupplyType::RedRoll);

    std::set<TailorStaffState> seen;
    ASSERT_TRUE(RunUntil(120.0f,
                         [&] {
                             seen.insert(tailor->State());
                             return shelf->ownedItemAmount >= 3;
                         }))
        << "state " << static_cast<int>(tailor->State());
    for (TailorStaffState s : {TailorStaffState::Roll, TailorStaffState::DropRoll,
                               TailorStaffState::SewingProduct, TailorStaffState::MoveToMachine})
        EXPECT_TRUE(seen.count(s)) << "never in state " << static_cast<int>(s);
    EXPECT_GT(tailor->RollsDropped(), 0);
    EXPECT_GE(tailor->ProductsShelved(), 3);
    EXPECT_GE(machine->productsMade, 3);
    EXPECT_LT(SupplyManager::GetStock(SupplyType::RedRoll), stock)
        << "the rack's rolls came out of the stock";
}

// An empty stock starves the line: the rack stays empty, the tailor waits,
// and nothing is made from nothing.
TEST_F(TailorTest, WithoutStockTheLineStopsAndTheTailorWaits) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Play(2, "21", "201");
    ASSERT_NE(Boot(), nullptr);
    while (SupplyManager::RequestSupply(SupplyType::RedRoll, 1)) {
    }
    ContainerInteractable* rack = Station("2D_atelier_rollrack_red");
    ManifacturerInteractable* machine = Station<ManifacturerInteractable>("2D_atelier_sewing1");
    ASSERT_TRUE(rack && machine);
    SetStock(rack, 0);
    SetStock(machine->RawMaterialContainer(), 0);
    Seconds(5.0f);
    const int made = machine->productsMade;
    Seconds(30.0f);
    EXPECT_EQ(rack->ownedItemAmount, 0);
    EXPECT_EQ(machine->productsMade, made);
    TailorBrainController* tailor = BrainOf<TailorBrainController>(201);
    ASSERT_NE(tailor, nullptr);
    EXPECT_EQ(tailor->State(), TailorStaffState::Decide);
}

// Each upper floor's loop runs without her once its staff is hired: customers
// buy what the tailors make and the cashier takes their money to the till.
class UpperFloorEarningTest : public TailorTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpperFloorEarningTest, TheFloorEarnsWithItsStaffWhileThePlayerStandsStill) {
    const bool atelier = GetParam() == 2;
    Play(GetParam(), atelier ? "21" : "21,22,23,24,25,26,31", atelier ? "201,202,203" : "301,302");
    ASSERT_NE(Boot(), nullptr);
    auto* till =
        Station<CashRegisterInteractable>(atelier ? "2D_atelier_registerdesk" : "3D_roof_registerdesk");
    auto* machine = Station<ManifacturerInteractable>(atelier ? "2D_atelier_sewing1" : "3D_roof_finish1");
    ASSERT_TRUE(till && machine);
    EXPECT_TRUE(RunUntil(300.0f, [&] { return till->ownedItemAmount >= 20 && machine->productsMade >= 5; }))
        << "the till holds " << till->ownedItemAmount << ", the tailor's machine made "
        << machine->productsMade;
}

INSTANTIATE_TEST_SUITE_P(Floors, UpperFloorEarningTest, ::testing::Values(2, 3));

}  // namespace
}  // namespace tt::test
