// Hired staff at work on the real first floor, with the real staff
// collection, blueprints and character data: the cashier serving the queue
// without the player, the stocker's choice of shelf, a source running dry,
// the one-line reports of a missing source or register, and a station that
// refuses a renewed interaction.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/cashier_brain_controller.h"
#include "ai/shopping_staff_brain_controller.h"
#include "ai/tailor_brain_controller.h"
#include "carry/carry_controller.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/floor_fixture.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "expansion/staff_service.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/collect_money_interactable.h"
#include "interactables/interaction_data.h"
#include "support/store_boot.h"

namespace tt::test {
namespace {

constexpr int STOCKER = 101;
constexpr int CASHIER = 102;
constexpr int SECOND_STOCKER = 103;
const char* const TABLE = "TicketTable1";
const char* const SHELVES[] = {"1D_shop_shirtshelf1", "1D_shop_shirtshelf2", "1D_shop_shirtrack1"};

class StaffBrainTest : public FloorTest {
protected:
    // Past the tutorial with the ticket table, the second shelf and the rack bought.
    void Hire(const std::vector<int>& staff, const char* tiles = "2,3,5,6") {
        std::string ids;
        for (int id : staff) {
            if (!ids.empty()) ids += ',';
            ids += std::to_string(id);
        }
        StoreSave(fmt::format(R"({{"Unlock":{{"TutorialStep":[0,1,2,3,4],"ExpendTile":[{}],"Staff":[{}]}}}})",
                              tiles, ids)
                      .c_str());
    }
    template <class B>
    B* BrainOf(int staffId) {
        auto* c = dynamic_cast<Component*>(StaffService::Instance()->GetOwnedStaff(staffId));
        return c ? c->GetComponent<B>() : nullptr;
    }
    // The fixture's Boot and Seconds, in whichever world is current (rounds of a
    // table run in a fresh world each).
    void Step(float seconds) { Loop::RunSeconds(World::Current(), seconds, 1.0f / 60.0f); }
    GameObject* BootHere() { return BootStore(World::Current()); }
    template <class P>
    bool RunUntil(float seconds, P pred) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            if (pred()) return true;
            Step(0.1f);
        }
        return pred();
    }
    static void SetStock(ContainerInteractable* s, int count) {
        if (s->ownedItemAmount > count) s->DeleteItem(s->ownedItemAmount - count);
        while (s->ownedItemAmount < count) s->AddItem(s->transform()->Position());
    }
    static int CountLines(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::Lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    static int HandsCount(BaseAIBrainControler* brain) {
        CarryController* carry = brain->GetCarryController();
        return carry ? carry->GetCountByCarryPointType(CarryPointType::Hands) : 0;
    }
};

// Whichever shelf is empty, the stocker takes it before the partly filled ones.
TEST_F(StaffBrainTest, TheStockerFillsTheEmptyShelfFirst) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    for (const char* empty : SHELVES) {
        SCOPED_TRACE(empty);
        World round;
        DataService::ResetForTests();
        Hire({STOCKER});
        ASSERT_NE(BootHere(), nullptr);
        ShoppingStaffBrainController* brain = BrainOf<ShoppingStaffBrainController>(STOCKER);
        ASSERT_NE(brain, nullptr);
        for (const char* id : SHELVES) SetStock(Station(id), id == empty ? 0 : 1);
        SetStock(Station(TABLE), 3);
        Interactable* first = nullptr;
        ASSERT_TRUE(RunUntil(30.0f, [&] {
            if (brain->State() == ShoppingStaffState::GoingToContainer) first = brain->ClosestInteractable();
            return first != nullptr;
        })) << "the stocker never set off to a shelf";
        EXPECT_EQ(first, Station(empty));
        ASSERT_TRUE(RunUntil(30.0f, [&] { return Station(empty)->ownedItemAmount > 0; }));
    }
}

// Every shelf full: the stocker keeps walking from one to another with its
// supply, and stocks the first one that has room again.
TEST_F(StaffBrainTest, WithEveryShelfFullTheStockerWalksOnUntilOneHasRoom) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Hire({STOCKER});
    ASSERT_NE(BootHere(), nullptr);
    ShoppingStaffBrainController* brain = BrainOf<ShoppingStaffBrainController>(STOCKER);
    ASSERT_NE(brain, nullptr);
    for (const char* id : SHELVES) SetStock(Station(id), Station(id)->GetCapacity());
    SetStock(Station(TABLE), 3);
    std::set<Interactable*> visited;
    RunUntil(40.0f, [&] {
        if (brain->State() == ShoppingStaffState::GoingToContainer ||
            brain->State() == ShoppingStaffState::DroppingProduct)
            if (Interactable* target = brain->ClosestInteractable()) visited.insert(target);
        return visited.size() >= 2;
    });
    EXPECT_GE(visited.size(), 2u) << "it walks between the full shelves";
    EXPECT_GT(HandsCount(brain), 0) << "and keeps what it carries";
    ContainerInteractable* freed = Station(SHELVES[1]);
    SetStock(freed, freed->GetCapacity() - 2);
    const int before = freed->ownedItemAmount;
    EXPECT_TRUE(RunUntil(40.0f, [&] { return freed->ownedItemAmount > before; }));
}

// A source with less than the stocker can carry sends it on with what it has.
TEST_F(StaffBrainTest, ASourceRunningDrySendsTheStockerOnWithWhatItHas) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Hire({STOCKER});
    ASSERT_NE(BootHere(), nullptr);
    ShoppingStaffBrainController* brain = BrainOf<ShoppingStaffBrainController>(STOCKER);
    ASSERT_NE(brain, nullptr);
    for (const char* id : SHELVES) SetStock(Station(id), id == SHELVES[0] ? 0 : Station(id)->GetCapacity());
    SetStock(Station(TABLE), 1);
    ASSERT_TRUE(RunUntil(30.0f, [&] { return Station(SHELVES[0])->ownedItemAmount > 0; }))
        << "the one supply item never reached the shelf";
    EXPECT_EQ(Station(SHELVES[0])->ownedItemAmount, 1);
    EXPECT_EQ(Station(TABLE)->ownedItemAmount, 0);
}

// Customers pay at the till only while someone serves it: with a cashier
// hired, the player can stay away.
TEST_F(StaffBrainTest, AHiredCashierLetsCustomersPayWithoutThePlayer) {
    struct Case {
        const char* name;
        std::vector<int> staff;
        bool pays;
    };
    for (const Case& c : {Case{"cashier hired", {CASHIER}, true}, Case{"nobody at the till", {}, false}}) {
        SCOPED_TRACE(c.name);
        World round;
        DataService::ResetForTests();
        Hire(c.staff);
        GameObject* player = BootHere();
        ASSERT_NE(player, nullptr);
        int served = 0;
        EventService::Instance()->OnCustomerServed.Subscribe([&](std::int32_t) { ++served; });
        auto* till = Station<CashRegisterInteractable>("shop_registerdesk");
        ASSERT_NE(till, nullptr);
        RunUntil(150.0f, [&] { return served > 0; });
        EXPECT_EQ(served > 0, c.pays);
        EXPECT_EQ(CollectMoneyInteractable::IsAnyCashierHired(), c.pays)
            << "the pickup mat opens with a cashier";
        EXPECT_GT(glm::length(player->transform()->Position() - till->GetCashierWaitPos()), 2.0f)
            << "the player never went to the till";
        if (!c.pays) continue;
        CashierBrainController* cashier = BrainOf<CashierBrainController>(CASHIER);
        ASSERT_NE(cashier, nullptr);
        EXPECT_EQ(cashier->State(), CashierStaffState::GetPaidForProduct);
        Vec3 at = cashier->transform()->Position() - till->GetCashierWaitPos();
        at.y = 0.0f;
        EXPECT_LT(glm::length(at), 0.6f) << "it serves from the wait point";
        EXPECT_GT(till->ownedItemAmount, 0) << "the pile grew";
    }
}

// A missing source or register is reported once per worker, not every tick,
// while the worker keeps asking.
TEST_F(StaffBrainTest, AMissingSourceOrRegisterIsReportedOncePerWorker) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    {
        SCOPED_TRACE("two stockers with the ticket table still locked");
        World round;
        DataService::ResetForTests();
        Log::Clear();
        Hire({STOCKER, SECOND_STOCKER}, "3,5");
        ASSERT_NE(BootHere(), nullptr);
        ASSERT_NE(BrainOf<ShoppingStaffBrainController>(SECOND_STOCKER), nullptr);
        Step(3.0f);
        EXPECT_EQ(CountLines(ShoppingStaffBrainController::NO_SOURCE_MESSAGE), 2);
        EXPECT_EQ(BrainOf<ShoppingStaffBrainController>(STOCKER)->State(),
                  ShoppingStaffState::SearchingProduct);
    }
    {
        SCOPED_TRACE("a cashier no roster entry sends to a register");
        World round;
        DataService::ResetForTests();
        Log::Clear();
        Hire({});
        ASSERT_NE(BootHere(), nullptr);
        GameObject* go = PoolingSystem::Instance()->Create(PoolType::CashierStaff, nullptr);
        ASSERT_NE(go, nullptr);
        Step(3.0f);
        EXPECT_EQ(CountLines(CashierBrainController::NO_REGISTER_MESSAGE), 1);
        EXPECT_EQ(go->GetComponent<CashierBrainController>()->State(), CashierStaffState::GoToCashRegister);
    }
}

// A shelf that takes the first load and refuses every renewal.
class RefusingShelf : public ContainerInteractable {
public:
    int loads = 0;
    bool LoadInteraction(IInteractor*) override {
        ++loads;
        return false;
    }
};

// A station that refuses the renewed interaction is asked once more, not
// again and again within the same call.
TEST_F(StaffBrainTest, ARefusedRenewalIsNotRetriedWithinTheTick) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Hire({STOCKER});
    ASSERT_NE(BootHere(), nullptr);
    ShoppingStaffBrainController* brain = BrainOf<ShoppingStaffBrainController>(STOCKER);
    ASSERT_NE(brain, nullptr);
    GameObject* go = GameObject::Create("RefusingShelf");
    go->SetActive(false);
    auto* shelf = go->AddComponent<RefusingShelf>();
    shelf->InteractionId = "test_refusing_shelf";
    shelf->SetInteractionData(Resources::Load<InteractionData>("Interactions/ShirtShelf"));
    go->SetActive(true);
    go->transform()->SetPosition(brain->transform()->Position());
    ContainerInteractable* table = Station(TABLE);
    ASSERT_TRUE(
        brain->GetCarryController()->CarryObject(table->CreateObject(table->transform()->Position()), 0.0f));
    Step(1.0f / 60.0f);
    ASSERT_GT(HandsCount(brain), 0);
    ASSERT_FALSE(shelf->IsFull());
    brain->SetCurrentState(static_cast<int>(ShoppingStaffState::DroppingProduct));
    brain->SetClosestInteractable(shelf);
    brain->EndInteraction(shelf);
    EXPECT_EQ(shelf->loads, 1);
    EXPECT_FALSE(brain->IsInteracting());
    EXPECT_EQ(brain->State(), ShoppingStaffState::DroppingProduct) << "it waits for the next tick";
}

// Staff walk by the customers' rules: every destination lies on walkable
// ground, and a walk that stops coming closer ends instead of running on.
TEST_F(StaffBrainTest, StaffWalkToWalkableGroundAndAStalledWalkEnds) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Hire({STOCKER, CASHIER});
    ASSERT_NE(BootHere(), nullptr);
    ShoppingStaffBrainController* stocker = BrainOf<ShoppingStaffBrainController>(STOCKER);
    CashierBrainController* cashier = BrainOf<CashierBrainController>(CASHIER);
    ASSERT_NE(stocker, nullptr);
    ASSERT_NE(cashier, nullptr);
    for (const char* id : SHELVES) SetStock(Station(id), 0);
    SetStock(Station(TABLE), 3);
    // The till's wait point moved onto the till itself, where nobody can stand.
    auto* till = Station<CashRegisterInteractable>("shop_registerdesk");
    ASSERT_NE(till, nullptr);
    Vec3 onTill = till->transform()->Position();
    onTill.y = 0.0f;
    ASSERT_FALSE(World::Current().Nav().IsWalkable(onTill));
    till->cashierWaitPoint->SetPosition(onTill);
    std::set<std::string> offGrid;
    ASSERT_TRUE(RunUntil(30.0f, [&] {
        for (BaseAIBrainControler* b :
             {static_cast<BaseAIBrainControler*>(stocker), static_cast<BaseAIBrainControler*>(cashier)})
            if (b->isWalking() && !World::Current().Nav().IsWalkable(b->destination()))
                offGrid.insert(b->name());
        return Station(SHELVES[0])->ownedItemAmount + Station(SHELVES[1])->ownedItemAmount +
                   Station(SHELVES[2])->ownedItemAmount >
               0;
    }));
    EXPECT_TRUE(offGrid.empty()) << *offGrid.begin() << " walked to a spot off the walkable ground";
    EXPECT_EQ(cashier->State(), CashierStaffState::GetPaidForProduct) << "the cashier reached its wait point";

    // Held in place on its way to the source: the walk ends by itself (and the
    // search orders the next one).
    ASSERT_TRUE(RunUntil(30.0f, [&] {
        return stocker->isWalking() && stocker->State() == ShoppingStaffState::SearchingProduct;
    }));
    Log::Clear();
    stocker->GetComponent<PathFollower>()->SetEnabled(false);
    Step(BaseAIBrainControler::STALLED_WALK_SECONDS + 0.5f);
    EXPECT_TRUE(Log::Contains("'" + stocker->name() + "' came no closer"));
}

// The shop's tailor keeps her machine fed from the ticket bin (the raw tray
// takes tickets there) and never stocks the shop's shelves.
TEST_F(StaffBrainTest, TheTailorKeepsTheSewingLineFed) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    Hire({104});
    ASSERT_NE(BootHere(), nullptr);
    TailorBrainController* tailor = BrainOf<TailorBrainController>(104);
    ASSERT_NE(tailor, nullptr);
    EXPECT_EQ(tailor->GetCharacterType(), CharacterType::TailorStaff);
    ContainerInteractable* raw = Station("1D_shop_sewing1_raw");
    ASSERT_NE(raw, nullptr);
    SetStock(raw, 0);
    for (const char* id : SHELVES) SetStock(Station(id), 0);
    EXPECT_TRUE(RunUntil(30.0f, [&] { return raw->ownedItemAmount > 0; })) << "the raw tray was never fed";
    for (const char* id : SHELVES) EXPECT_EQ(Station(id)->ownedItemAmount, 0) << id;
}

}  // namespace
}  // namespace tt::test
