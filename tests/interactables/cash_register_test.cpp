// The till in a scene: customers pay their basket onto the pile (cost once
// or doubled by their ratio), the player collects the pile onto her back
// (coins once, pile empty, record stored), coin icons and bales beyond the
// slots credit once and hand every shown object back, queue places follow
// the authored points, and the main till pays what was earned while away.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "carry/cpi_back_carry_point.h"
#include "carry/supply_carry_point.h"
#include "core/event_service.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "core/timestamp.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/container_slot.h"
#include "interactables/cpi_container_interactable.h"
#include "interactables/hired_cashiers.h"
#include "interactables/interaction_manager.h"
#include "interactables/offline_income.h"
#include "interactables/station_fixture.h"
#include "ui/main_canvas.h"
#include "ui/panel_manager.h"

namespace tt::test {

// A character whose ratio and hand-over time the test chooses.
class TillCharacter : public StationCharacter {
public:
    float Ratio = 0.0f;
    // Only the ratio is replaced, so the rest of the data stays as StationCharacter fills it.
    CharacterData Record() override {
        CharacterData d = StationCharacter::Record();
        d.InteractionRatio = Ratio;
        return d;
    }
};

// Counts as a working sewing machine for the offline earnings.
class FakeMachine : public Interactable {
public:
    InteractableType interactableType() const override { return InteractableType::Manifacturer; }
};

// Holds what the till tests share: a two-item collection, a back pouch for the player and the
// tillData given to registers. A test usually picks a stock or seeds a record, calls MakeRegister,
// acts through an interactor and lets time run. It then compares coins, ownedItemAmount, filled
// slots, pool counts and the stored record, because a bale can be right in one of these and wrong
// in another.
class CashRegisterTest : public StationTest {
protected:
    // Bales owed for one glove at ratio 0, so a basket of three comes to 3 * 2 = 6.
    static constexpr int COST = 2;

    CashRegisterTest() {
        CollectableObjectCollection c;
        c.CollectableObjects = {
            Entry(BALE, CollectableObjectType::Money, CarryPointType::Back, PoolType::Money,
                  PoolType::Undefined, PoolType::Money),
            Entry(GLOVE, CollectableObjectType::Products, CarryPointType::Hands, PoolType::SupplyTicket,
                  PoolType::Undefined, PoolType::SupplyTicket),
        };
        c.CollectableObjects[1].Cost = COST;
        CollectableObjectService::SetCollectionForTests(c);
        character->Capacities.BackCapacity = 40;
        pouch = AddPoint<CPI_BackCarryPoint>(CarryPointType::Back, "Back");
        tillData.Capacity = 30;
        tillData.CollectableObjectId = BALE;
        tillData.showType = CollectableShowType::Carry;
        PoolingSystem::Instance()->InstantiatePool();
    }

    // Builds the register on an inactive object and activates it last, so its start-up code finds
    // the id, stock, slot grid and queue points already set. A saved record must be seeded before
    // the call, because the pile is loaded by the time it returns. Tests that need another
    // Capacity change tillData first.
    CashRegisterInteractable* MakeRegister(const std::string& id, int owned, bool limitless = true,
                                           bool main = false, int maxShownSlots = 0) {
        GameObject* go = GameObject::Create(id);
        go->SetActive(false);
        auto* r = go->AddComponent<CashRegisterInteractable>();
        r->InteractionId = id;
        r->SetInteractionData(&tillData);
        r->ownedItemAmount = owned;
        r->isLimitless = limitless;
        r->IsMainRegister = main;
        // Two columns by three rows make layers of six, so the seventh bale, index 6, starts the
        // second layer.
        r->slotXCapacity = 2;
        r->slotZCapacity = 3;
        r->slotXOffset = {0.3f, 0, 0};
        r->slotZOffset = {0, 0, 0.2f};
        r->slotYOffset = {0, 0.1f, 0};
        r->Fillers = {CharacterType::Customer};
        r->Getters = {CharacterType::Saler, CharacterType::CashierStaff};
        // Zero leaves both fields at the register's own defaults. A positive number goes into the
        // cap and the starting count alike, so 4 gives a till that starts with four slots and
        // shows four bales at most.
        if (maxShownSlots > 0) {
            r->maxShownSlots = maxShownSlots;
            r->initialSlotCount = maxShownSlots;
        }
        GameObject* start = GameObject::Create("QueueStart", go->transform());
        start->transform()->SetLocalPosition(Vec3(0, 0, -1.5f));
        GameObject* end = GameObject::Create("QueueEnd", start->transform());
        r->startingPointOfQueue = start->transform();
        r->endPointOfQueue = end->transform();
        r->queueOffset = 0.8f;
        go->SetActive(true);
        return r;
    }

    struct Customer {
        TillCharacter* character = nullptr;
        StationInteractor* interactor = nullptr;
    };
    // Makes a customer carrying the given number of gloves. The hands exist before
    // carry->Initialize(), and Initialize runs before the first CarryObject, so the controller has
    // a carry point for the gloves. Ask for at most 5 items, the HandsCapacity set here; a glove
    // that the hands refuse is reported in this helper and not just later as a wrong payment.
    Customer MakeCustomer(float ratio, int items) {
        GameObject* root2 = GameObject::Create("Customer");
        auto* ch = root2->AddComponent<TillCharacter>();
        ch->Type = CharacterType::Customer;
        ch->Ratio = ratio;
        ch->transportTimeSeconds = 0.2f;
        ch->Capacities.HandsCapacity = 5;
        GameObject* body2 = GameObject::Create("Body", root2->transform());
        auto* carry = root2->AddComponent<CarryController>();
        GameObject* handsGo = GameObject::Create("Hands", body2->transform());
        handsGo->SetActive(false);
        handsGo->AddComponent<SupplyCarryPoint>()->SetCarryPointType(CarryPointType::Hands);
        handsGo->SetActive(true);
        carry->Initialize();
        for (int i = 0; i < items; ++i) {
            GameObject* go = PoolingSystem::Instance()->Create(PoolType::SupplyTicket, nullptr);
            EXPECT_TRUE(carry->CarryObject(CollectableObject(GLOVE, GMat{}, go), 0.0f));
        }
        auto* who = root2->AddComponent<StationInteractor>();
        who->type = CharacterType::Customer;
        return {ch, who};
    }

    int Filled(CashRegisterInteractable* r) const { return r->GetSlotCountByStateType(SlotState::Filled); }
    // A station with no record gives a marker text, which keeps it apart from a stored empty pile,
    // "[]".
    std::string Record(const std::string& id) {
        const auto& map = *DataService::GetData().Interactions;
        const std::string* text = map.Find(id);
        return text ? *text : std::string("<none>");
    }
    // Counts record entries, not bales: an entry with a Count of 8 is still one entry. With no
    // record the marker text is not valid JSON, so parse throws and the test fails.
    int RecordSize(const std::string& id) {
        return static_cast<int>(nlohmann::json::parse(Record(id)).size());
    }

    void MakeHud() {
        world.Input().SetScreenSize(1080, 1920);
        GameObject* canvas = GameObject::Create("MainCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<MainCanvas>();
        ASSERT_NE(PanelManager::Instance()->GetGamePlayPanel(), nullptr);
        Frames(1);
    }

    InteractionData tillData;
    CPI_BackCarryPoint* pouch = nullptr;
};

// Three items of cost 2: 6 bales at ratio 0, 12 above 1; the bales land on
// the pile, the customer is let go and the record holds them at once.
TEST_F(CashRegisterTest, CustomerPaysBasketOntoThePileAndTheRecordIsStored) {
    struct Case {
        float ratio;
        int bales;
    };
    int n = 0;
    for (const Case& c : {Case{0.0f, 6}, Case{1.5f, 12}}) {
        SCOPED_TRACE(c.ratio);
        // A fresh id per case, or the second till would load the pile that the first one saved.
        const std::string id = "till_pay_" + std::to_string(n++);
        CashRegisterInteractable* till = MakeRegister(id, 0);
        Customer customer = MakeCustomer(c.ratio, 3);
        ASSERT_TRUE(till->LoadInteraction(customer.interactor));
        // Loading only accepts the customer; ending the interaction with true is what starts the
        // payment, which then runs over the following frames.
        till->EndInteraction(customer.interactor, true, {});
        EXPECT_EQ(till->PaymentsInProgress(), 1);
        Seconds(0.1f);
        EXPECT_LT(till->ownedItemAmount, c.bales) << "bales are counted as they land";
        Seconds(4.0f);
        EXPECT_EQ(till->ownedItemAmount, c.bales);
        EXPECT_EQ(Filled(till), c.bales);
        EXPECT_EQ(till->PaymentsInProgress(), 0);
        EXPECT_EQ(customer.interactor->endCalls, 1);
        EXPECT_EQ(RecordSize(id), c.bales);
    }
}

// Twelve bales paid onto a till that shows four: the eight past its cap land
// after their flight time with no bale built for them (the money pool never
// lends more than the four shown), the record lists the four and counts the
// eight, and the customer is let go once the last one has landed.
TEST_F(CashRegisterTest, BalesPaidPastTheShownCapAreCountedAndNoBaleIsBuiltForThem) {
    CashRegisterInteractable* till = MakeRegister("till_cap", 0, true, false, 4);
    Customer customer = MakeCustomer(1.5f, 3);
    const int queued = Queued(PoolType::Money);
    ASSERT_TRUE(till->LoadInteraction(customer.interactor));
    till->EndInteraction(customer.interactor, true, {});
    int fewestQueued = queued;
    // The pool is sampled every frame because a bale built for the unshown rest and sent home
    // again would leave the final count unchanged.
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        fewestQueued = std::min(fewestQueued, Queued(PoolType::Money));
    }
    EXPECT_EQ(fewestQueued, queued - 4) << "a bale was built for the unshown rest";
    EXPECT_EQ(till->ownedItemAmount, 12);
    EXPECT_EQ(Filled(till), 4);
    EXPECT_EQ(till->HeldRest(), 8);
    EXPECT_EQ(till->PaymentsInProgress(), 0);
    EXPECT_EQ(customer.interactor->endCalls, 1);
    // Four entries for the shown bales and a fifth for the rest, 4 + 8 = 12. Where an entry has no
    // Count, value() reads it as 1.
    const nlohmann::json record = nlohmann::json::parse(Record("till_cap"));
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(record[4].value("Count", 1), 8);
    EXPECT_EQ(record[3].value("Count", 1), 1);
}

// A saved pile whose rest is a count: collected into the counter it pays
// every bale once, the shown and the counted alike, and leaves an empty record.
TEST_F(CashRegisterTest, ACountedRestIsCollectedBaleForBale) {
    // Doubled braces print as one, and the text stops before its closing brace: each use below
    // adds its own, so the last entry can take a Count first.
    const std::string bale =
        fmt::format(R"({{"Id":{},"MatColorGroup":{},"MatType":{})", BALE,
                    static_cast<int>(MatColorGroup::UNDEFINED), static_cast<int>(MatType::Normal));
    SeedRecord("till_counted", "[" + bale + "}," + bale + "}," + bale + R"(,"Count":500}])");
    CashRegisterInteractable* till = MakeRegister("till_counted", 0, true, false, 3);
    ASSERT_EQ(till->ownedItemAmount, 502);
    EXPECT_EQ(Filled(till), 3);
    EXPECT_EQ(till->HeldRest(), 499);
    ExchangeService::SetValue(CurrencyType::Coin, 0);
    till->CollectMoney();
    Seconds(30.0f);
    // Ten coins a bale: 502 * 10 = 5020, so neither the 3 shown bales nor the 499 counted ones are
    // skipped or paid twice.
    EXPECT_EQ(Coins(), 5020);
    EXPECT_EQ(till->ownedItemAmount, 0);
    EXPECT_EQ(till->HeldRest(), 0);
    EXPECT_EQ(Record("till_counted"), "[]");
}

// The limit works at two points: a running payment stops at the fourth bale with two still owed,
// and after that LoadInteraction turns the next customer away before any payment starts.
TEST_F(CashRegisterTest, FullTillRefusesCustomersAndStopsAPaymentAtTheLimit) {
    tillData.Capacity = 4;
    CashRegisterInteractable* till = MakeRegister("till_small", 0, /*limitless=*/false);
    Customer customer = MakeCustomer(0.0f, 3);  // 6 bales owed, room for 4
    ASSERT_TRUE(till->LoadInteraction(customer.interactor));
    till->EndInteraction(customer.interactor, true, {});
    Seconds(4.0f);
    EXPECT_EQ(till->ownedItemAmount, 4);
    EXPECT_TRUE(till->IsFull());
    Customer next = MakeCustomer(0.0f, 1);
    EXPECT_FALSE(till->LoadInteraction(next.interactor));
}

// The player collects a pile of 7 onto her back: the pouch turns the bales
// into exactly 70 coins, the pile is empty and the empty record is stored.
TEST_F(CashRegisterTest, PlayerCollectsThePileOntoHerBackOnce) {
    CashRegisterInteractable* till = MakeRegister("shop_registerdesk", 7);
    ASSERT_EQ(till->ownedItemAmount, 7);
    ASSERT_EQ(Filled(till), 7);
    // The number of events is kept next to the value, since one event per bale could also end on
    // 70.
    int earnedShown = 0, earnedEvents = 0;
    EventService::Instance()->TotalEarnMoney.Subscribe(till, [&](std::int32_t v) {
        earnedShown = v;
        ++earnedEvents;
    });
    // A balance that is not zero shows that collecting adds to the coins and does not overwrite
    // them: 5 + 70 = 75.
    ExchangeService::SetValue(CurrencyType::Coin, 5);
    interactor->Interact(till);
    EXPECT_TRUE(till->Queue().IsCashier(interactor)) << "the player at the till serves";
    Seconds(4.0f);
    EXPECT_EQ(Coins(), 5 + 70);
    EXPECT_EQ(pouch->Count(), 7);
    EXPECT_EQ(till->ownedItemAmount, 0);
    EXPECT_EQ(Filled(till), 0);
    EXPECT_EQ(earnedEvents, 1);
    EXPECT_EQ(earnedShown, 70);
    EXPECT_EQ(Record("shop_registerdesk"), "[]");
    EXPECT_FALSE(till->Queue().IsCashier(interactor)) << "listed only for one hand-over time";
    for (const Ref<ContainerSlot>& s : till->Slots())
        EXPECT_EQ(s->transform()->ChildCount(), 0) << "no bale left shown";
    Seconds(2.0f);
    EXPECT_EQ(Coins(), 75);
}

// Vending-style collection into the coin counter: icons when there is a HUD,
// direct coin for bales beyond the slots; every path credits once and every
// shown object goes home.
TEST_F(CashRegisterTest, CollectingIntoTheCounterCreditsEachBaleOnceAndReturnsEverything) {
    // A maxShown of 0 keeps the default slots. In the last case 5 bales meet 3 slots, so 2 of them
    // have no slot on the pile and must still bring their 10 coins each.
    struct Case {
        const char* name;
        bool hud;
        bool limitless;
        int capacity;
        int bales;
        int maxShown = 0;
    };
    const Case cases[] = {
        {"no HUD", false, true, 30, 7},
        {"icons to the HUD", true, true, 30, 7},
        {"bales beyond the slots", true, true, 30, 5, 3},
    };
    int n = 0;
    bool hudMade = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The HUD is made once and stays for the cases that follow, so the case without one has to
        // come first.
        if (c.hud && !hudMade) {
            MakeHud();
            hudMade = true;
        }
        const std::string id = "till_collect_" + std::to_string(n++);
        tillData.Capacity = c.capacity;
        std::string record = "[";
        for (int i = 0; i < c.bales; ++i)
            record +=
                fmt::format("{}{{\"Id\":2,\"MatColorGroup\":{},\"MatType\":{}}}", i ? "," : "",
                            static_cast<int>(MatColorGroup::UNDEFINED), static_cast<int>(MatType::Normal));
        SeedRecord(id, record + "]");
        // Both counts are taken before the till exists. Showing the pile then borrows from the
        // money pool, so the closing comparison also covers the bales that the till put in its
        // slots.
        const int moneyQueued = Queued(PoolType::Money);
        const int iconsQueued = Queued(PoolType::MoneyUI);
        CashRegisterInteractable* till = MakeRegister(id, 0, c.limitless, false, c.maxShown);
        ASSERT_EQ(till->ownedItemAmount, c.bales);
        ExchangeService::SetValue(CurrencyType::Coin, 0);
        till->CollectMoney();
        Seconds(0.2f);
        if (c.hud && c.limitless) {
            EXPECT_LT(Queued(PoolType::MoneyUI), iconsQueued) << "icons are in flight";
        } else if (!c.hud) {
            EXPECT_GT(Coins(), 0) << "without a HUD the coins come at once";
        }
        Seconds(3.0f);
        EXPECT_EQ(Coins(), c.bales * 10);
        EXPECT_EQ(till->ownedItemAmount, 0);
        EXPECT_TRUE(till->objectDatas.empty());
        EXPECT_EQ(Queued(PoolType::Money), moneyQueued);
        EXPECT_EQ(Queued(PoolType::MoneyUI), iconsQueued);
        EXPECT_EQ(Record(id), "[]");
        Object::Destroy(till->gameObject());
        Frames(1);
    }
}

// Places count from 1, and PlaceOf gives 0 for someone who is no longer in the queue. When the
// front customer leaves, the others move up one place and keep their order, so b takes over the
// wait point that a had.
TEST_F(CashRegisterTest, QueuePlacesFollowTheAuthoredPointsAndKeepOrder) {
    CashRegisterInteractable* till = MakeRegister("till_queue", 0);
    Customer a = MakeCustomer(0, 0), b = MakeCustomer(0, 0), c = MakeCustomer(0, 0);
    for (Customer* x : {&a, &b, &c}) till->EnqueueCustomerToQueue(x->interactor);
    const Vec3 first = till->GetCustomerWaitPoint(a.interactor);
    const Vec3 second = till->GetCustomerWaitPoint(b.interactor);
    EXPECT_NEAR(glm::length(first - Vec3(0, 0, -1.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(second - first - Vec3(0, 0, -0.8f)), 0.0f, 1e-4f) << "queueOffset behind";
    EXPECT_NEAR(glm::length(till->GetNextCustomerWaitPoint() - Vec3(0, 0, -1.5f - 3 * 0.8f)), 0.0f, 1e-4f);
    EXPECT_FALSE(till->CheckCustomerTurn(a.interactor)) << "no cashier yet";
    // Passing false removes the customer at once; the call further down without it goes through
    // the one-second delay.
    till->DequeueCustomerFromQueueWithCheck(a.interactor, false);
    EXPECT_EQ(till->Queue().PlaceOf(b.interactor), 1);
    EXPECT_EQ(till->Queue().PlaceOf(c.interactor), 2);
    EXPECT_NEAR(glm::length(till->GetCustomerWaitPoint(b.interactor) - first), 0.0f, 1e-4f);
    till->DequeueCustomerFromQueueWithCheck(b.interactor);
    Seconds(0.5f);
    EXPECT_EQ(till->Queue().PlaceOf(b.interactor), 1) << "a delayed departure waits a second";
    Seconds(0.7f);
    EXPECT_EQ(till->Queue().PlaceOf(b.interactor), 0);
}

// The main till on a level with two machines: bales for the time away,
// nothing for a clock set back or a first run, and a fresh stamp afterwards.
TEST_F(CashRegisterTest, MainTillPaysTimeAwayAndRestampsTheLevel) {
    constexpr std::int32_t NOW = 1'800'000'000;
    for (int i = 0; i < 2; ++i) GameObject::Create("Machine")->AddComponent<FakeMachine>();
    const int level = LevelManager::Instance()->ActiveLevelId;
    struct Case {
        const char* name;
        std::optional<std::int32_t> stamp;
        int bales;
    };
    const Case cases[] = {
        {"27 minutes away", NOW - 27 * 60, 10},
        {"clock set back", NOW + 3600, 0},
        {"stamp at the 32-bit maximum", INT32_MAX, 0},
        {"first run", std::nullopt, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is fixed and the saved data dropped before the stamp is written, so a case
        // sees only its own stamp and the first run sees none.
        Timestamp::SetOverride(NOW);
        DataService::GetData().Collectable.reset();
        if (c.stamp) OfflineIncome::WriteTimestamp(level, *c.stamp);
        CashRegisterInteractable* till = MakeRegister("till_main_" + std::to_string(n++), 0, true, true);
        // The offline pay is not part of activation; it comes a moment later, hence the wait
        // before the pile is checked.
        EXPECT_FALSE(till->isOfflineLoaded);
        Seconds(0.3f);
        EXPECT_TRUE(till->isOfflineLoaded);
        EXPECT_EQ(till->ownedItemAmount, c.bales);
        EXPECT_EQ(Filled(till), c.bales);
        ASSERT_TRUE(OfflineIncome::ReadTimestamp(level).has_value());
        // A stamp in the future is replaced too, so after a clock was set back the next absence is
        // measured from the current time.
        EXPECT_EQ(*OfflineIncome::ReadTimestamp(level), NOW);
        Object::Destroy(till->gameObject());
        Frames(1);
    }
}

// Past 2038 the saved stamp still reads back as written and pays the time away.
TEST_F(CashRegisterTest, OfflineStampsWorkPast2038) {
    // Above the signed 32-bit maximum of 2147483647, so a stamp narrowed to that type on the way
    // would not read back the same. The gap is again 27 * 60 = 1620 seconds with two machines,
    // hence the same 10 bales.
    constexpr std::int64_t NOW = 4'000'000'000;
    for (int i = 0; i < 2; ++i) GameObject::Create("Machine")->AddComponent<FakeMachine>();
    const int level = LevelManager::Instance()->ActiveLevelId;
    Timestamp::SetOverride(NOW);
    OfflineIncome::WriteTimestamp(level, NOW - 27 * 60);
    ASSERT_TRUE(OfflineIncome::ReadTimestamp(level).has_value());
    EXPECT_EQ(*OfflineIncome::ReadTimestamp(level), NOW - 27 * 60);
    CashRegisterInteractable* till = MakeRegister("till_main_2040", 0, true, true);
    Seconds(0.3f);
    EXPECT_EQ(till->ownedItemAmount, 10);
    EXPECT_EQ(*OfflineIncome::ReadTimestamp(level), NOW);
}

// Slots run along x, then z, then y. For index 6 in a 2 by 3 grid, 6 / 6 = 1 layer up gives y 10,
// and column 0 is moved left by half the column count to x -1.
TEST_F(CashRegisterTest, GridPlacesLayersRowsAndCentredColumns) {
    const Vec3 x(1, 0, 0), y(0, 10, 0), z(0, 0, 100);
    struct Case {
        int i, xc, zc;
        Vec3 expected;
    };
    // A zero count removes that limit. With no column count, index 4 stays in one uncentred row at
    // x 4. With 3 columns and no row count, index 5 is column 2 in row 1, giving x 2 - 1 = 1 (half
    // of 3 rounds down) and z 100, with no second layer.
    for (const Case& c :
         {Case{0, 2, 3, Vec3(-1, 0, 0)}, Case{1, 2, 3, Vec3(0, 0, 0)}, Case{2, 2, 3, Vec3(-1, 0, 100)},
          Case{6, 2, 3, Vec3(-1, 10, 0)}, Case{4, 0, 3, Vec3(4, 0, 0)}, Case{5, 3, 0, Vec3(1, 0, 100)}}) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(UnlimitedSlotContainerInteractable::SlotLocalPosition(c.i, c.xc, c.zc, Vec3(0), x, y, z),
                  c.expected);
    }
    // A limitless pile grows a slot whenever it needs one.
    CashRegisterInteractable* till = MakeRegister("till_grid", 0);
    const std::size_t before = till->Slots().size();
    // Marking the slots filled by hand leaves no empty one, so the request below can be met only
    // by adding a slot.
    for (const Ref<ContainerSlot>& s : till->Slots()) s->SetSlotState(SlotState::Filled);
    ContainerSlot* extra = till->GetSlotByStateType(SlotState::Empty);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(till->Slots().size(), before + 1);
}

// The pickup area beside the till: only the player, only while the till
// holds money and a cashier is hired.
TEST_F(CashRegisterTest, PickupAreaHandsThePileToThePlayerOnlyWhenAllowed) {
    CashRegisterInteractable* till = MakeRegister("till_area", 3);
    // The area is created under the till and finds it without being told, so its place in the
    // hierarchy matters.
    GameObject* areaGo = GameObject::Create("MoneyArea", till->transform());
    auto* area = areaGo->AddComponent<CollectMoneyInteractable>();
    ASSERT_EQ(area->cashRegister(), till);
    EXPECT_FALSE(area->LoadInteraction(interactor)) << "no staff roster yet: nobody is hired";
    // The area picks the roster up without being handed it. Having a roster is not enough: it
    // still refuses until Set(true).
    HiredCashiers roster(false);
    EXPECT_FALSE(area->LoadInteraction(interactor));
    roster.Set(true);
    interactor->type = CharacterType::CashierStaff;
    EXPECT_FALSE(area->LoadInteraction(interactor)) << "workers serve, they do not pocket the pile";
    interactor->type = CharacterType::Saler;
    ExchangeService::SetValue(CurrencyType::Coin, 0);
    // Unlike the till, the area starts handing over as soon as the load succeeds, with no
    // EndInteraction call. 3 bales give 30 coins.
    EXPECT_TRUE(area->LoadInteraction(interactor));
    Seconds(3.0f);
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(till->ownedItemAmount, 0);
    EXPECT_FALSE(area->LoadInteraction(interactor)) << "nothing left";
}

}  // namespace tt::test

namespace tt::test {

// A ready-made stack: a full grid of slots and bales, reported as a
// Container, refusing the player once it is empty.
TEST_F(CashRegisterTest, ReadyMadeStackStartsFullAndRefusesWhenEmpty) {
    GameObject* go = GameObject::Create("Stack");
    go->SetActive(false);
    auto* stack = go->AddComponent<CPI_ContainerInteractable>();
    stack->InteractionId = "money_stack";
    stack->SetInteractionData(&tillData);
    stack->slotBlueprint = "Stations/MoneyStackSlot";
    // 2 * 3 * 2 = 12 slots. No stock is set here, so the 12 bales come from the grid itself.
    stack->xDimension = 2;
    stack->yDimension = 3;
    stack->zDimension = 2;
    stack->xOffset = 0.3f;
    stack->yOffset = 0.1f;
    stack->zOffset = 0.2f;
    stack->Getters = {CharacterType::Saler};
    go->SetActive(true);
    EXPECT_EQ(stack->interactableType(), InteractableType::Container);
    EXPECT_EQ(stack->Slots().size(), 12u);
    EXPECT_EQ(stack->ownedItemAmount, 12);
    EXPECT_EQ(Filled(stack), 12);
    ExchangeService::SetValue(CurrencyType::Coin, 0);
    interactor->Interact(stack);
    Seconds(4.0f);
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(stack->ownedItemAmount, 0);
    EXPECT_FALSE(stack->LoadInteraction(interactor));
}

}  // namespace tt::test
