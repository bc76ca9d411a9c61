// The autopilot at the HR desks on the real floors: at the shop's desk she
// buys the cheapest worker she can pay, then walks on instead of standing at
// the desk for ever; with every worker hired and an upgrade affordable she
// takes the stairs to the atelier's desk and buys there (the climb brings
// her down again when the shop has something she can pay).
#include "autopilot/autopilot_hr_desk_goal.h"

#include <gtest/gtest.h>

#include <vector>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_goals_install.h"
#include "characters/joystick_brain.h"
#include "core/level_manager.h"
#include "economy/upgrade_manager.h"
#include "expansion/staff_service.h"
#include "interactables/hr_desk_fixture.h"
#include "support/shipped_prices.h"
#include "ui/hr_staff_panel.h"

namespace tt::test {
namespace {

class AutopilotHRDeskTest : public HRDeskTest {
protected:
    // The player of the floor now, steered by the autopilot with every goal (as
    // the autoplay does after each level load, which spawns her anew).
    AutopilotBrain* Pilot() {
        JoystickBrain* her = FindObjectOfType<JoystickBrain>();
        if (!her) return nullptr;
        if (auto* pilot = her->GetComponent<AutopilotBrain>()) return pilot;
        auto* pilot = her->gameObject()->AddComponent<AutopilotBrain>();
        InstallAutopilotGoals(*pilot);
        return pilot;
    }
};

TEST_F(AutopilotHRDeskTest, AtTheOpenHirePanelSheBuysTheCheapestWorkerSheCanPay) {
    const int mia = HirePrice(MIA);
    ASSERT_LT(mia, HirePrice(ADA));
    ASSERT_NE(BootFloor(mia + 50, "2,3,4"), nullptr);
    IKInteractable* desk = HireDesk();
    ASSERT_NE(desk, nullptr);
    StandAtDesk(desk);
    Seconds(0.5f);
    auto* panel = Shown<HRStaffPanel>(PopupType::HRBuyStaffPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(AutopilotHRDeskGoal::BuyCheapestHire(*panel, mia - 50)) << "nobody costs that little";
    ASSERT_TRUE(AutopilotHRDeskGoal::BuyCheapestHire(*panel, mia + 50));
    EXPECT_TRUE(StaffService::Instance()->IsHired(MIA)) << "the cheapest";
    EXPECT_FALSE(StaffService::Instance()->IsHired(ADA));
}

TEST_F(AutopilotHRDeskTest, SheHiresAtTheDeskWalksOnAndFetchesTheUpgradesFromUpstairs) {
    // Mia's price and twice the cheapest first level of an upgrade.
    int cheapest = -1;
    std::vector<int> lines;
    if (const auto* upgrades = Resources::Load<UpgradeCollection>(UpgradeCollection::PATH))
        for (const UpgradeItem& u : upgrades->Items) {
            lines.push_back(u.Id);
            const int first = UpgradePrice(u.Id, 0);
            if (first > 0 && (cheapest < 0 || first < cheapest)) cheapest = first;
        }
    ASSERT_GT(cheapest, 0);
    ASSERT_LT(2 * cheapest, HirePrice(MIA)) << "what is left after Mia hires nobody else";
    ASSERT_NE(BootFloor(HirePrice(MIA) + 2 * cheapest, "2,3,4,5,6,7,9", "102,103,104"), nullptr);
    ASSERT_NE(Pilot(), nullptr);
    // Held weakly: she may take the stairs while the test waits, and the floor goes with her.
    const Ref<IKInteractable> desk(HireDesk());
    ASSERT_NE(desk.Get(), nullptr);
    ASSERT_TRUE(RunUntil([] { return StaffService::Instance()->IsHired(MIA); }, 30.0f))
        << "Mia is hired at the desk";
    EXPECT_EQ(Coins(), 2 * cheapest);
    // She walks on: the desk is not what holds her any more.
    ASSERT_TRUE(RunUntil(
        [&] {
            IKInteractable* d = desk.Get();
            AutopilotBrain* pilot = Pilot();
            return !d || (!d->IsPanelOpen() && (!pilot || pilot->Target() != d));
        },
        10.0f));

    // Every worker is hired; what is left covers the cheapest upgrades, sold upstairs only.
    ASSERT_TRUE(RunUntil([&] { return Pilot() && LevelManager::Instance()->ActiveLevelId == 2; }, 40.0f))
        << "she takes the stairs up to the atelier's desk";
    const auto bought = [&] {
        UpgradeManager* upgrades = UpgradeManager::Instance();
        if (!Pilot()) return false;
        for (int id : lines)
            if (upgrades->GetUpgradeLevel(id) > 1) return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(bought, 40.0f)) << "and buys an upgrade there";
}

}  // namespace
}  // namespace tt::test
