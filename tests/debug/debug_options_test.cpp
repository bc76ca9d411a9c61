// The cheat tools on the real first floor: the time-scale keys, the coin
// reset (bales home to their pool first), ten bales into a back with room
// for fewer, the Y key finishing the tutorial and reloading, the single
// keyboard listener, and walking on the arrow keys only while cheats are on.
#include "debug/debug_options.h"

#include <gtest/gtest.h>

#include "carry/carry_controller.h"
#include "characters/basic_character_controller.h"
#include "core/configuration_service.h"
#include "core/floor_fixture.h"
#include "core/level_manager.h"
#include "core/pooling_system.h"
#include "debug/debug_panel.h"
#include "debug/test_keyboard_listener.h"
#include "economy/exchange_service.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "interactables/interaction_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tt::test {
namespace {

class DebugOptionsTest : public FloorTest {
protected:
    // The time scale is global and outlives the test; left at 0 or 2 it would change the pace of
    // the tests that run next.
    ~DebugOptionsTest() override { Time::SetTimeScale(1.0f); }
    // The default save has the five tutorial steps done, so the cheats meet ordinary play. Passing
    // null stores nothing and starts a fresh game.
    GameObject* BootWithCheats(const char* save = R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})") {
        if (save) StoreSave(save);
        GameObject* player = Boot();
        InstallCheats();
        Frames(1);
        return player;
    }
    // One frame with the key down and one with it up make a complete press. Without the second
    // frame, two presses in a row would look like one long hold.
    void Press(Key key) {
        world.Input().SetKey(key, true);
        Frames(1);
        world.Input().SetKey(key, false);
        Frames(1);
    }
    static int Coins() { return ExchangeService::GetValue(CurrencyType::Coin, 0); }
    // Read from the configuration, so the sums in the tests still hold when a bale's worth is
    // changed.
    static int Bale() { return ConfigurationService::Configurations().MoneyPerOneBale; }
};

TEST_F(DebugOptionsTest, WAndSStepTheTimeScaleByAHalfAndNeverBelowZero) {
    ASSERT_NE(BootWithCheats(), nullptr);
    Time::SetTimeScale(1.0f);
    // The second S at 0 matters most: the scale must stay there, and the W after it must give 0.5.
    // Had the scale sunk to -0.5, that W would only bring it back to 0. It also shows that the
    // keys still work while game time stands still.
    const struct {
        Key key;
        float after;
    } steps[] = {{Key::W, 1.5f}, {Key::W, 2.0f}, {Key::S, 1.5f}, {Key::S, 1.0f},
                 {Key::S, 0.5f}, {Key::S, 0.0f}, {Key::S, 0.0f}, {Key::W, 0.5f}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_FLOAT_EQ(Time::TimeScale(), step.after);
    }
}

TEST_F(DebugOptionsTest, ResetCoinSendsTheBalesHomeAndLeavesNothingToPayWith) {
    GameObject* player = BootWithCheats();
    ASSERT_NE(player, nullptr);
    auto* carry = player->GetComponent<CarryController>();
    DebugOptions::Current().ResetCoin();
    EXPECT_EQ(Coins(), 0) << "a reset on nothing changes nothing";

    Press(Key::C);
    Seconds(0.2f);
    ASSERT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), DebugOptions::CHEAT_BALES);
    // Adds loose coins on top of the bales, so the reset has to clear both kinds of money.
    DebugOptions::Current().Increase100Coin();
    // Counted while the bales are still on her back, so the rise checked below is exactly the
    // bales that came home, each of them once.
    const int queued = PoolingSystem::Instance()->QueuedCount(PoolType::Money);
    DebugOptions::Current().ResetCoin();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), 0);
    EXPECT_EQ(PoolingSystem::Instance()->QueuedCount(PoolType::Money), queued + DebugOptions::CHEAT_BALES);
    // Paying is tried as well as reading the balance, because a bale left in her hands could still
    // buy something at 0 coins.
    EXPECT_FALSE(InteractionManager::Instance()->RemoveCashFromMainInteractor(Bale())) << "no free payments";
}

TEST_F(DebugOptionsTest, TenBalesGiveWhatFitsOnTheBackAndTheRestAsLooseCoins) {
    GameObject* player = BootWithCheats();
    ASSERT_NE(player, nullptr);
    auto* her = player->GetComponent<BasicCharacterController>();
    CharacterData small = her->Data();
    // Only this copy of her data is changed. Room for 4 is fewer than the bales handed out, which
    // forces the split between bales and loose coins.
    small.Capacities.BackCapacity = 4;
    her->SetCharacterData(&small);
    auto* carry = player->GetComponent<CarryController>();
    // Starts from 0 coins, so the total checked below comes from the bales alone.
    DebugOptions::Current().ResetCoin();
    const int queued = PoolingSystem::Instance()->QueuedCount(PoolType::Money);

    // The return value counts the bales that found room, not those asked for: 4 of the ten go on
    // her back and the other 6 arrive as coins, so the balance still grows by ten bales' worth.
    EXPECT_EQ(DebugOptions::Current().GiveBales(), 4);
    Seconds(0.2f);
    EXPECT_EQ(carry->GetCountByCarryPointType(CarryPointType::Back), 4);
    EXPECT_EQ(Coins(), DebugOptions::CHEAT_BALES * Bale()) << "every bale's worth arrives";
    EXPECT_EQ(PoolingSystem::Instance()->QueuedCount(PoolType::Money), queued - 4)
        << "no bale is left lying about";
    // `small` ends with the test body, so the controller is given null in place of its address.
    her->SetCharacterData(nullptr);
}

TEST_F(DebugOptionsTest, YFinishesEveryTutorialStepAndReloadsTheLevel) {
    ASSERT_NE(BootWithCheats(nullptr), nullptr);  // a fresh game
    TutorialManager* tutorial = TutorialManager::Instance();
    // A copy, not a reference: the reload comes before the loop that reads it. The manager is also
    // fetched again in that loop instead of going through `tutorial`.
    const auto steps = tutorial->StepTypes();
    ASSERT_FALSE(steps.empty());
    int loads = 0;
    // Subscribed after the boot, so the first load is not counted and the one expected is the
    // reload.
    LevelManager::Instance()->LevelLoaded.Subscribe([&loads] { ++loads; });
    Press(Key::Y);
    Seconds(0.5f);
    for (TutorialType type : steps) EXPECT_TRUE(TutorialManager::Instance()->IsTutorialCompleted(type));
    EXPECT_FALSE(TutorialManager::Instance()->IsTutorialPlaying());
    EXPECT_EQ(loads, 1);
}

TEST_F(DebugOptionsTest, OnlyOneKeyboardListenerActsAndWalkingTakesTheArrowsOnly) {
    ASSERT_NE(BootWithCheats(), nullptr);
    TestKeyboardListener* first = TestKeyboardListener::Instance();
    ASSERT_NE(first, nullptr);
    // A second listener on another object. If it acted as well, one W would lift the scale from 1
    // to 2 instead of 1.5.
    GameObject::Create("Second")->AddComponent<TestKeyboardListener>();
    Frames(1);
    EXPECT_EQ(TestKeyboardListener::Instance(), first);
    Time::SetTimeScale(1.0f);
    Press(Key::W);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f) << "one step, not two";
    EXPECT_TRUE(world.Input().ArrowKeysOnly());

    // The debug panel lists the actions as buttons; its time button acts like the key.
    DebugPanel* panel = nullptr;
    for (Component* c : world.AllComponents())
        if (auto* p = dynamic_cast<DebugPanel*>(c)) panel = p;
    ASSERT_NE(panel, nullptr);
    // Guards the index used below as well as checking that the actions are listed.
    ASSERT_GE(panel->ActionButtons().size(), 10u);
    EXPECT_FALSE(panel->IsOpen()) << "folded to its tab at first";
    panel->SetOpen(true);
    // Picks the time button by its place in the list, so adding or moving an action before it
    // means changing this 3. The click takes the scale from 1.5 to 2.
    panel->ActionButtons()[3]->Click();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 2.0f);
}

}  // namespace
}  // namespace tt::test
