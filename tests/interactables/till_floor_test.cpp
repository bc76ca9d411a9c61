// The till on the real first floor: the main till with its queue points,
// cashier spot and pickup mat; a saved pile collected by the real player
// onto her back (the balance rises by the pile's worth exactly once, and the
// mat pays out only while a cashier is hired); a saved pile larger than the
// authored slot grid shown bale for bale; a pile past its shown cap counted,
// not listed (older saves listing every bale load whole), and a quit in the
// middle of collecting it losing no coin; and the offline clock, which
// counts only the time the game was really closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/configuration_service.h"
#include "core/data_service.h"
#include "core/floor_fixture.h"
#include "core/game_data.h"
#include "core/interactable_save_service.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/container_record.h"
#include "interactables/container_slot.h"
#include "interactables/hired_cashiers.h"
#include "interactables/interaction_manager.h"
#include "interactables/offline_income.h"
#include "interactables/supply_manager.h"

namespace tt::test {
namespace {

constexpr const char* TILL_ID = "shop_registerdesk";

// A saved game past the tutorial, the floor's tiles up to the supply desk
// bought, whose main till holds `bales` bales.
std::string SaveWithPile(int bales) {
    std::string pile;
    for (int i = 0; i < bales; ++i)
        pile += std::string(i ? "," : "") + R"({\"Id\":2,\"MatColorGroup\":0,\"MatType\":0})";
    return R"({"Currency":{"Coin":0},"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7]},"Interactions":{")" +
           std::string(TILL_ID) + R"(":"[)" + pile + R"(]"}})";
}

class TillFloorTest : public FloorTest {
protected:
    CashRegisterInteractable* Till() { return Station<CashRegisterInteractable>(TILL_ID); }
    int Coins() const { return ExchangeService::GetValue(CurrencyType::Coin); }
};

TEST_F(TillFloorTest, SavedPileIsCollectedByThePlayerOnceThroughThePickupMat) {
    StoreSave(SaveWithPile(3).c_str());
    Boot();
    HiredCashiers roster(true);
    // The ready-made money stack by the door is a till-like pile too: find the till by its id.
    auto* till = Till();
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(till->InteractionId, TILL_ID);
    EXPECT_TRUE(till->IsMainRegister);
    EXPECT_TRUE(till->isOfflineLoaded);
    EXPECT_GE(till->Slots().size(), 50u);
    EXPECT_NE(till->GetCashierWaitPos(), till->GetCustomerWaitPoint(1));
    ASSERT_EQ(till->ownedItemAmount, 3);

    auto* area = FindObjectOfType<CollectMoneyInteractable>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->cashRegister(), till);
    auto* player = FindObjectOfType<JoystickBrain>();
    ASSERT_NE(player, nullptr);
    const int before = Coins();
    ASSERT_TRUE(area->LoadInteraction(player));
    Seconds(3.0f);
    EXPECT_EQ(Coins(), before + 30);
    EXPECT_EQ(till->ownedItemAmount, 0);
    EXPECT_EQ(player->carryController()->GetCountByCarryPointType(CarryPointType::Back), 3);
}

// The player stands on the mat (out of the till's own reach): with no staff
// roster and with a roster that has no cashier the pile stays where it is;
// once a cashier is hired she collects it.
TEST_F(TillFloorTest, PickupMatPaysOutOnlyWhileACashierIsHired) {
    StoreSave(SaveWithPile(4).c_str());
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    CashRegisterInteractable* till = Till();
    auto* area = FindObjectOfType<CollectMoneyInteractable>();
    ASSERT_TRUE(till && area);
    ASSERT_EQ(till->ownedItemAmount, 4);
    player->transform()->SetPosition(area->transform()->Position());

    struct Case {
        const char* name;
        std::optional<bool> hired;
        int pile;
    };
    const Case cases[] = {
        {"no staff roster yet", std::nullopt, 4},
        {"a roster without a cashier", false, 4},
        {"a cashier is hired", true, 0},
    };
    const int before = Coins();
    std::optional<HiredCashiers> roster;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hired) {
            if (!roster) roster.emplace(*c.hired);
            roster->Set(*c.hired);
        }
        Seconds(3.0f);
        EXPECT_EQ(till->ownedItemAmount, c.pile);
        EXPECT_EQ(Coins(), before + (4 - c.pile) * 10);
    }
}

// 60 saved bales on a till authored with 50 slots: the pile makes the slots
// it needs, so every bale is on show, in its own colour, and the text counts
// them all.
TEST_F(TillFloorTest, PileRestoredBeyondItsSlotGridShowsEveryBale) {
    StoreSave(SaveWithPile(60).c_str());
    Boot();
    CashRegisterInteractable* till = Till();
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(till->initialSlotCount, 50);
    EXPECT_EQ(till->ownedItemAmount, 60);
    EXPECT_EQ(till->GetSlotCountByStateType(SlotState::Filled), 60);
    // A bale has no look of its own: restored ones keep the blueprint's colour.
    GameObject* fresh = PoolingSystem::Instance()->Create(PoolType::Money, nullptr);
    ASSERT_NE(fresh, nullptr);
    const Color baleColour = fresh->GetComponentInChildren<MeshRenderer>()->BaseColor;
    PoolingSystem::Instance()->Destroy(PoolType::Money, fresh);
    int shown = 0;
    for (const Ref<ContainerSlot>& slot : till->Slots())
        if (slot && slot->slotState() == SlotState::Filled && slot->GetSlotContent().ActiveGameObject) {
            ++shown;
            EXPECT_EQ(
                slot->GetSlotContent().ActiveGameObject->GetComponentInChildren<MeshRenderer>()->BaseColor,
                baleColour);
        }
    EXPECT_EQ(shown, 60);
    ASSERT_NE(till->moneyCapacityText.Get(), nullptr);
    EXPECT_EQ(till->moneyCapacityText->text(), "600");
}

// Nobody collects for a long while: past what the pile shows, bales are held
// unshown, so the world stops growing while the pile keeps its whole value,
// and the player collecting it gets every bale, shown or not.
TEST_F(TillFloorTest, APileLeftAloneShowsItsMostAndKeepsEveryBale) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;  // the pile alone grows here
    StoreSave(SaveWithPile(250).c_str());
    Boot();
    CashRegisterInteractable* till = Till();
    ASSERT_NE(till, nullptr);
    const int cap = till->maxShownSlots;
    ASSERT_GT(cap, till->initialSlotCount);
    ASSERT_LT(cap, 250);
    const auto shownObjects = [&] {
        int n = 0;
        for (const Ref<ContainerSlot>& slot : till->Slots())
            if (slot && slot->slotState() == SlotState::Filled && slot->GetSlotContent().ActiveGameObject)
                ++n;
        return n;
    };
    EXPECT_EQ(till->ownedItemAmount, 250);
    EXPECT_EQ(static_cast<int>(till->Slots().size()), cap);
    EXPECT_EQ(shownObjects(), cap);
    const int bales = PoolingSystem::Instance()->InstanceCount(PoolType::Money);

    till->AddCash(nullptr, 40, 0.1f);  // paid while nobody collects
    Seconds(3.0f);
    const int owned = till->ownedItemAmount;
    EXPECT_GE(owned, 290);
    EXPECT_EQ(static_cast<int>(till->Slots().size()), cap);
    EXPECT_EQ(shownObjects(), cap);
    // A bale or two in flight at a time, not one more object per bale paid.
    EXPECT_LE(PoolingSystem::Instance()->InstanceCount(PoolType::Money), bales + 2)
        << "the pile grew the world";
    EXPECT_EQ(till->moneyCapacityText->text(), std::to_string(owned * 10));
    EXPECT_EQ(till->HeldRest(), owned - cap) << "what lies past the cap is a count, not entries";

    HiredCashiers roster(true);
    auto* area = FindObjectOfType<CollectMoneyInteractable>();
    auto* player = FindObjectOfType<JoystickBrain>();
    ASSERT_TRUE(area && player);
    const int before = Coins();
    ASSERT_TRUE(area->LoadInteraction(player));
    Seconds(60.0f);
    EXPECT_EQ(till->ownedItemAmount, 0);
    EXPECT_EQ(Coins(), before + owned * 10);
    EXPECT_EQ(player->carryController()->GetCountByCarryPointType(CarryPointType::Back), owned);
    EXPECT_EQ(shownObjects(), 0) << "no bale left behind on an emptied pile";
}

// The till's record as the game stores it: its entries and the items they stand for.
struct StoredPile {
    std::size_t entries = 0;
    long long items = 0;
};
StoredPile PileIn(const std::string& record) {
    std::string reason;
    std::optional<std::vector<ContainerSaveData>> parsed = ParseContainerRecord(record, reason);
    EXPECT_TRUE(parsed) << reason;
    StoredPile pile;
    if (!parsed) return pile;
    pile.entries = parsed->size();
    for (const ContainerSaveData& e : *parsed) pile.items += e.Count;
    return pile;
}

// A save of the older form lists 2,000 bales one entry each: it loads whole,
// and the record written back lists no more than the pile shows and counts
// the rest, so its size stops depending on how long the pile was left.
TEST_F(TillFloorTest, AnOlderPileListedBaleByBaleLoadsWholeAndIsStoredBounded) {
    StoreSave(SaveWithPile(2000).c_str());
    Boot();
    CashRegisterInteractable* till = Till();
    ASSERT_NE(till, nullptr);
    const int cap = till->maxShownSlots;
    EXPECT_EQ(till->ownedItemAmount, 2000);
    EXPECT_EQ(till->HeldRest(), 2000 - cap);
    EXPECT_EQ(till->moneyCapacityText->text(), "20000");
    InteractableSaveService::Instance()->RefreshAll();
    const std::string* record = DataService::GetData().Interactions->Find(TILL_ID);
    ASSERT_NE(record, nullptr);
    const StoredPile pile = PileIn(*record);
    EXPECT_EQ(pile.items, 2000);
    EXPECT_EQ(pile.entries, static_cast<std::size_t>(cap) + 1);
    EXPECT_LT(record->size(), 60u * (cap + 1));
}

// Quitting while the player collects a pile with a counted rest loses no
// coin: what the saved game holds as coins plus what its pile still counts is
// what there was, and the live pile is exactly the stored one.
TEST_F(TillFloorTest, QuittingMidCollectionKeepsEveryCoinOfACountedPile) {
    StoreSave(SaveWithPile(400).c_str());
    Boot();
    HiredCashiers roster(true);
    CashRegisterInteractable* till = Till();
    auto* area = FindObjectOfType<CollectMoneyInteractable>();
    auto* player = FindObjectOfType<JoystickBrain>();
    ASSERT_TRUE(till && area && player);
    ASSERT_GT(till->HeldRest(), 0);
    const int before = Coins();
    ASSERT_TRUE(area->LoadInteraction(player));
    Seconds(1.5f);
    ASSERT_GT(till->ownedItemAmount, 0) << "the collection is still going";
    ASSERT_LT(till->ownedItemAmount, 400) << "the collection has begun";
    world.App().DeliverNow(AppEventKind::Quit);
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameDataSerializer::Read(store.GetString("DataSave"), saved, error)) << error;
    const int* coins = saved.Currency->Find(CurrencyType::Coin);
    const std::string* record = saved.Interactions->Find(TILL_ID);
    ASSERT_TRUE(coins && record);
    const StoredPile pile = PileIn(*record);
    EXPECT_EQ(pile.items, till->ownedItemAmount);
    EXPECT_EQ(*coins + pile.items * 10, before + 400 * 10);
}

// Each run of the game is a fresh process: its own World, the services
// reading the saved game back from the device. The wall clock is pinned and
// moved along by hand, one step per simulated minute.
class OfflineClockTest : public FloorTest {
protected:
    static constexpr std::int32_t START = 1'800'000'000;

    struct Run {
        int balesOnArrival = -1;
        int balesAtQuit = -1;
        int machines = 0;
    };
    // Starts the game at `clock`, plays `minutes` minutes in which nobody
    // serves the till, then quits.
    Run PlayRun(std::int32_t clock, int minutes) {
        World process;
        DataService::ResetForTests();
        ConfigurationService::ResetForTests();
        SupplyManager::ResetForTests();
        Timestamp::SetOverride(clock);
        SceneManager::LoadScene("Startup");
        Loop::RunSeconds(process, 0.5f);
        Run run;
        auto* till = dynamic_cast<CashRegisterInteractable*>(
            InteractionManager::Instance()->GetInteractableById(TILL_ID));
        EXPECT_NE(till, nullptr);
        if (!till) return run;
        EXPECT_TRUE(till->isOfflineLoaded);
        run.machines = InteractionManager::Instance()->GetAvailableSewingMachineCount();
        run.balesOnArrival = till->ownedItemAmount;
        for (int m = 1; m <= minutes; ++m) {
            Loop::RunSeconds(process, 60.0f, 1.0f / 30.0f);
            Timestamp::SetOverride(clock + m * 60);
        }
        run.balesAtQuit = till->ownedItemAmount;
        process.App().DeliverNow(AppEventKind::Quit);
        return run;
    }
};

TEST_F(OfflineClockTest, OnlyTimeReallyAwayIsPaid) {
    StoreSave(SaveWithPile(0).c_str());
    constexpr int PLAYED_MINUTES = 12;
    const Run first = PlayRun(START, PLAYED_MINUTES);
    EXPECT_EQ(first.balesOnArrival, 0) << "a first stamp earns nothing";
    EXPECT_EQ(first.balesAtQuit, 0) << "nobody served: the pile never changed";
    ASSERT_GT(first.machines, 0) << "the first floor has a working sewing machine";

    const std::int32_t quitAt = START + PLAYED_MINUTES * 60;
    const Run again = PlayRun(quitAt, 0);
    EXPECT_EQ(again.balesOnArrival, 0) << "started right after quitting: nothing was earned away";

    // 27 minutes closed: five whole 5-minute periods per sewing machine.
    const Run later = PlayRun(quitAt + 27 * 60, 0);
    EXPECT_EQ(later.balesOnArrival, later.machines * 5);
}

// Walking up the stairs is a store too: the floor being left keeps the time
// it was left, not the time the till last changed, and the next floor's clock
// is not touched by the till that is going away.
TEST_F(OfflineClockTest, LeavingAFloorStampsTheFloorThatIsLeft) {
    StoreSave(SaveWithPile(0).c_str());
    Timestamp::SetOverride(START);
    Boot();
    ASSERT_EQ(LevelManager::Instance()->ActiveLevelId, 1);
    ASSERT_TRUE(OfflineIncome::ReadTimestamp(1).has_value());
    Seconds(20.0f);
    Timestamp::SetOverride(START + 600);
    LevelManager::Instance()->LoadLevel(2);
    Frames(2);
    ASSERT_TRUE(OfflineIncome::ReadTimestamp(1).has_value());
    EXPECT_EQ(*OfflineIncome::ReadTimestamp(1), START + 600);
    EXPECT_FALSE(OfflineIncome::ReadTimestamp(2).has_value()) << "the next floor's till stamps its own floor";
}

}  // namespace
}  // namespace tt::test
