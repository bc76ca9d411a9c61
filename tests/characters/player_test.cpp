// The player end to end on the real first floor: spawned at the entrance,
// steered by the joystick's keyboard input, starting balances carried.
#include "carry/carry_controller.h"
#include "characters/joystick_brain.h"
#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "engine/input.h"
#include "engine/scene_manager.h"

namespace tt::test {
namespace {

using PlayerTest = FloorTest;

// The key state set here stays down until it is cleared, so she walks for the whole simulated
// second. At about 5 m/s that is some 5 m, and the 3 m threshold leaves room for getting up to
// speed. The check on x makes sure W moves her along z only.
TEST_F(PlayerTest, SpawnsAtTheEntranceAndWalksWithTheKeyboard) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    Vec3 start = player->transform()->Position();
    EXPECT_NEAR(start.z, -3.0f, 0.3f);
    world.Input().SetKey(Key::W, true);
    Seconds(1.0f);
    world.Input().SetKey(Key::W, false);
    Vec3 end = player->transform()->Position();
    EXPECT_GT(end.z - start.z, 3.0f) << "about 5 m/s forward";
    EXPECT_NEAR(end.x, start.x, 0.3f);
    // The end position is sampled at the moment of release, so this wait measures only what she
    // still covers afterwards, at most 0.2 m.
    Seconds(0.3f);
    EXPECT_NEAR(player->transform()->Position().z, end.z, 0.2f) << "stops when the key is released";
}

// The save has to be stored before Boot, which builds the player from it. Coins turn into bales of
// 10 on her back and the remainder stays a plain number, while supplies are carried one for one in
// her hands.
TEST_F(PlayerTest, StartingBalancesComeBackAsCarriedBalesWithoutLosingCoins) {
    StoreSave(R"({"Currency":{"Coin":257,"Supply":3},"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* carry = player->GetComponent<CarryController>();
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), 25) << "257 coins: 25 bales of 10";
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), 257) << "the 7 left over stay as loose coin";
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Hands), 3);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Supply), 3);

    // A stair trip (a new level, the player spawned anew) keeps the balance.
    LevelManager::Instance()->LoadLevel(2);
    // Gives the new level time to come up. Only the static balances are read from here on, because
    // player and carry were fetched from the previous level.
    Seconds(0.5f);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), 257);
    EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Supply), 3);
}

}  // namespace
}  // namespace tt::test

#include "interactables/interaction_manager.h"

namespace tt::test {
namespace {

// The rows form one running account: each starts from the balance the row before left, so
// reordering or inserting a row changes all the expected numbers below it. A refused price must
// repeat the previous row's balance, bales and loose coins.
TEST_F(PlayerTest, PricesArePaidInBalesFirstAndAllOrNothing) {
    StoreSave(R"({"Currency":{"Coin":257},"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* carry = player->GetComponent<CarryController>();
    auto* manager = InteractionManager::Instance();
    // The ledger is static, so it is cleared before the first payment to make the sums at the end
    // count this test's steps alone.
    MoneyLedger::Reset();
    struct Step {
        int cost;
        SpendKind kind;
        bool paid;
        int balance, bales, loose;
    } steps[] = {
        {0, SpendKind::Tile, true, 257, 25, 7},     // free
        {300, SpendKind::Hire, false, 257, 25, 7},  // too dear: nothing taken
        {15, SpendKind::Tile, true, 242, 24, 2},    // one bale, 5 from the loose coins
        {19, SpendKind::Upgrade, true, 223, 22,
         3},  // one bale, then a bale broken for the last 9 (1 back as change)
        {223, SpendKind::Supply, true, 0, 0, 0},  // everything
        {1, SpendKind::Hire, false, 0, 0, 0},
    };
    // Traced for the price of 19: 242 is 24 bales and 2 loose. One bale pays 10 and leaves 9, more
    // than the 2 loose coins, so a second bale is broken and its 1 coin of change joins them. That
    // gives 22 bales and 3 loose, 223 in all.
    for (const Step& s : steps) {
        EXPECT_EQ(manager->RemoveCashFromMainInteractor(s.cost, s.kind), s.paid) << s.cost;
        EXPECT_EQ(ExchangeService::GetValue(CurrencyType::Coin), s.balance) << s.cost;
        EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), s.bales) << s.cost;
        // The coin balance includes what the bales are worth, so the loose part is what remains
        // after taking off 10 per bale.
        const int loose = ExchangeService::GetValue(CurrencyType::Coin) -
                          carry->GetCountByCarryPointType(CarryPointType::Back) * 10;
        EXPECT_EQ(loose, s.loose) << s.cost << ": bales stay the visible part of the balance";
    }
    // The ledger holds what was paid, under what it paid for; refusals leave no trace.
    EXPECT_EQ(MoneyLedger::SpentOn(SpendKind::Tile), 15);
    // Both Hire rows, 300 and 1, were refused, so nothing may be booked under that kind.
    EXPECT_EQ(MoneyLedger::SpentOn(SpendKind::Hire), 0);
    EXPECT_EQ(MoneyLedger::SpentOn(SpendKind::Upgrade), 19);
    EXPECT_EQ(MoneyLedger::SpentOn(SpendKind::Supply), 223);
}

}  // namespace
}  // namespace tt::test

#include "../interactables/interaction_doubles.h"
#include "interactables/interaction_data.h"

namespace tt::test {
namespace {

TEST_F(PlayerTest, WalkingIntoAStationRepeatsItsInteractionAndLeavingCancelsIt) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    // Static, so the address handed to the station stays valid after the test body returns.
    static InteractionData pad;
    pad.InteractionRange = 1.2f;
    GameObject* go = GameObject::Create("pad");
    // The object stays inactive until its id, data and journal are set, so the station first
    // becomes active fully configured.
    go->SetActive(false);
    // Three metres ahead is well outside the 1.2 range, so she has to walk in before anything can
    // load.
    go->transform()->SetPosition(player->transform()->Position() + Vec3(0, 0, 3));
    auto* station = go->AddComponent<TestStation>();
    station->InteractionId = "pad_1";
    station->SetInteractionData(&pad);
    std::vector<std::string> journal;
    station->journal = &journal;
    go->SetActive(true);

    // Counts whole entries such as "load pad_1". The journal is captured by reference, so each
    // call sees what has been logged up to then.
    auto count = [&](const char* what) {
        return std::count(journal.begin(), journal.end(), std::string(what) + " pad_1");
    };
    // W is held only until the first load entry appears, which makes her stop just inside the
    // area. The limit on the clock ends the loop if the station never loads, and the assertion
    // after it then fails.
    world.Input().SetKey(Key::W, true);
    while (count("load") == 0 && Time::TimeSinceStart() < 10) Frames(1);
    world.Input().SetKey(Key::W, false);
    ASSERT_EQ(count("load"), 1) << "entering the area loads the station";
    EXPECT_EQ(count("start"), 0) << "the fill bar runs first";
    Seconds(2.0f);
    // TransportTime 0.35 s per fill: about five repetitions while she stands there.
    EXPECT_GE(count("start"), 4);
    // 2.0 s / 0.35 s is about 5.7, so five whole fills fit. The bounds of 4 and 6 allow one either
    // way.
    EXPECT_LE(count("start"), 6);
    EXPECT_EQ(count("end:cancelled"), 0);

    world.Input().SetKey(Key::S, true);
    Seconds(1.0f);
    world.Input().SetKey(Key::S, false);
    EXPECT_EQ(count("end:cancelled"), 1) << "walking out during a fill cancels it";
    // Taken after she has walked out, so any later start would raise the count above it.
    const auto starts = count("start");
    Seconds(1.0f);
    EXPECT_EQ(count("start"), starts) << "nothing starts once she has left";
}

}  // namespace
}  // namespace tt::test

#include "ui/pause_controller.h"

namespace tt::test {
namespace {

// Escape works as a toggle. Each press is held for one frame so that the game sees it, and is
// released before the next, so the second one counts as a new press.
TEST_F(PlayerTest, EscapePausesTheGameAndShowsTheCover) {
    GameObject* player = Boot();
    ASSERT_NE(player, nullptr);
    auto* pause = FindObjectOfType<PauseController>();
    ASSERT_NE(pause, nullptr);
    world.Input().SetKey(Key::Escape, true);
    Frames(1);
    world.Input().SetKey(Key::Escape, false);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_NE(GameObject::Find("PauseCover"), nullptr);
    Vec3 before = player->transform()->Position();
    // W is really held for these 30 frames, so standing still proves the pause and not a lack of
    // input. It is released again before the game resumes.
    world.Input().SetKey(Key::W, true);
    Frames(30);
    world.Input().SetKey(Key::W, false);
    EXPECT_FLOAT_EQ(player->transform()->Position().z, before.z) << "nobody moves while paused";
    world.Input().SetKey(Key::Escape, true);
    Frames(1);
    world.Input().SetKey(Key::Escape, false);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameObject::Find("PauseCover"), nullptr);
}

}  // namespace
}  // namespace tt::test

#include "carry/carry_point.h"
#include "core/pooling_system.h"

namespace tt::test {
namespace {

// What the player holds, as the HUD and her body show it.
struct Holdings {
    // Balances, carried records and records with a live object are kept apart, so a bale that is
    // still counted but has lost its object shows up as a difference. The order matters: the test
    // fills the fields by position.
    int coins = 0, supply = 0, bales = 0, supplies = 0, shownBales = 0, shownSupplies = 0;
    // Compares all fields, including any added later.
    bool operator==(const Holdings&) const = default;
};
// GoogleTest uses this to print both sides when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Holdings& h) {
    return os << "coins " << h.coins << ", supply " << h.supply << ", bales " << h.bales << " ("
              << h.shownBales << " with objects), supplies " << h.supplies << " (" << h.shownSupplies
              << " with objects)";
}
Holdings HoldingsOf(GameObject* player) {
    auto* carry = player->GetComponent<CarryController>();
    Holdings h;
    h.coins = ExchangeService::GetValue(CurrencyType::Coin);
    h.supply = ExchangeService::GetValue(CurrencyType::Supply);
    // A missing carry point leaves its counters at zero, so it shows up as a mismatch instead of a
    // crash.
    auto count = [](CarryPoint* p, CollectableObjectType type, int& all, int& shown) {
        if (!p) return;
        for (const CollectableObject& o : p->GetCarriedObjects(type)) {
            ++all;
            if (o.ActiveGameObject) ++shown;
        }
    };
    count(carry->GetPoint(CarryPointType::Back), CollectableObjectType::Money, h.bales, h.shownBales);
    count(carry->GetPoint(CarryPointType::Hands), CollectableObjectType::Raw, h.supplies, h.shownSupplies);
    return h;
}

// Switching the saleswoman off and on again (a pool round trip, a disabled
// object) must give back exactly what she held: the balances are the save.
TEST_F(PlayerTest, SwitchingThePlayerOffAndOnKeepsEveryCoinAndSupply) {
    struct Case {
        const char* name;
        // The pool may hand back a different object, so the caller has to go on with the returned
        // pointer and not the one it passed in.
        std::function<GameObject*(GameObject*)> offAndOn;  // answers the player afterwards
    } cases[] = {
        {"object disabled and enabled",
         [](GameObject* p) {
             p->SetActive(false);
             p->SetActive(true);
             return p;
         }},
        {"brain disabled and enabled",
         [](GameObject* p) {
             p->GetComponent<JoystickBrain>()->SetEnabled(false);
             p->GetComponent<JoystickBrain>()->SetEnabled(true);
             return p;
         }},
        {"returned to the pool and taken again",
         [](GameObject* p) {
             // The parent is read before the object goes back to the pool, so that the next one is
             // created in the same place in the hierarchy.
             Transform* spawn = p->transform()->parent();
             PoolingSystem::Instance()->Destroy(PoolType::SalesWoman, p);
             return PoolingSystem::Instance()->Create(PoolType::SalesWoman, spawn);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test and share its fixture, so the data kept from the previous
        // case is dropped before the save is stored and booted again.
        DataService::ResetForTests();
        StoreSave(R"({"Currency":{"Coin":257,"Supply":3},"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
        GameObject* player = Boot();
        ASSERT_NE(player, nullptr);
        Seconds(0.2f);
        const Holdings before = HoldingsOf(player);
        // Pins the starting state: 257 coins give 25 bales, and each bale and supply has its
        // object. Without this, a player who held nothing both before and after would pass.
        ASSERT_EQ(before, (Holdings{257, 3, 25, 3, 25, 3}));

        player = c.offAndOn(player);
        ASSERT_NE(player, nullptr);
        Seconds(0.2f);
        EXPECT_EQ(HoldingsOf(player), before);
    }
}

}  // namespace
}  // namespace tt::test
