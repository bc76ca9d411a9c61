// The ATM on the real first floor: it earns a few bales every period up to
// its capacity and then waits; bales count once they have landed, and the
// room for new ones counts those still flying; a locked machine does not
// earn and starts its period afresh when it opens; one collection at a time
// hands the player exactly what it held; its record comes back, clamped
// when it is out of range, and is stored before a level change and when the
// machine goes away.
#include <gtest/gtest.h>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_collect_atm_goal.h"
#include "autopilot/autopilot_goals_install.h"
#include "core/interactable_save_service.h"
#include "core/level_manager.h"
#include "engine/ui/text.h"
#include "interactables/container_slot.h"
#include "interactables/money_corner_fixture.h"

namespace tt::test {
namespace {

class AtmTest : public MoneyCornerTest {
protected:
    // The machine tuned as the case needs, emptied, its period starting now.
    ATMInteractable* Tuned(float period, int amount, int capacity) {
        ATMInteractable* atm = Atm();
        EXPECT_NE(atm, nullptr);
        if (!atm) return nullptr;
        atm->moneyIncreaseTime = period;
        atm->moneyIncreaseAmount = amount;
        atm->capacity = capacity;
        atm->lastIncreaseMoneyTime = Time::TimeSinceStart();
        return atm;
    }
    static int Flying(ATMInteractable* atm) { return atm->GetSlotCountByStateType(SlotState::Filling); }
};

TEST_F(AtmTest, EarnsTwoFourFiveThenWaitsUntilThePlayerCollects) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    ATMInteractable* atm = Tuned(5.0f, 2, 5);
    ASSERT_NE(atm, nullptr);
    ASSERT_EQ(atm->ownedItemAmount, 0);
    Seconds(0.5f);  // checked half a period off each earning, never on it
    for (int expected : {2, 4, 5}) {
        Seconds(5.0f);
        EXPECT_EQ(atm->ownedItemAmount + Flying(atm), expected);
    }
    Seconds(1.0f);
    EXPECT_EQ(atm->ownedItemAmount, 5);
    ASSERT_NE(atm->moneyCapacityText.Get(), nullptr);
    EXPECT_EQ(atm->moneyCapacityText->text(), "50/50");
    Seconds(20.0f);
    EXPECT_EQ(atm->ownedItemAmount, 5) << "full: it stops earning";
    EXPECT_EQ(Flying(atm), 0);

    const int coins = Coins(), bales = BalesOnBack();
    StandAt(atm);
    Seconds(3.0f);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(BalesOnBack(), bales + 5);
    StandAway();
    Seconds(6.0f);
    EXPECT_GT(atm->ownedItemAmount + Flying(atm), 0) << "emptied, it earns again";
}

// A short period against a long flight: several earnings start while bales
// are still in the air, yet the machine never holds more than its capacity.
TEST_F(AtmTest, BalesCountOnLandingAndTheRoomCountsThoseInFlight) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    ATMInteractable* atm = Tuned(0.1f, 2, 3);
    ASSERT_NE(atm, nullptr);
    Seconds(0.15f);
    EXPECT_EQ(atm->ownedItemAmount, 0) << "nothing has landed yet";
    EXPECT_EQ(Flying(atm), 2);
    EXPECT_EQ(atm->Room(), 1);
    Seconds(3.0f);
    EXPECT_EQ(atm->ownedItemAmount, 3);
    EXPECT_EQ(Flying(atm), 0);
    EXPECT_EQ(atm->GetSlotCountByStateType(SlotState::Filled), 3);
    EXPECT_EQ(atm->objectDatas.size(), 3u);
}

TEST_F(AtmTest, ALockedMachineDoesNotEarnAndRestartsItsPeriodWhenOpened) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    ATMInteractable* atm = Tuned(5.0f, 2, 5);
    ASSERT_NE(atm, nullptr);
    atm->gameObject()->SetActive(false);  // what a tile's locked part does to its stations
    Seconds(12.0f);
    atm->gameObject()->SetActive(true);
    Seconds(12.0f);
    EXPECT_EQ(atm->ownedItemAmount + Flying(atm), 0) << "shown again but not yet unlocked";
    atm->OnExpend();
    Seconds(4.0f);
    EXPECT_EQ(atm->ownedItemAmount + Flying(atm), 0) << "the period starts when it opens";
    Seconds(2.0f);
    EXPECT_EQ(atm->ownedItemAmount + Flying(atm), 2);
}

// The ATM panel closing and the player's own completion may both ask for
// the money in the same moment: one routine hands it over, exactly once.
TEST_F(AtmTest, OneCollectionAtATimeHandsOverExactlyWhatItHeld) {
    StoreSave(R"({"Currency":{"Coin":257},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]},
                 "Interactions":{"1D_shop_atm1":"{\"OwnedMoneyAmount\":4,\"Capacity\":15}"}})");
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    ATMInteractable* atm = Tuned(1000.0f, 1, 15);
    ASSERT_NE(atm, nullptr);
    ASSERT_EQ(atm->ownedItemAmount, 4);
    JoystickBrain* player = Player();
    const int coins = Coins(), bales = BalesOnBack();
    ASSERT_TRUE(atm->LoadInteraction(player));
    atm->EndInteraction(player, true, {});
    atm->EndInteraction(player, true, {});
    EXPECT_TRUE(atm->IsCollecting());
    EXPECT_EQ(atm->RunningRoutines(), 1);
    Seconds(3.0f);
    EXPECT_FALSE(atm->IsCollecting());
    EXPECT_EQ(atm->ownedItemAmount, 0);
    EXPECT_EQ(Coins(), coins + 40);
    EXPECT_EQ(BalesOnBack(), bales + 4);
    EXPECT_EQ(Record(ATM_ID), R"({"OwnedMoneyAmount":0,"Capacity":15})") << "the emptied machine is stored";
}

TEST_F(AtmTest, OnlyThePlayerAndNeverWhileItsPanelIsOpen) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    ATMInteractable* atm = Atm();
    ASSERT_NE(atm, nullptr);
    JoystickBrain* player = Player();
    atm->isPanelShowing = true;
    EXPECT_FALSE(atm->LoadInteraction(player));
    atm->isPanelShowing = false;
    EXPECT_TRUE(atm->LoadInteraction(player));
}

// The autopilot goes to the machine once it is half full, not for a bale or
// two, and not while its panel is open.
TEST_F(AtmTest, TheAutopilotCollectsAHalfFullMachine) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    ATMInteractable* atm = Tuned(1000.0f, 1, 10);
    ASSERT_NE(atm, nullptr);
    auto* pilot = Player()->gameObject()->AddComponent<AutopilotBrain>();
    pilot->AddGoal(AutopilotCollectAtmGoal::Make(), AutopilotGoalPriority::CollectAtm);
    pilot->AddGoal(AutopilotCollectAtmGoal::Make(), AutopilotGoalPriority::CollectAtm);
    int named = 0;
    for (const AutopilotGoal& g : pilot->Goals())
        named += std::string_view(g.Name) == AutopilotCollectAtmGoal::NAME;
    EXPECT_EQ(named, 1) << "added once";
    AutopilotGoal goal = AutopilotCollectAtmGoal::Make();
    struct Case {
        int held;
        bool panelOpen;
        bool wants;
    } cases[] = {
        {0, false, false}, {4, false, false}, {5, false, true}, {10, false, true}, {10, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        atm->ownedItemAmount = c.held;
        atm->isPanelShowing = c.panelOpen;
        EXPECT_EQ(goal.Wants(*pilot, *atm), c.wants);
    }
    atm->ownedItemAmount = 0;
    atm->isPanelShowing = false;
}

// Saved records: the shape is checked, the values clamped with one line
// that names the station.
TEST(AtmRecordTest, OutOfRangeValuesAreClampedAndNamed) {
    struct Case {
        const char* text;
        bool read;
        int owned, capacity;
        bool logged;
    } cases[] = {
        {R"({"OwnedMoneyAmount":3,"Capacity":15})", true, 3, 15, false},
        {R"({"OwnedMoneyAmount":-4,"Capacity":15})", true, 0, 15, true},
        {R"({"OwnedMoneyAmount":99,"Capacity":15})", true, 15, 15, true},
        {R"({"OwnedMoneyAmount":3,"Capacity":-1})", true, 1, 1, true},
        {R"({"OwnedMoneyAmount":3,"Capacity":99999999999})", true, 3, ATMInteractable::MAX_CAPACITY, true},
        {R"({"OwnedMoneyAmount":3})", false, 0, 0, true},
        {R"([1,2])", false, 0, 0, true},
        {R"({"OwnedMoneyAmount":"3","Capacity":15})", false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        const std::optional<ATMSaveData> d = ATMInteractable::ParseRecord(c.text, "atm_x");
        ASSERT_EQ(d.has_value(), c.read);
        if (d) {
            EXPECT_EQ(d->OwnedMoneyAmount, c.owned);
            EXPECT_EQ(d->Capacity, c.capacity);
        }
        int named = 0;
        for (const LogLine& line : Log::Lines()) named += line.text.find("atm_x") != std::string::npos;
        EXPECT_EQ(named, c.logged ? 1 : 0);
    }
}

TEST_F(AtmTest, ASavedPileComesBackAndAnAbsurdOneIsClampedOnce) {
    StoreSave(R"({"Currency":{"Coin":0},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]},
                 "Interactions":{"1D_shop_atm1":"{\"OwnedMoneyAmount\":900,\"Capacity\":15}"}})");
    ASSERT_NE(Boot(), nullptr);
    ATMInteractable* atm = Atm();
    ASSERT_NE(atm, nullptr);
    EXPECT_EQ(atm->ownedItemAmount, 15);
    EXPECT_EQ(atm->capacity, 15);
    EXPECT_EQ(atm->GetSlotCountByStateType(SlotState::Filled), 15);
    EXPECT_EQ(LinesMentioning(ATM_ID), 1);
}

// The record is written when the level goes away and when the machine does.
class AtmRecordStoreTest : public AtmTest {
protected:
    void EarnThen(void (*leave)(ATMInteractable*)) {
        StoreSave(PAST_TUTORIAL_257);
        ASSERT_NE(Boot(), nullptr);
        StandAway();
        ATMInteractable* atm = Tuned(0.5f, 2, 15);
        ASSERT_NE(atm, nullptr);
        Seconds(2.0f);
        atm->moneyIncreaseTime = 1000.0f;
        Seconds(1.5f);  // everything still flying lands
        const int held = atm->ownedItemAmount;
        ASSERT_GT(held, 0);
        leave(atm);
        Frames(2);
        EXPECT_EQ(Record(ATM_ID), R"({"OwnedMoneyAmount":)" + std::to_string(held) + R"(,"Capacity":15})");
    }
};

TEST_F(AtmRecordStoreTest, BeforeALevelChange) {
    EarnThen([](ATMInteractable*) { LevelManager::Instance()->LoadLevel(2); });
}

TEST_F(AtmRecordStoreTest, WhenTheMachineIsDestroyed) {
    EarnThen([](ATMInteractable* atm) { Object::Destroy(atm->gameObject()); });
}

}  // namespace
}  // namespace tt::test
