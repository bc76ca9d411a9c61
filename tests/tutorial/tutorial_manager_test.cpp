/*
 * Checks how finished tutorial steps are stored, when they let the game be saved and what finishes
 * them. A step completed through TutorialManager lands as its integer in the unlock list held by
 * DataService, and IsTutorialCompleted answers for it afterwards. Losing focus is the moment a
 * save may be written, and that write is held back until the drop step is done or the tutorial
 * check is off. The later tests finish steps from outside, through a coin exchange and a press on
 * the screen.
 */
#include "tutorial/tutorial_manager.h"

#include "core/core_fixture.h"
#include "economy/exchange_service.h"

namespace tt::test {
namespace {

class TutorialRecordTest : public CoreTest {};

TEST_F(TutorialRecordTest, StepsAreRecordedOnceInTheUnlockList) {
    auto* t = TutorialManager::Instance();
    EXPECT_FALSE(t->IsTutorialCompleted(TutorialType::DropSourceTutorial));
    t->TutorialComplete(TutorialType::DropSourceTutorial, true);
    t->TutorialComplete(TutorialType::DropSourceTutorial, true);
    EXPECT_TRUE(t->IsTutorialCompleted(TutorialType::DropSourceTutorial));
    // 4 is the integer of DropSourceTutorial. The whole list is compared, so a second completion
    // that appended another 4 would fail here.
    EXPECT_EQ(*DataService::GetData().Unlock->Find(InventoryType::TutorialStep), std::vector<int>{4});
}

TEST_F(TutorialRecordTest, LoadsCompletedStepsFromTheSave) {
    StoreSave(R"({"Unlock":{"TutorialStep":[0,1,2,3,4]}})");
    auto* t = TutorialManager::Instance();
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(t->IsTutorialCompleted(static_cast<TutorialType>(i)));
}

TEST_F(TutorialRecordTest, TheSavedGameIsWrittenOnlyOnceTheDropStepIsDone) {
    auto* t = TutorialManager::Instance();
    LoseFocus();
    EXPECT_FALSE(store.HasKey("DataSave")) << "a player who leaves early finds a fresh game";
    t->TutorialComplete(TutorialType::DropSourceTutorial, true);
    // The same focus loss stored nothing a moment ago, so the completed step is what makes the
    // difference.
    LoseFocus();
    EXPECT_TRUE(store.HasKey("DataSave"));
}

TEST_F(TutorialRecordTest, TurningTheCheckOffCompletesEveryStep) {
    ConfigurationService::Mutable().CheckTutorial = false;
    auto* t = TutorialManager::Instance();
    EXPECT_TRUE(t->IsTutorialCompleted(TutorialType::MoveToPlayTutorial));
    LoseFocus();
    EXPECT_TRUE(store.HasKey("DataSave")) << "with the check off the first focus loss writes";
}

TEST_F(TutorialRecordTest, ACoinGainFinishesTheMoneyStepOneSecondLater) {
    auto* t = TutorialManager::Instance();
    std::vector<TutorialType> signals;
    t->OnTutorialComplete.Subscribe([&](TutorialType type) { signals.push_back(type); });
    ExchangeService::DoExchange(CurrencyType::Coin, 10, ExchangeMethod::UnChecked);
    // Longer than the one-second delay, so a signal wrongly queued by this gain would have arrived
    // by now.
    Seconds(1.5f);
    EXPECT_TRUE(signals.empty()) << "only while the money step runs";

    t->SetPlaying(TutorialType::CollectMoneyStackTutorial, true);
    ExchangeService::DoExchange(CurrencyType::Coin, 10, ExchangeMethod::UnChecked);
    ExchangeService::DoExchange(CurrencyType::Coin, -5,
                                ExchangeMethod::UnChecked);  // a payment does not count
    // The two waits straddle the delay: still silent at 0.9 s, signalled by 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(signals.empty());
    Seconds(0.2f);
    // Comparing the whole list also rules out a second signal from the payment.
    EXPECT_EQ(signals, std::vector<TutorialType>{TutorialType::CollectMoneyStackTutorial});
}

}  // namespace
}  // namespace tt::test

#include "engine/input.h"
#include "engine/scene_manager.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"

namespace tt::test {
namespace {

TEST_F(TutorialRecordTest, TheFirstTouchOfTheStickFinishesMoveToPlayAndHidesTheHint) {
    SceneManager::LoadScene("Startup");
    Seconds(1.0f);
    GameObject* hint = PanelManager::Instance()->GetGamePlayPanel()->MoveToPlay();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy()) << "a new player sees the hint";
    auto press = [&](PointerPhase phase) {
        world.Input().PushPointer({1, phase, Vec2(540, 500)});
        Frames(1);
    };
    press(PointerPhase::Down);
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialCompleted(TutorialType::MoveToPlayTutorial));
    press(PointerPhase::Up);
    press(PointerPhase::Down);  // again during the shrink: nothing more
    press(PointerPhase::Up);
    // Two touches leave one entry, so the repeated press did not record the step again.
    EXPECT_EQ(DataService::GetData().Unlock->Find(InventoryType::TutorialStep)->size(), 1u);
    Seconds(0.6f);
    EXPECT_FALSE(hint->activeSelf()) << "the hint shrinks away";
}

}  // namespace
}  // namespace tt::test
