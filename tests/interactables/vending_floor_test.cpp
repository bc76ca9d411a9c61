// The vending corner on the real first floor: a new machine's record, the
// upgrade sums, buying an upgrade from the player's pouch and balance (all or
// nothing), saved records out of range, the automatic machine's earnings and
// the bales it has in flight, the player emptying a machine with one
// collection at a time, a customer paying her fee, the record kept when the
// floor goes away, and an upgrade bought on the panel surviving a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/old_customer_brain_controller.h"
#include "carry/carry_controller.h"
#include "characters/character_data.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/floor_fixture.h"
#include "core/interactable_save_service.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "interactables/container_slot.h"
#include "interactables/interaction_manager.h"
#include "interactables/supply_manager.h"
#include "interactables/vending_auto_interactable.h"
#include "interactables/vending_save_data.h"
#include "interactables/vending_upgrade_interactable.h"
#include "ui/panel_manager.h"
#include "ui/vending_panel.h"
#include "ui/warning_text.h"

namespace tt::test {
namespace {

// Each id serves twice: as the key of the station's record in the save's Interactions map, and as
// the name by which Station finds the live object. The two uses must match, or a test would seed
// one machine and check another.
constexpr const char* MACHINE_ID = "1D_shop_vending1";
constexpr const char* AUTO_ID = "1D_shop_vendingauto1";
constexpr const char* UPGRADE_ID = "1D_shop_vendingupgrade1";
// The object id shared by the shirt shelves' CollectableObjectId and the customer's wish.
constexpr int SHIRT = 3;

// Past the tutorial with the shelves and the vending corner bought; coins
// come back as bales on her back, records are the stations' saved texts.
std::string Save(int coins, const std::string& records = "") {
    // The records text is pasted in as it stands, so it must be empty or hold complete members as
    // Record builds them, joined by commas if there are several.
    return R"({"Currency":{"Coin":)" + std::to_string(coins) +
           R"(},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,10]},"Interactions":{)" + records +
           "}}";
}
// A station's record is JSON text kept as a string inside the save's JSON, so its quotes must be
// escaped: {"Capacity":10} is stored as "{\"Capacity\":10}". Only quotes are handled, so the text
// passed in must hold no backslashes or line breaks.
std::string Record(const char* id, const std::string& json) {
    std::string escaped;
    for (char c : json) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    return "\"" + std::string(id) + "\":\"" + escaped + "\"";
}

// The station helpers look the object up afresh at every call, because several tests build a new
// World for each case and a pointer kept from the last one would dangle.
class VendingFloorTest : public FloorTest {
protected:
    VendingInteractable* Machine() { return Station<VendingInteractable>(MACHINE_ID); }
    VendingAutoInteractable* Auto() { return Station<VendingAutoInteractable>(AUTO_ID); }
    static int Coins() { return ExchangeService::GetValue(CurrencyType::Coin); }
    // Counts bales, not coins: one bale is worth 10 coins, so a save with 300 coins gives 30 here.
    static int Bales(GameObject* player) {
        return player->GetComponent<CarryController>()->GetCountByCarryPointType(CarryPointType::Back);
    }
    // This only moves her. The station notices her while the loop runs, so callers must let frames
    // pass before they expect anything to happen.
    static void StandAt(GameObject* player, Interactable* station) {
        player->transform()->SetPosition(station->ReferenceTransform()->Position());
    }
    static void Away(GameObject* player) { player->transform()->SetPosition(Vec3(0.0f, 0.0f, -3.0f)); }
    // Null means either that the save has no Interactions map at all or that this station has no
    // record in it. The pointer leads into the live save data, so look it up again after anything
    // that may store.
    static const std::string* StoredRecord(const char* id) {
        auto& map = DataService::GetData().Interactions;
        return map ? map->Find(id) : nullptr;
    }
};

TEST_F(VendingFloorTest, ANewMachineTakesAFeeOfOneUpToItsAuthoredCapacityAndSavesBothUpgradeKeys) {
    StoreSave(Save(0).c_str());
    ASSERT_NE(Boot(), nullptr);
    // The cast gives both list entries one type, so the plain and the automatic machine go through
    // the same checks.
    for (VendingInteractable* m : {Machine(), static_cast<VendingInteractable*>(Auto())}) {
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(m->InteractionId);
        EXPECT_EQ(m->feeAmount, 1);
        EXPECT_EQ(m->capacity, 10);
        EXPECT_EQ(m->ownedItemAmount, 0);
        // The text's parent is what gets switched off, so the text object's own active flag would
        // not tell.
        EXPECT_FALSE(m->moneyCapacityText->transform()->parent()->gameObject()->activeSelf())
            << "an empty machine hides its text";
        // The comparison is exact, key order included. Both upgrade keys are written at level 0
        // even though nothing has been bought.
        EXPECT_EQ(m->GetSerializedData(),
                  R"({"OwnedMoneyAmount":0,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})");
    }
}

// The value is base * multiplier^level + addition * level. For capacity at level 1 that is 10 *
// 1.5 + 2 = 17; for the fee at level 4 it is 1 * 1 + 4 = 5.
TEST_F(VendingFloorTest, UpgradedValuesFollowMultiplierAndAddition) {
    StoreSave(Save(0).c_str());
    ASSERT_NE(Boot(), nullptr);
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    // The edit is made on a copy, so the data the machine was authored with stays as it is. Four
    // prices per item leave room for the level 4 case below.
    InteractionData data = *m->interactionData();
    data.UpgradeItems = {{"Capacity", 1.5f, 2.0f, {1, 1, 1, 1}}, {"Fee", 1.0f, 1.0f, {1, 1, 1, 1}}};
    m->SetInteractionData(&data);
    struct Case {
        int id;
        int level;
        float base;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 10, 10}, {0, 1, 10, 17}, {0, 2, 10, 26},  // 22.5 + 4 = 26.5, truncated
        {1, 0, 1, 1},   {1, 1, 1, 2},   {1, 2, 1, 3},   {1, 4, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "upgrade " << c.id << " level " << c.level);
        // Level 0 is tested as a missing key, the way a machine without any entry for the upgrade
        // would look.
        m->upgradeDatas.clear();
        if (c.level > 0) m->upgradeDatas[c.id] = c.level;
        EXPECT_EQ(static_cast<int>(m->GetUpgradedValue(c.id, c.base)), c.expected);
    }
    // Bought level by level, the machine takes the truncated values.
    m->upgradeDatas.clear();
    std::vector<int> capacities, fees;
    for (int i = 0; i < 2; ++i) {
        // The save starts with no coins, so each round is given exactly the two coins its two
        // upgrades cost.
        ExchangeService::DoExchange(CurrencyType::Coin, 2, ExchangeMethod::UnChecked);
        ASSERT_TRUE(m->Upgrade(0, 1));
        ASSERT_TRUE(m->Upgrade(1, 1));
        capacities.push_back(m->capacity);
        fees.push_back(m->feeAmount);
    }
    // The second capacity shows that each level is worked out from the base value and not from the
    // truncated one before it: 17 * 1.5 + 2 would give 27, while 10 * 2.25 + 4 gives 26.
    EXPECT_EQ(capacities, (std::vector<int>{17, 26}));
    EXPECT_EQ(fees, (std::vector<int>{2, 3}));
}

// The price comes off her back first, bale by bale, then off the loose
// balance; a price she cannot cover takes nothing and grants nothing.
TEST_F(VendingFloorTest, AnUpgradeIsPaidThroughTheOneMoneyPathOrNotAtAll) {
    // The balance includes the bales on her back. In the second case 100 carried and 50 loose make
    // 150; a price of 120 takes all ten bales and 20 loose coins, which leaves 30.
    struct Case {
        const char* name;
        int coins;  // all carried as bales
        int loose;  // added after start-up
        int price;
        bool bought;
        int balesLeft;
        int coinsLeft;
    };
    const Case cases[] = {
        {"bales cover it", 300, 0, 200, true, 10, 100},
        {"bales then the loose balance", 100, 50, 120, true, 0, 30},
        {"one coin short", 100, 0, 101, false, 10, 100},
        {"nothing at all", 0, 0, 200, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own World, and the services are reset before the save is stored and
        // the scene loaded, so no level or coin from one case reaches the next.
        World process;
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        SupplyManager::ResetForTests();
        StoreSave(Save(c.coins).c_str());
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        VendingInteractable* m = Machine();
        ASSERT_NE(m, nullptr);
        // The main interactor is handed out as an interface, so a cast across to Component is
        // needed to reach her game object.
        GameObject* player =
            dynamic_cast<Component*>(InteractionManager::Instance()->GetMainInteractor())->gameObject();
        // Confirms that all saved coins arrived as bales before any loose ones are added;
        // otherwise the split between the two sources would not be tested.
        ASSERT_EQ(Bales(player), c.coins / 10);
        // Loose coins can't come from the save, since saved coins return as bales, so they are
        // added once the floor is running.
        if (c.loose) ExchangeService::DoExchange(CurrencyType::Coin, c.loose, ExchangeMethod::UnChecked);
        const int levelBefore = m->GetUpgradeLevel(0);
        EXPECT_EQ(m->Upgrade(0, c.price), c.bought);
        // The time allows the payment to finish, and would also bring out a late change after a
        // refused purchase.
        Loop::RunSeconds(process, 2.0f);
        EXPECT_EQ(m->GetUpgradeLevel(0), levelBefore + (c.bought ? 1 : 0));
        EXPECT_EQ(m->capacity, c.bought ? 17 : 10);
        EXPECT_EQ(Bales(player), c.balesLeft);
        EXPECT_EQ(Coins(), c.coinsLeft);
    }
}

TEST_F(VendingFloorTest, AnUpgradeWithoutPricesIsNotOnOffer) {
    StoreSave(Save(1000).c_str());
    ASSERT_NE(Boot(), nullptr);
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    InteractionData data = *m->interactionData();
    // Item 1 stays in the list but loses its prices, while the resize makes id 2 the first one
    // past the end. The two refusals below therefore have different causes.
    data.UpgradeItems[1].Prices.clear();
    data.UpgradeItems.resize(2);
    m->SetInteractionData(&data);
    EXPECT_TRUE(m->CheckCanUpgrade(0));
    EXPECT_FALSE(m->CheckCanUpgrade(1)) << "an item without prices";
    EXPECT_FALSE(m->CheckCanUpgrade(2)) << "no such item";
    const int coins = Coins();
    // The price is 0 and she has plenty of coins, so the refusal can't be about money: it comes
    // from the empty price list.
    EXPECT_FALSE(m->Upgrade(1, 0));
    EXPECT_EQ(m->GetUpgradeLevel(1), 0);
    EXPECT_EQ(m->feeAmount, 1);
    EXPECT_EQ(Coins(), coins);
}

// A hand-edited or damaged record is made valid for this machine, with one
// line naming it; a valid one loads as it was written.
TEST_F(VendingFloorTest, SavedRecordsOutOfRangeAreClampedWithOneLineNamingTheStation) {
    // Capacity and fee must agree with the clamped levels, not just lie within a range. In the
    // last case level 9 becomes 3, so capacity is 10 * 3.375 + 6 = 39.75, cut to 39; level -4
    // becomes 0, so the saved fee of 50 falls back to 1.
    struct Case {
        const char* name;
        const char* record;
        VendingSaveData expected;
        bool logged;
    };
    // Prices on the floor: three capacity levels (10, 17, 26, 39), three fee levels (1..4).
    const Case cases[] = {
        {"valid",
         R"({"OwnedMoneyAmount":12,"Capacity":17,"FeeAmount":2,"UpgradeDatas":{"0":1,"1":1}})",
         {12, 17, 2, {{0, 1}, {1, 1}}},
         false},
        {"more bales than capacity",
         R"({"OwnedMoneyAmount":500,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})",
         {10, 10, 1, {{0, 0}, {1, 0}}},
         true},
        {"negative bales and fee",
         R"({"OwnedMoneyAmount":-3,"Capacity":10,"FeeAmount":-2,"UpgradeDatas":{"0":0,"1":0}})",
         {0, 10, 1, {{0, 0}, {1, 0}}},
         true},
        {"levels past the price list",
         R"({"OwnedMoneyAmount":5,"Capacity":99999,"FeeAmount":50,"UpgradeDatas":{"0":9,"1":-4}})",
         {5, 39, 1, {{0, 3}, {1, 0}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World process;
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        SupplyManager::ResetForTests();
        StoreSave(Save(0, Record(MACHINE_ID, c.record)).c_str());
        // Cleared just before the scene loads, so the lines counted below come from this case's
        // start alone.
        Log::Clear();
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        VendingInteractable* m = Machine();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->ownedItemAmount, c.expected.OwnedMoneyAmount);
        EXPECT_EQ(m->capacity, c.expected.Capacity);
        EXPECT_EQ(m->feeAmount, c.expected.FeeAmount);
        EXPECT_EQ(m->upgradeDatas, c.expected.UpgradeDatas);
        // The bales on show must follow the clamped amount too: a record of 500 fills 10 slots.
        EXPECT_EQ(m->GetSlotCountByStateType(SlotState::Filled), c.expected.OwnedMoneyAmount);
        // A line counts only if it names this machine and says it clamped. A record with several
        // bad fields must still give a single line.
        int lines = 0;
        for (const LogLine& l : Log::Lines())
            if (l.text.find(MACHINE_ID) != std::string::npos && l.text.find("clamped") != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, c.logged ? 1 : 0);
    }
}

// 9 of 10 bales held, 3 earned: one flies in and counts when it lands, the
// room counts it while it flies, and the machine earns no more until emptied.
// Both machines can be upgraded: each has its own spot on the floor, which
// opens the panel for that machine and no other.
TEST_F(VendingFloorTest, EachMachineHasAnUpgradeSpotThatOpensItsPanel) {
    StoreSave(Save(5000).c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    for (VendingInteractable* m : {Machine(), static_cast<VendingInteractable*>(Auto())}) {
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(m->InteractionID());
        VendingUpgradeInteractable* spot = nullptr;
        for (VendingUpgradeInteractable* s : FindObjectsOfType<VendingUpgradeInteractable>())
            if (s->vendingInteractable.Get() == m) spot = s;
        ASSERT_NE(spot, nullptr) << "no upgrade spot for this machine";
        StandAt(player, spot);
        Seconds(2.0f);
        ASSERT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::VendingPanel, true));
        EXPECT_TRUE(m->isPanelShowing);
        auto* panel =
            dynamic_cast<VendingPanel*>(PanelManager::Instance()->GetPopup(PopupType::VendingPanel));
        ASSERT_NE(panel, nullptr);
        const int capacity = m->capacity;
        ASSERT_TRUE(panel->upgrade1Button->Click());
        EXPECT_GT(m->capacity, capacity) << "the capacity upgrade is bought for this machine";
        PanelManager::Instance()->Hide(PopupType::VendingPanel);
        Away(player);
        Seconds(4.0f);
        EXPECT_FALSE(m->isPanelShowing);
    }
}

// The automatic machine earns its authored amount whatever its fee: the fee
// is what a customer pays into a machine, and none pays into this one.
TEST_F(VendingFloorTest, TheAutomaticMachinesEarningsDoNotFollowItsFee) {
    StoreSave(Save(0).c_str());
    ASSERT_NE(Boot(), nullptr);
    VendingAutoInteractable* a = Auto();
    ASSERT_NE(a, nullptr);
    a->feeAmount = 3;
    a->moneyIncreaseAmount = 2;
    a->moneyIncreaseTime = 1e6f;
    a->Earn();
    Seconds(1.2f);
    EXPECT_EQ(a->ownedItemAmount, 2);
    EXPECT_FALSE(a->CheckCanUpgrade(1)) << "so its fee is not on offer";
    EXPECT_TRUE(a->CheckCanUpgrade(0));
}

// 9 of 10 bales held, 3 earned: one flies in and counts when it lands, the
// room counts it while it flies, and the machine earns no more until emptied.
TEST_F(VendingFloorTest, TheAutomaticMachineFillsUpToItsCapacityCountingBalesAsTheyLand) {
    StoreSave(
        Save(0, Record(AUTO_ID,
                       R"({"OwnedMoneyAmount":9,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})"))
            .c_str());
    ASSERT_NE(Boot(), nullptr);
    VendingAutoInteractable* a = Auto();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ownedItemAmount, 9);
    // Three are due but the room is 10 - 9 = 1, so one bale sets off and the other two are not
    // earned.
    a->moneyIncreaseAmount = 3;
    a->Earn();
    EXPECT_EQ(a->ownedItemAmount, 9) << "still in flight";
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filling), 1);
    // Room is capacity less landed and flying bales, 10 - 9 - 1 = 0. Without the flying one, the
    // second Earn would send a bale too many.
    EXPECT_EQ(a->GetAvailableCount(), 0);
    EXPECT_TRUE(a->IsFull());
    a->Earn();
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filling), 1) << "no room while one flies";
    Seconds(1.2f);
    EXPECT_EQ(a->ownedItemAmount, 10);
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filled), 10);
    // Five seconds at a one-second period give the machine several chances to earn, and each must
    // find it full.
    a->moneyIncreaseTime = 1.0f;
    Seconds(5.0f);
    EXPECT_EQ(a->ownedItemAmount, 10) << "a full machine stops earning";
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filling), 0);
}

// She stands at a machine whose bales are partly still in flight: only
// landed bales are handed out, one every 0.05 s (however often her
// interaction ends and reloads), with one record stored per bale.
TEST_F(VendingFloorTest, ThePlayerEmptiesAMachineOneBaleAtATime) {
    StoreSave(
        Save(0, Record(AUTO_ID,
                       R"({"OwnedMoneyAmount":8,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})"))
            .c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    VendingAutoInteractable* a = Auto();
    ASSERT_NE(a, nullptr);
    a->moneyIncreaseAmount = 2;
    // Such a long period keeps the machine's own timer quiet, so the two bales from the explicit
    // Earn are the only new ones.
    a->moneyIncreaseTime = 1e6f;
    int saves = 0;
    InteractableSaveService::Instance()->OnRecordsSaved.Subscribe([&] { ++saves; });
    const int before = Coins();
    // The longer flight keeps both bales in the air beyond the 0.6 s check, while the eight landed
    // ones need only about 8 * 0.05 = 0.4 s to be taken.
    a->Earn(2.0f);
    StandAt(player, a);
    Frames(1);
    Seconds(0.6f);
    EXPECT_EQ(a->ownedItemAmount, 0) << "the eight landed bales are taken";
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filling), 2) << "the two in flight are not";
    EXPECT_EQ(saves, 8);
    Seconds(3.0f);
    EXPECT_EQ(a->ownedItemAmount, 0);
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filling), 0);
    EXPECT_EQ(a->GetSlotCountByStateType(SlotState::Filled), 0);
    // Ten bales at 10 coins each: the two late ones are collected once they land, without her
    // stepping away and back.
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(saves, 10) << "one record stored per bale";
    EXPECT_FALSE(a->IsCollecting());
}

// A quit may come on any frame: the saved balance and the saved pile always
// add up to the same coins, never counting the bales whose icons still fly.
TEST_F(VendingFloorTest, EverySavedStateHoldsEachCollectedCoinExactlyOnce) {
    StoreSave(
        Save(0, Record(MACHINE_ID,
                       R"({"OwnedMoneyAmount":10,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})"))
            .c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    const int perBale = ConfigurationService::Configurations().MoneyPerOneBale;
    auto savedPile = [&] {
        const std::string* record = StoredRecord(MACHINE_ID);
        const std::optional<VendingSaveData> d =
            record ? VendingSaveData::Parse(*record, MACHINE_ID) : std::nullopt;
        return d ? d->OwnedMoneyAmount : -1;
    };
    const int total = Coins() + 10 * perBale;
    ASSERT_EQ(savedPile(), 10);
    StandAt(player, m);
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        ASSERT_EQ(Coins() + savedPile() * perBale, total) << "frame " << frame;
    }
    EXPECT_EQ(savedPile(), 0);
    Away(player);
}

TEST_F(VendingFloorTest, CollectionsDoNotPileUpWhileSheStandsThere) {
    StoreSave(
        Save(0, Record(MACHINE_ID,
                       R"({"OwnedMoneyAmount":10,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})"))
            .c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    // The text counts coins on both sides: 10 bales held and a capacity of 10 bales, each times
    // 10.
    EXPECT_EQ(m->moneyCapacityText->text(), "100/100");
    StandAt(player, m);
    Seconds(0.25f);
    // In 0.25 s one collection can take at most 0.25 / 0.05 = 5 bales. Collections running side by
    // side would take more and fail here.
    EXPECT_GE(m->ownedItemAmount, 5) << "at most one bale every 0.05 s";
    EXPECT_LT(m->ownedItemAmount, 10) << "she is collecting";
    Seconds(2.0f);
    EXPECT_EQ(m->ownedItemAmount, 0);
    Away(player);
}

// The pile goes to the coin counter, so a full pouch does not keep her from it.
TEST_F(VendingFloorTest, AFullPouchStillEmptiesAMachine) {
    // Her whole pouch of bales, as the shipped saleswoman carries it.
    const CharacterData* her = Resources::Load<CharacterData>("Characters/SalesWomanData");
    ASSERT_NE(her, nullptr);
    StoreSave(
        Save(her->Capacities.BackCapacity * ConfigurationService::Configurations().MoneyPerOneBale,
             Record(MACHINE_ID,
                    R"({"OwnedMoneyAmount":5,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})"))
            .c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->GetComponent<CarryController>()->CheckIsFull(CarryPointType::Back));
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    const int coins = Coins();
    StandAt(player, m);
    Seconds(2.0f);
    EXPECT_EQ(m->ownedItemAmount, 0);
    EXPECT_EQ(Coins(), coins + 50);
}

// A customer sent to the machine (always, here) goes from the shelf to the
// machine, pays her fee in bales, then heads for the till; the automatic
// machine is never offered to her.
TEST_F(VendingFloorTest, ACustomerPaysHerFeeIntoTheMachineOnTheWayToTheTill) {
    StoreSave(Save(0).c_str());
    ASSERT_NE(Boot(), nullptr);
    // At 100 percent the visit to the machine no longer depends on chance, so the exact path below
    // can be expected.
    ConfigurationService::Mutable().GoToVendingMachinePercentage = 100;
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    // Asked many times, since a single draw could return the right machine by luck if the
    // automatic one were also among the candidates.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(InteractionManager::Instance()->GetVendingMachine(), Machine());
    ContainerInteractable* shelf = nullptr;
    for (Interactable* it : InteractionManager::Instance()->GetAllInteractables())
        if (auto* s = dynamic_cast<ContainerInteractable*>(it);
            s && s->interactionData() && s->interactionData()->CollectableObjectId == SHIRT) {
            // One named shelf keeps its shirts and the other shirt shelves are emptied, so the
            // customer's goal is known in advance.
            if (!shelf && s->InteractionId == "1D_shop_shirtshelf1")
                shelf = s;
            else if (s->ownedItemAmount > 0)
                s->DeleteItem(s->ownedItemAmount);
        }
    ASSERT_NE(shelf, nullptr);
    while (shelf->ownedItemAmount < 3) shelf->AddItem(shelf->transform()->Position());
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    // At price 0 the level can be had although the save holds no coins; the check that follows
    // confirms it was granted.
    m->Upgrade(1, 0);  // a fee of 2 bales
    ASSERT_EQ(m->feeAmount, 2);

    GameObject* go = PoolingSystem::Instance()->Create(PoolType::CustomerNormal, nullptr);
    // She starts 1.2 units along the shelf's own negative z axis, whichever way it is turned. The
    // height is then set to 0, because the transformed point carries the shelf's height.
    Vec3 at = shelf->transform()->TransformPoint(Vec3(0.0f, 0.0f, -1.2f));
    at.y = 0.0f;
    go->transform()->SetPosition(at);
    auto* c = go->GetComponent<OldCustomerBrainController>();
    ASSERT_NE(c, nullptr);
    WishDictionary wishes;
    wishes.Set(SHIRT, 1);
    c->GiveWishes(wishes);
    std::vector<int> path;
    // States are sampled once a frame and noted only when they change. The loop gives up after 60
    // simulated seconds, so a stuck customer fails the path check instead of hanging the test.
    for (float t = 0.0f; t < 60.0f && c->State() != CustomerState::GoingToCashRegister; t += 1.0f / 60.0f) {
        if (path.empty() || path.back() != c->CurrentState()) path.push_back(c->CurrentState());
        Frames(1);
    }
    // The loop ends before it can note the state that stopped it, so that last one is added here.
    path.push_back(c->CurrentState());
    EXPECT_EQ(path, (std::vector<int>{6, 7, 8, 9, 10, 11}));
    Seconds(2.0f);
    EXPECT_EQ(m->ownedItemAmount, 2) << "her fee";
    EXPECT_EQ(Auto()->ownedItemAmount, 0);
    ASSERT_NE(StoredRecord(MACHINE_ID), nullptr);
    EXPECT_NE(StoredRecord(MACHINE_ID)->find(R"("OwnedMoneyAmount":2)"), std::string::npos)
        << "the paid fee is written at once";
}

// The floor goes away (stairs to the next floor) or the machine is
// destroyed: the machine's record as it stood is in the saved game.
TEST_F(VendingFloorTest, TheRecordIsStoredWhenTheFloorOrTheMachineGoesAway) {
    struct Case {
        const char* name;
        // True leaves through a level change, false destroys the machine while the floor stays;
        // both must end in the same stored record.
        bool leaveFloor;
    };
    for (const Case& c : {Case{"level change", true}, Case{"machine destroyed", false}}) {
        SCOPED_TRACE(c.name);
        World process;
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        SupplyManager::ResetForTests();
        StoreSave(Save(0).c_str());
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        VendingAutoInteractable* a = Auto();
        ASSERT_NE(a, nullptr);
        a->moneyIncreaseAmount = 4;
        // The half-second flight is over within the one second run next, so all four bales count
        // as held before the machine goes.
        a->Earn(0.5f);
        Loop::RunSeconds(process, 1.0f);
        ASSERT_EQ(a->ownedItemAmount, 4);
        // Earning alone has stored nothing, so the record found further down must come from the
        // floor or machine going away.
        ASSERT_EQ(StoredRecord(AUTO_ID), nullptr) << "nothing stored yet";
        if (c.leaveFloor) {
            LevelManager::Instance()->LoadLevel(2);
        } else {
            GameObject::Destroy(a->gameObject());
        }
        // The removal is given two frames to run its course before the save is read.
        Loop::RunFrames(process, 2);
        ASSERT_NE(StoredRecord(AUTO_ID), nullptr);
        EXPECT_EQ(*StoredRecord(AUTO_ID),
                  R"({"OwnedMoneyAmount":4,"Capacity":10,"FeeAmount":1,"UpgradeDatas":{"0":0,"1":0}})");
    }
}

// Each run is a fresh process. She walks onto the upgrade spot, the panel
// opens after the fill bar, she buys the capacity upgrade and closes the
// panel; after quitting and starting again the machine has kept it.
TEST_F(VendingFloorTest, AnUpgradeBoughtOnThePanelSurvivesARestart) {
    // Stored once for both runs. Storing it again before the second would overwrite the purchase
    // the test looks for.
    StoreSave(Save(500).c_str());
    {
        World process;
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        VendingInteractable* m = Machine();
        auto* spot = Station<VendingUpgradeInteractable>(UPGRADE_ID);
        ASSERT_TRUE(m && spot);
        EXPECT_EQ(spot->vendingInteractable.Get(), m);
        GameObject* player =
            dynamic_cast<Component*>(InteractionManager::Instance()->GetMainInteractor())->gameObject();
        StandAt(player, spot);
        Loop::RunSeconds(process, 2.0f);
        ASSERT_TRUE(PanelManager::Instance()->IsPanelShowed(PopupType::VendingPanel, true));
        EXPECT_TRUE(m->isPanelShowing);
        auto* panel =
            dynamic_cast<VendingPanel*>(PanelManager::Instance()->GetPopup(PopupType::VendingPanel));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->upgrade1PriceText->text(), "$ 200");
        // The label is one ahead of the stored level: level 0 reads "Lvl 1", and after the
        // purchase level 1 reads "Lvl 2".
        EXPECT_EQ(panel->upgrade1LevelText->text(), "Lvl 1");
        EXPECT_FALSE(panel->upgrade1Gradient->activeSelf()) << "the first showing lights no shine";
        // No frames run between the click and the checks after it, so the payment of 200 from 500
        // and the panel's new texts must be in place at once.
        ASSERT_TRUE(panel->upgrade1Button->Click());
        EXPECT_EQ(m->capacity, 17);
        EXPECT_EQ(Coins(), 300);
        EXPECT_EQ(panel->upgrade1PriceText->text(), "$ 400");
        EXPECT_EQ(panel->upgrade1LevelText->text(), "Lvl 2");
        EXPECT_TRUE(panel->upgrade1Gradient->activeSelf());
        EXPECT_FALSE(panel->upgrade2Gradient->activeSelf()) << "only the bought slot";
        PanelManager::Instance()->Hide(PopupType::VendingPanel);
        Loop::RunSeconds(process, 1.0f);
        EXPECT_FALSE(m->isPanelShowing);
        EXPECT_FALSE(PanelManager::Instance()->IsPanelShowed(PopupType::VendingPanel, true))
            << "not shown again while she keeps standing there";
        Away(player);
        Loop::RunSeconds(process, 3.0f);
        // Quit is delivered while the World is still alive; the block's end then destroys it.
        process.App().DeliverNow(AppEventKind::Quit);
    }
    {
        World process;
        // The services drop what they hold in memory, so the level, capacity and coins checked
        // below can only come from the saved game.
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        SupplyManager::ResetForTests();
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        VendingInteractable* m = Machine();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetUpgradeLevel(0), 1);
        EXPECT_EQ(m->capacity, 17);
        EXPECT_EQ(m->GetPrice(0), 400);
        EXPECT_EQ(Coins(), 300);
    }
}

// Every level of a slot bought: it reads MAX under its block from the first showing on.
TEST_F(VendingFloorTest, ASlotAtItsLastLevelReadsMaxUnderItsBlock) {
    // Level 3 is the last on the three-entry price list, and 39 is the capacity that belongs to
    // it, so the record loads unchanged.
    StoreSave(
        Save(0, Record(MACHINE_ID,
                       R"({"OwnedMoneyAmount":0,"Capacity":39,"FeeAmount":1,"UpgradeDatas":{"0":3,"1":0}})"))
            .c_str());
    ASSERT_NE(Boot(), nullptr);
    VendingInteractable* m = Machine();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->CheckCanUpgrade(0));
    // The panel is opened directly with its data, without walking her onto the upgrade spot.
    VendingPanelData data;
    data.VendingMachine = m;
    auto* panel = dynamic_cast<VendingPanel*>(PanelManager::Instance()->Show(PopupType::VendingPanel, &data));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->upgrade1PriceText->text(), "MAX");
    EXPECT_TRUE(panel->upgrade1Block->activeSelf());
    EXPECT_FALSE(panel->upgrade2Block->activeSelf());
    EXPECT_EQ(panel->upgrade2PriceText->text(), "$ 300");
    // Called past the button, so the panel's purchase itself must leave a slot at its last level
    // alone.
    panel->BuyUpgrade(0);
    EXPECT_EQ(m->GetUpgradeLevel(0), 3);
    // The price is 300 and the balance 0, so the level stays and a warning is showing afterwards.
    panel->BuyUpgrade(1);  // no coins
    EXPECT_EQ(m->GetUpgradeLevel(1), 0);
    EXPECT_TRUE(WarningText::IsWarningShowing);
}

}  // namespace
}  // namespace tt::test
