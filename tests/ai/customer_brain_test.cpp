// The customer on the real first floor with the real content and character
// data: a typical sale from the spawn point to coins in the player's
// balance, the wish rules, and pooled customers going home over a long run.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ai/old_customer_brain_controller.h"
#include "ai/reading_table.h"
#include "ai/reading_table_manager.h"
#include "ai/wish_canvas.h"
#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/floor_fixture.h"
#include "core/pooling_system.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/nav_system.h"
#include "engine/path_follower.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "expansion/expend_manager.h"
#include "expansion/expendable.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/interaction_doubles.h"
#include "interactables/queue_interactor.h"

namespace tt::test {
namespace {

constexpr int SHIRT = 3;

float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

class CustomerBrainTest : public FloorTest {
protected:
    // Past the tutorial, with the second shelf, the rack and the sewing line bought.
    CustomerBrainTest() { StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,5,6]}})"); }
    std::vector<OldCustomerBrainController*> Customers() {
        std::vector<OldCustomerBrainController*> out;
        for (GameObject* go : world.AllObjects())
            if (go && go->activeInHierarchy())
                if (auto* b = go->GetComponent<OldCustomerBrainController>()) out.push_back(b);
        return out;
    }
    CashRegisterInteractable* Till() { return Station<CashRegisterInteractable>("shop_registerdesk"); }
    // Runs until pred holds (checked every 0.1 s), at most seconds long.
    template <class P>
    bool RunUntil(float seconds, P pred) {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            if (pred()) return true;
            Seconds(0.1f);
        }
        return pred();
    }
    // As RunUntil, checked every frame.
    template <class P>
    bool RunUntilTicks(float seconds, P pred) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    void StandAtTill(GameObject* player) { player->transform()->SetPosition(Till()->GetCashierWaitPos()); }
    // Keeps customers from the door (the spawn point lets none in) and takes one from the pool by hand.
    OldCustomerBrainController* OneCustomerAt(const Vec3& at) {
        ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
        GameObject* go = PoolingSystem::Instance()->Create(PoolType::CustomerNormal, nullptr);
        go->transform()->SetPosition(at);
        return go->GetComponent<OldCustomerBrainController>();
    }
    // Every shelf of product to count items, none on the others (so she has only this one to go to).
    ContainerInteractable* OnlyShelfOf(int product, const char* id, int count) {
        for (Interactable* it : InteractionManager::Instance()->GetAllInteractables())
            if (auto* s = dynamic_cast<ContainerInteractable*>(it);
                s && s->interactionData() && s->interactionData()->CollectableObjectId == product)
                SetStock(s, 0);
        ContainerInteractable* shelf = Station(id);
        if (shelf) SetStock(shelf, count);
        return shelf;
    }
    static void SetStock(ContainerInteractable* s, int count) {
        if (s->ownedItemAmount > count) s->DeleteItem(s->ownedItemAmount - count);
        while (s->ownedItemAmount < count) s->AddItem(s->transform()->Position());
    }
    // A spot in front of the shelf (on its trigger side), inside its reach.
    static Vec3 BesideShelf(ContainerInteractable* s) {
        Vec3 at = s->transform()->TransformPoint(Vec3(0.0f, 0.0f, -1.2f));
        at.y = 0.0f;
        return at;
    }
    static const CollectableObjectData* Kit() {
        return CollectableObjectService::GetFirstOfType(CollectableObjectType::Makeup);
    }
    static bool Gone(OldCustomerBrainController* c) {
        return !c->isActiveAndEnabled() || c->State() >= CustomerState::GettingOutDoor;
    }
    std::string WishText(OldCustomerBrainController* c, int slot) {
        WishCanvas* canvas = c->GetWishCanvas();
        WishList* layout = canvas ? canvas->Layout(canvas->WishListId()) : nullptr;
        if (!layout) return "";
        Wish* w = layout->wishes[static_cast<std::size_t>(slot)].Get();
        return w && w->wishCountText ? std::string(w->wishCountText->text()) : "";
    }
};

// A destination on ground a locked tile still blocks is snapped beside it;
// once the tile is bought, the very same order reaches the spot itself (the
// brain's remembered snap must follow the ground).
TEST_F(CustomerBrainTest, AnOrderIntoALockedTileReachesItsSpotOnceTheTileIsBought) {
    ASSERT_NE(Boot(), nullptr);
    Expendable* tile = nullptr;
    for (const Ref<Expendable>& e : ExpendManager::Instance()->GetAllCloseExpension())
        if (e && e->Id == 7) tile = e.Get();
    ASSERT_NE(tile, nullptr);
    ASSERT_FALSE(tile->isExpended);
    // In front of the desk the tile opens (the desk itself stands on its middle).
    const Vec3 spot = tile->transform()->Position() + Vec3(0.0f, 0.0f, -0.7f);
    OldCustomerBrainController* c = OneCustomerAt(Vec3(0.0f, 0.0f, 2.0f));
    ASSERT_NE(c, nullptr);
    Frames(2);
    c->WalkTo(spot);
    EXPECT_GT(FlatDistance(c->destination(), spot), 0.2f) << "the locked tile's ground is not walkable";
    c->WalkTo(spot);
    EXPECT_GT(FlatDistance(c->destination(), spot), 0.2f);
    tile->Buy();
    Seconds(3.0f);  // the cutter lets go once the tile has opened
    c->WalkTo(spot);
    EXPECT_LT(FlatDistance(c->destination(), spot), 0.01f) << "bought: the spot itself is walkable now";
}

// However she is held where she stands, each of her waits ends: she steps
// aside, gives her errand up and goes home, her desk and queue place freed.
TEST_F(CustomerBrainTest, ACustomerWhoCannotMoveStillLeavesTheStore) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4],"ExpendTile":[2,3,4,5,6,7,8,9,10]}})");
    ASSERT_NE(Boot(), nullptr);
    struct Case {
        const char* where;
        Vec3 at;
    } cases[] = {
        {"by the makeup desks", Vec3(0.61f, 0.0f, 3.21f)},
        {"in the middle of the shop", Vec3(0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        OldCustomerBrainController* customer = OneCustomerAt(c.at);
        ASSERT_NE(customer, nullptr);
        PathFollower* legs = customer->GetComponent<PathFollower>();
        ASSERT_NE(legs, nullptr);
        const bool gone = RunUntil(120.0f, [&] {
            legs->SetCanMove(false);  // held fast, whatever her brain orders
            return !customer->isActiveAndEnabled();
        });
        EXPECT_TRUE(gone) << "still in state " << static_cast<int>(customer->State());
        legs->SetCanMove(true);
        for (ReadingTable* desk : FindObjectsOfType<ReadingTable>())
            EXPECT_NE(desk->CurrentInteractor(), customer->gameObject()) << "her desk is free again";
        EXPECT_EQ(Till()->Queue().PlaceOf(customer), 0) << "her queue place is free again";
    }
}

TEST_F(CustomerBrainTest, ATypicalSaleEndsWithCoinsInThePlayersBalance) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    int served = 0, items = 0;
    EventService::Instance()->OnCustomerServed.Subscribe([&](std::int32_t n) {
        ++served;
        items += n;
    });
    std::set<int> seen;
    OldCustomerBrainController* first = nullptr;
    ASSERT_TRUE(RunUntil(120.0f, [&] {
        for (auto* c : Customers()) {
            seen.insert(c->CurrentState());
            if (c->State() == CustomerState::WaitAtCashRegister) first = c;
        }
        return first != nullptr;
    })) << "nobody queued at the till";
    EXPECT_TRUE(seen.count(0) && seen.count(6)) << "door wait and shelves came first";
    EXPECT_GT(first->CountInHands(SHIRT), 0);
    EXPECT_TRUE(first->GetWishCanvas()->IsSingleWishShown()) << "the cash icon while she queues";
    EXPECT_EQ(served, 0) << "nobody pays while nobody serves";

    // Standing at the till she serves the queue and takes the pile onto her back at once.
    const int coins = ExchangeService::GetValue(CurrencyType::Coin);
    StandAtTill(player);
    ASSERT_TRUE(RunUntil(20.0f, [&] { return served > 0; }));
    EXPECT_GT(items, 0);
    EXPECT_EQ(first->GetWishCanvas()->SingleWishSprite(), first->GetWishCanvas()->doneSprite);
    GameObject* firstGo = first->gameObject();
    ASSERT_TRUE(RunUntil(20.0f, [&] { return !firstGo->activeInHierarchy(); })) << "she leaves and goes home";
    EXPECT_GT(ExchangeService::GetValue(CurrencyType::Coin), coins);
}

// She is put beside the only shirt shelf, which holds two of the three she
// wants: she takes both, shows "2/3", waits at the empty shelf, and takes
// the third once it is refilled.
TEST_F(CustomerBrainTest, AWishForThreeAtAShelfOfTwoTakesTwoWaitsAndTakesTheThird) {
    ASSERT_NE(Boot(), nullptr);
    ContainerInteractable* shelf = OnlyShelfOf(SHIRT, "1D_shop_shirtshelf1", 2);
    ASSERT_NE(shelf, nullptr);
    OldCustomerBrainController* c = OneCustomerAt(BesideShelf(shelf));
    ASSERT_NE(c, nullptr);
    WishDictionary wishes;
    wishes.Set(SHIRT, 3);
    c->GiveWishes(wishes);
    const Vec3 start = c->transform()->Position();

    ASSERT_TRUE(RunUntil(20.0f, [&] { return c->CountInHands(SHIRT) == 2; }))
        << "she took " << c->CountInHands(SHIRT) << ", in state " << c->CurrentState();
    ASSERT_TRUE(RunUntil(5.0f, [&] { return WishText(c, 0) == "2/3"; })) << WishText(c, 0);
    EXPECT_EQ(shelf->ownedItemAmount, 0);
    Seconds(15.0f);
    EXPECT_EQ(c->State(), CustomerState::SearchingProduct) << "she waits for the shelf";
    EXPECT_EQ(c->CountInHands(SHIRT), 2);
    EXPECT_LT(FlatDistance(c->transform()->Position(), start), 3.0f) << "she waits by the shelf";

    SetStock(shelf, 4);
    ASSERT_TRUE(RunUntil(30.0f, [&] { return c->State() >= CustomerState::GoingToCashRegister; }))
        << "in state " << c->CurrentState();
    EXPECT_EQ(c->CountInHands(SHIRT), 3) << "the third and no more";
    EXPECT_EQ(shelf->ownedItemAmount, 3);
}

// With every wish fulfilled and no vending machine in the store she heads
// straight for the till, the cash icon over her head.
TEST_F(CustomerBrainTest, AllWishesFulfilledWithoutAVendingMachineGoStraightToTheTill) {
    ASSERT_NE(Boot(), nullptr);
    ASSERT_EQ(InteractionManager::Instance()->GetVendingMachine(), nullptr);
    ConfigurationService::Mutable().GoToVendingMachinePercentage = 100;
    ContainerInteractable* shelf = OnlyShelfOf(SHIRT, "1D_shop_shirtshelf1", 3);
    OldCustomerBrainController* c = OneCustomerAt(BesideShelf(shelf));
    WishDictionary wishes;
    wishes.Set(SHIRT, 1);
    c->GiveWishes(wishes);
    std::set<int> seen;
    ASSERT_TRUE(RunUntil(20.0f,
                         [&] {
                             seen.insert(c->CurrentState());
                             return c->State() == CustomerState::GoingToCashRegister;
                         }))
        << "in state " << c->CurrentState();
    EXPECT_EQ(seen.count(static_cast<int>(CustomerState::SearchVendingMachine)), 0u);
    EXPECT_TRUE(c->GetWishCanvas()->IsSingleWishShown());
    EXPECT_EQ(c->GetWishCanvas()->SingleWishSprite(), c->GetWishCanvas()->cashSprite);
    EXPECT_EQ(c->CountInHands(SHIRT), 1);
}

// Two customers queue with nobody at the till: both wait in line. Once the
// player stands there the head pays first while the second keeps waiting.
TEST_F(CustomerBrainTest, OnlyTheHeadOfTheQueuePaysAndOnlyOnceACashierIsReady) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    ContainerInteractable* shelf = OnlyShelfOf(SHIRT, "1D_shop_shirtshelf1", 4);
    WishDictionary wishes;
    wishes.Set(SHIRT, 1);
    OldCustomerBrainController* first = OneCustomerAt(BesideShelf(shelf));
    first->GiveWishes(wishes);
    ASSERT_TRUE(RunUntil(20.0f, [&] { return first->State() == CustomerState::WaitAtCashRegister; }));
    OldCustomerBrainController* second = OneCustomerAt(BesideShelf(shelf));
    second->GiveWishes(wishes);
    ASSERT_TRUE(RunUntil(30.0f, [&] { return second->State() == CustomerState::WaitAtCashRegister; }));
    CashRegisterInteractable* till = Till();
    // Nobody serves: they stand in line for as long as it takes.
    for (int i = 0; i < 20; ++i) {
        Seconds(0.5f);
        ASSERT_EQ(first->State(), CustomerState::WaitAtCashRegister);
        ASSERT_EQ(second->State(), CustomerState::WaitAtCashRegister);
    }
    ASSERT_EQ(till->Queue().Head(), static_cast<IInteractor*>(first));

    StandAtTill(player);
    bool secondWaitedForTheHead = false;
    ASSERT_TRUE(RunUntil(20.0f, [&] {
        if (first->State() == CustomerState::PayToCashRegister) {
            EXPECT_EQ(second->State(), CustomerState::WaitAtCashRegister) << "only the head pays";
            secondWaitedForTheHead = true;
        }
        return first->State() >= CustomerState::GettingOutDoor || !first->isActiveAndEnabled();
    }));
    EXPECT_TRUE(secondWaitedForTheHead);
    ASSERT_TRUE(RunUntil(20.0f, [&] {
        return second->State() >= CustomerState::GettingOutDoor || !second->isActiveAndEnabled();
    })) << "the next in line pays after her";
}

// Customers who all sit at a makeup desk first: each pays for a kit and
// hands it over, so nobody shops with one and the kit pool stops growing.
TEST_F(CustomerBrainTest, MakeupKitsGoBackToTheirPoolAfterEveryDeskVisit) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Kit(), nullptr);
    ConfigurationService::Mutable().goToTablePercentage = 100.0f;
    StandAtTill(player);
    PoolingSystem* pools = PoolingSystem::Instance();
    std::map<OldCustomerBrainController*, int> lastState;
    int visits = 0, instancesAfterFirst = -1;
    for (int step = 0; step < 180 * 5; ++step) {
        for (const char* id : {"1D_shop_shirtshelf1", "1D_shop_shirtshelf2", "1D_shop_shirtrack1"})
            if (ContainerInteractable* s = Station(id)) SetStock(s, s->GetCapacity());
        Seconds(0.2f);
        for (auto* c : Customers()) {
            const int was = lastState.count(c) ? lastState[c] : -1;
            if (was == static_cast<int>(CustomerState::PayToMakeupDesk) && c->CurrentState() != was) {
                ++visits;
                if (instancesAfterFirst < 0) instancesAfterFirst = pools->InstanceCount(Kit()->CarryType);
            }
            if (c->State() >= CustomerState::SetWishList && c->State() <= CustomerState::GettingOutDoor) {
                ASSERT_EQ(c->CountInHands(Kit()->Id), 0)
                    << "she shops with the kit, in state " << c->CurrentState();
            }
            lastState[c] = c->CurrentState();
        }
    }
    EXPECT_GE(visits, 4);
    EXPECT_LE(pools->InstanceCount(Kit()->CarryType), instancesAfterFirst) << "kits are made, never returned";
}

// A desk visit runs its interactions to their end even when she stands so
// long that her time-out comes every tick: she enters the paying state
// once, pays the desk's price once and hands her one kit back.
class DeskTimeoutTest : public CustomerBrainTest, public testing::WithParamInterface<float> {};

TEST_P(DeskTimeoutTest, TheTimeOutNeverInterruptsADeskVisit) {
    ASSERT_NE(Boot(), nullptr);
    ConfigurationService::Mutable().goToTablePercentage = 100.0f;
    OldCustomerBrainController* c = OneCustomerAt(Vec3(-0.8f, 0.0f, -9.0f));
    if (GetParam() >= 0.0f) c->SetMaxWalkWaitTime(GetParam());
    int payEntries = 0, last = c->CurrentState(), paidWhenSheMovedOn = -1;
    ReadingTable* desk = nullptr;
    int cashBefore = 0;
    ASSERT_TRUE(RunUntilTicks(60.0f,
                              [&] {
                                  if (!desk && c->SelectedMakeupDesk()) {
                                      desk = c->SelectedMakeupDesk();
                                      cashBefore = desk->CashContainer()->ownedItemAmount;
                                  }
                                  const int paying = static_cast<int>(CustomerState::PayToMakeupDesk);
                                  if (c->CurrentState() == paying && last != paying) ++payEntries;
                                  if (last == paying && c->CurrentState() != paying && desk)
                                      paidWhenSheMovedOn =
                                          desk->CashContainer()->ownedItemAmount - cashBefore;
                                  last = c->CurrentState();
                                  return c->State() >= CustomerState::SetWishList;
                              }))
        << "in state " << c->CurrentState();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(payEntries, 1);
    EXPECT_EQ(paidWhenSheMovedOn, Kit()->Cost) << "she moved on before her payment had landed";
    EXPECT_EQ(c->CountInHands(Kit()->Id), 0);
    Seconds(2.0f);
    EXPECT_EQ(desk->CashContainer()->ownedItemAmount - cashBefore, Kit()->Cost) << "one kit's price, once";
}

// -1 keeps the authored time-out.
INSTANTIATE_TEST_SUITE_P(Timeouts, DeskTimeoutTest, testing::Values(-1.0f, 0.0f));

// A till whose pile is full turns the paying customer away: she keeps her
// place and tries again, shows no done icon and is not counted as served
// until there is room and she has really paid.
TEST_F(CustomerBrainTest, AFullTillRefusesHerUntilThereIsRoom) {
    ASSERT_NE(Boot(), nullptr);
    int served = 0;
    EventService::Instance()->OnCustomerServed.Subscribe([&](std::int32_t) { ++served; });
    // A cashier at the till who never collects the pile.
    GameObject* cashierGo = GameObject::Create("Cashier");
    auto* cashier = cashierGo->AddComponent<QueueInteractor>();
    cashier->Type = CharacterType::CashierStaff;
    CashRegisterInteractable* till = Till();
    auto serve = [&] {
        if (till->LoadInteraction(cashier)) till->EndInteraction(cashier, true, {});
    };
    // The first floor's till takes any pile; a capped one (its data's capacity) can fill up.
    till->isLimitless = false;
    till->AddCash(cashier, 200, 0.0f);
    Seconds(1.0f);
    ASSERT_TRUE(till->IsFull()) << till->ownedItemAmount << " of " << till->GetCapacity();

    ContainerInteractable* shelf = OnlyShelfOf(SHIRT, "1D_shop_shirtshelf1", 2);
    OldCustomerBrainController* c = OneCustomerAt(BesideShelf(shelf));
    WishDictionary wishes;
    wishes.Set(SHIRT, 1);
    c->GiveWishes(wishes);
    ASSERT_TRUE(RunUntil(40.0f,
                         [&] {
                             serve();
                             return c->State() == CustomerState::PayToCashRegister;
                         }))
        << "in state " << c->CurrentState();
    for (int i = 0; i < 60; ++i) {
        serve();
        Seconds(0.1f);
        ASSERT_EQ(c->State(), CustomerState::PayToCashRegister) << "she keeps her place";
    }
    EXPECT_EQ(served, 0);
    EXPECT_NE(c->GetWishCanvas()->SingleWishSprite(), c->GetWishCanvas()->doneSprite);
    EXPECT_EQ(c->CountInHands(SHIRT), 1);

    for (int i = 0; i < 10; ++i) till->DeleteMoney();
    ASSERT_TRUE(RunUntil(20.0f, [&] {
        serve();
        return served > 0;
    }));
    EXPECT_EQ(served, 1);
    EXPECT_EQ(c->GetWishCanvas()->SingleWishSprite(), c->GetWishCanvas()->doneSprite);
    EXPECT_EQ(c->State(), CustomerState::GettingOutDoor);
}

// At a full shelf she takes what she wants and no more: the hand-over
// stops at the wanted count and the wish is ticked off (never "6/1").
TEST_F(CustomerBrainTest, TheHandOverStopsAtTheWantedCount) {
    ASSERT_NE(Boot(), nullptr);
    for (int wanted : {1, 2, 3}) {
        SCOPED_TRACE(wanted);
        ContainerInteractable* shelf = OnlyShelfOf(SHIRT, "1D_shop_shirtshelf1", 9);
        ASSERT_EQ(shelf->ownedItemAmount, 9);
        OldCustomerBrainController* c = OneCustomerAt(BesideShelf(shelf));
        WishDictionary wishes;
        wishes.Set(SHIRT, wanted);
        c->GiveWishes(wishes);
        ASSERT_TRUE(RunUntil(30.0f, [&] { return c->State() >= CustomerState::GoingToCashRegister; }));
        Seconds(2.0f);
        EXPECT_EQ(c->CountInHands(SHIRT), wanted);
        EXPECT_EQ(shelf->ownedItemAmount, 9 - wanted);
        c->gameObject()->SetActive(false);  // home, back to her pool
        Frames(1);
    }
}

// She walks for the only shirt shelf, which then goes away for good in one
// of three ways: she gives up that wish and leaves, and goes back to her pool.
TEST_F(CustomerBrainTest, ACustomerWhoseShelfGoesAwayLeavesAndGoesBackToHerPool) {
    struct Case {
        const char* name;
        void (*apply)(ContainerInteractable*);
    };
    const Case cases[] = {
        {"destroyed", [](ContainerInteractable* s) { GameObject::Destroy(s->gameObject()); }},
        {"locked", [](ContainerInteractable* s) { s->gameObject()->SetActive(false); }},
        {"emptied", [](ContainerInteractable* s) { SetStock(s, 0); }},
    };
    ASSERT_NE(Boot(), nullptr);
    PoolingSystem* pools = PoolingSystem::Instance();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ContainerInteractable* shelf = nullptr;
        for (const char* id : {"1D_shop_shirtshelf1", "1D_shop_shirtshelf2", "1D_shop_shirtrack1"})
            if (Station(id) && Station(id)->IsAvailable()) shelf = OnlyShelfOf(SHIRT, id, 3);
        ASSERT_NE(shelf, nullptr);
        const int made = pools->InstanceCount(PoolType::CustomerNormal);
        OldCustomerBrainController* c = OneCustomerAt(Vec3(-0.8f, 0.0f, -9.0f));
        WishDictionary wishes;
        wishes.Set(SHIRT, 2);
        c->GiveWishes(wishes);
        ASSERT_TRUE(RunUntil(2.0f, [&] { return c->isWalking(); }));
        k.apply(shelf);
        ASSERT_TRUE(RunUntil(90.0f, [&] { return !c->isActiveAndEnabled(); }))
            << "still in the store, in state " << c->CurrentState();
        EXPECT_EQ(c->CountInHands(SHIRT), 0);
        EXPECT_LE(pools->InstanceCount(PoolType::CustomerNormal), std::max(made, 1)) << "a customer was lost";
    }
}

// No vending machine is on the floors yet: a small stand-in registered with
// the interaction manager plays one. Sent there every time, she goes from
// the shelf to the machine, uses it, then heads for the till.
TEST_F(CustomerBrainTest, WithAVendingMachineSheStopsThereOnTheWayToTheTill) {
    ASSERT_NE(Boot(), nullptr);
    ConfigurationService::Mutable().GoToVendingMachinePercentage = 100;
    ContainerInteractable* shelf = OnlyShelfOf(SHIRT, "1D_shop_shirtshelf1", 3);
    InteractionData machineData;
    machineData.InteractionRange = 1.0f;
    std::vector<std::string> journal;
    Vec3 at = BesideShelf(shelf);
    at.z -= 2.0f;
    TestStation* machine = MakeStation("1D_test_vending", &machineData, at, &journal);
    machine->kind = InteractableType::VendingMachine;
    machine->fillBar = false;
    ASSERT_EQ(InteractionManager::Instance()->GetVendingMachine(), machine);

    OldCustomerBrainController* c = OneCustomerAt(BesideShelf(shelf));
    WishDictionary wishes;
    wishes.Set(SHIRT, 1);
    c->GiveWishes(wishes);
    std::vector<int> path;
    ASSERT_TRUE(RunUntilTicks(40.0f,
                              [&] {
                                  if (path.empty() || path.back() != c->CurrentState())
                                      path.push_back(c->CurrentState());
                                  return c->State() == CustomerState::GoingToCashRegister;
                              }))
        << "in state " << c->CurrentState();
    EXPECT_EQ(path, (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "end:done 1D_test_vending"), journal.end())
        << "she used the machine";
    EXPECT_EQ(c->GetWishCanvas()->SingleWishSprite(), c->GetWishCanvas()->cashSprite);
    EXPECT_EQ(c->CountInHands(SHIRT), 1);
}

TEST_F(CustomerBrainTest, WishListsFollowTheRules) {
    struct Case {
        const char* name;
        std::vector<int> products;
        float onePercent;
        int most;
        std::size_t minKinds, maxKinds;
    };
    const Case cases[] = {
        {"nothing on the shelves", {}, 50.0f, 2, 0, 0},
        {"always one product", {3, 4, 5}, 100.0f, 3, 1, 1},
        {"several, at most four", {3, 4, 5, 6, 7, 8}, 0.0f, 2, 1, 4},
        {"several of one product", {3}, 0.0f, 1, 1, 1},
    };
    for (const Case& c : cases)
        for (int draw = 0; draw < 50; ++draw) {
            std::vector<int> products = c.products;
            WishDictionary wishes;
            OldCustomerBrainController::MakeWishList(products, {c.onePercent, c.most}, wishes);
            EXPECT_GE(wishes.Count(), c.minKinds) << c.name;
            EXPECT_LE(wishes.Count(), c.maxKinds) << c.name;
            for (const auto& [id, qty] : wishes) {
                EXPECT_NE(std::find(c.products.begin(), c.products.end(), id), c.products.end()) << c.name;
                EXPECT_GE(qty, 1) << c.name;
                EXPECT_LE(qty, c.most) << c.name;
            }
        }
}

// Pooled customers come and go for a long while: each goes home, the
// spawn count matches those in the store, and the pools stay whole.
TEST_F(CustomerBrainTest, CustomersGoHomeAndThePoolsStayWhole) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    int spawned = 0, served = 0;
    EventService::Instance()->OnCustomerSpawned.Subscribe([&] { ++spawned; });
    EventService::Instance()->OnCustomerServed.Subscribe([&](std::int32_t) { ++served; });
    StandAtTill(player);
    auto refill = [&] {
        for (const char* id : {"1D_shop_shirtshelf1", "1D_shop_shirtshelf2", "1D_shop_shirtrack1"}) {
            ContainerInteractable* s = Station(id);
            ASSERT_NE(s, nullptr) << id;
            while (s->ownedItemAmount < s->GetCapacity()) s->AddItem(s->transform()->Position());
        }
    };
    std::size_t most = 0;
    for (int minute = 0; minute < 6; ++minute)
        for (int step = 0; step < 12; ++step) {
            refill();
            Seconds(5.0f);
            most = std::max(most, Customers().size());
        }
    EXPECT_GE(served, 3);
    EXPECT_LE(most, 3u) << "never more customers than desks";
    // Served customers went home; the others are still shopping or gave up and left.
    EXPECT_LE(static_cast<int>(Customers().size()), spawned - served);
    EXPECT_GT(spawned, static_cast<int>(most)) << "customers came and went";
}

}  // namespace
}  // namespace tt::test
