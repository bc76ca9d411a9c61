// The feedback widgets from their real blueprints: boost countdown tiles (one
// per worker, restarted, freed at zero, all cleared by a level load), the
// "NEW SHIRT!" label with its edge arrows, the upgrade shine's sweep, and the
// new-clothes hint that only acts while one lives.
#include <gtest/gtest.h>

#include "characters/fake_character.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/count_down_ui_element.h"
#include "ui/count_down_ui_elements_parent.h"
#include "ui/new_clothes_indicator_object.h"
#include "ui/new_item_unlocked.h"
#include "ui/off_screen_indicator_panel.h"
#include "ui/off_screen_indicator_target.h"
#include "ui/panel_manager.h"
#include "ui/ui_fixture.h"
#include "ui/upgrade_gradient.h"

namespace tt::test {
namespace {

class FeedbackWidgetsTest : public UiFixture {
protected:
    FeedbackWidgetsTest() {
        canvas = MakeMainCanvas();
        Frames(1);
    }
    FakeCharacter* Worker(const char* name) {
        auto* c = GameObject::Create(name)->AddComponent<FakeCharacter>();
        c->Type = CharacterType::ShoppingStaff;
        return c;
    }
    CountDownUIElementsParent* Row() {
        GameObject* go = GameObject::Create("Row", canvas->transform());
        go->AddComponent<RectTransform>();
        return go->AddComponent<CountDownUIElementsParent>();
    }
    static CountDownUIElementData Boost(ICharacterController* who, float seconds) {
        return CountDownUIElementData(who, "needle", "star", seconds);
    }
    // Counts tiles that are really visible. An empty Ref is skipped before it is dereferenced, and
    // each bool adds 0 or 1.
    static int ActiveTiles(const CountDownUIElementsParent* row) {
        int n = 0;
        for (const Ref<CountDownUIElement>& t : row->ShowingTiles()) n += t && t->gameObject()->activeSelf();
        return n;
    }
    GameObject* canvas = nullptr;
};

TEST_F(FeedbackWidgetsTest, AWorkerKeepsOneTileThatRestartsAndATileAtZeroServesTheNextWorkerAtOnce) {
    CountDownUIElementsParent* row = Row();
    FakeCharacter* ann = Worker("Ann");
    FakeCharacter* bob = Worker("Bob");
    CountDownUIElement* tile = row->ShowCountDownUIElement(Boost(ann, 30.0f));
    ASSERT_NE(tile, nullptr) << "the tile blueprint builds";
    EXPECT_EQ(tile->timer->text(), "00:30");
    Seconds(10.0f);
    // Ann's tile has 20 s left here. Showing her again must return the same tile at 30 s; adding
    // the times would give 50 s.
    EXPECT_EQ(row->ShowCountDownUIElement(Boost(ann, 30.0f)), tile);
    EXPECT_EQ(row->ShowingTiles().size(), 1u);
    EXPECT_NEAR(tile->RemainingTime(), 30.0f, 0.01f) << "restarted, not added to";
    // Bob's 2 s run out during the 2.1 s wait below while Ann still has about 27.9 s, so exactly
    // one tile is freed.
    CountDownUIElement* other = row->ShowCountDownUIElement(Boost(bob, 2.0f));
    ASSERT_NE(other, tile);
    EXPECT_EQ(ActiveTiles(row), 2);
    Seconds(2.1f);
    EXPECT_FALSE(other->gameObject()->activeSelf());
    EXPECT_EQ(row->TileOf(bob), nullptr);
    FakeCharacter* cy = Worker("Cy");
    // Pointer equality proves reuse: Cy gets the tile object Bob had, and the active count is
    // Ann's plus his.
    EXPECT_EQ(row->ShowCountDownUIElement(Boost(cy, 5.0f)), other) << "the freed tile is reused at once";
    EXPECT_EQ(ActiveTiles(row), 2);
}

TEST_F(FeedbackWidgetsTest, ALevelLoadHidesEveryTileAndForgetsWhoHadOne) {
    CountDownUIElementsParent* row = Row();
    FakeCharacter* ann = Worker("Ann");
    CountDownUIElement* tile = row->ShowCountDownUIElement(Boost(ann, 30.0f));
    ASSERT_NE(tile, nullptr);
    // The event is raised directly with no floor loaded, so hiding the tiles depends on the row's
    // own subscription.
    LevelManager::Instance()->LevelLoaded.Invoke();
    EXPECT_EQ(ActiveTiles(row), 0);
    // The pooled worker comes back on the next floor: she gets a showing tile, not a stale entry.
    CountDownUIElement* again = row->ShowCountDownUIElement(Boost(ann, 30.0f));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // An active object is not enough: the tile must also count itself as showing, or the row would
    // hold a tile that no longer counts down.
    EXPECT_TRUE(again->IsShowing());
    EXPECT_EQ(ActiveTiles(row), 1);
}

TEST_F(FeedbackWidgetsTest, TwoLabelsWithinTheDelayShareOneAndItTakesEveryArrowWithIt) {
    PanelManager::Instance();
    GameObject* shirts = GameObject::Create("Shirts");
    GameObject* trousers = GameObject::Create("Trousers");
    NewItemUnlocked::ShowWarning("new shirt!", {1, 0, 1}, 0.75f, 2.0f, shirts);
    NewItemUnlocked* label = NewItemUnlocked::Active();
    ASSERT_NE(label, nullptr);
    Seconds(1.0f);
    // This comes 1 s into the first label's 2 s delay. Text and place are replaced, but the label
    // still ends on the first call's delay, so the 5 s given here do not extend it.
    NewItemUnlocked::ShowWarning("new trousers!", {4, 0, 1}, 0.75f, 5.0f, trousers);
    EXPECT_EQ(NewItemUnlocked::Active(), label) << "replaced in place";
    EXPECT_EQ(label->warningText()->text(), "NEW TROUSERS!");
    EXPECT_NEAR(label->transform()->Position().x, 4.0f, 1e-4f);
    // The height argument, 0.75, sets y in place of the 0 in the position passed, while x follows
    // the second call.
    EXPECT_NEAR(label->transform()->Position().y, 0.75f, 1e-4f);
    EXPECT_NE(shirts->GetComponent<OffScreenIndicatorTarget>(), nullptr);
    EXPECT_NE(trousers->GetComponent<OffScreenIndicatorTarget>(), nullptr);
    auto* panel = dynamic_cast<OffScreenIndicatorPanel*>(
        PanelManager::Instance()->GetPopup(PopupType::OffScreenIndicatorPanel));
    ASSERT_NE(panel, nullptr);
    // Both objects keep an arrow although one label is left, so that label has to remove both when
    // it goes.
    EXPECT_EQ(panel->TargetCount(), 2);

    // 1.0 s and 1.1 s make 2.1 s since the first call, just past its 2 s delay. Had the second
    // call restarted the wait, the label would stay until 6 s.
    Seconds(1.1f);  // the first call's delay has ended
    Seconds(0.6f);  // and the label has shrunk away
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_EQ(shirts->GetComponent<OffScreenIndicatorTarget>(), nullptr);
    EXPECT_EQ(trousers->GetComponent<OffScreenIndicatorTarget>(), nullptr) << "no arrow is left behind";
    EXPECT_FALSE(PanelManager::Instance()->IsPanelShowed(PopupType::OffScreenIndicatorPanel, false));
}

TEST_F(FeedbackWidgetsTest, TheShineSweepsOnceAcrossTheButtonAndSwitchesOff) {
    GameObject* button = GameObject::Create("Button", canvas->transform());
    button->AddComponent<RectTransform>()->SetSizeDelta({300, 140});
    GameObject* shineGo = GameObject::Create("Shine", button->transform());
    // Starts inactive, so SetState(true) has to switch the stripe on itself.
    shineGo->SetActive(false);
    auto* rect = shineGo->AddComponent<RectTransform>();
    rect->SetSizeDelta({40, 160});
    // Half the button plus half the stripe, 150 + 20, to the left: the stripe starts just outside
    // the button's edge.
    rect->SetAnchoredPosition({-170, 0});
    auto* shine = shineGo->AddComponent<UpgradeGradient>();
    shine->upgradeButtonTr = button->GetComponent<RectTransform>();
    shine->SetState(true);
    EXPECT_TRUE(shine->IsEffectPlaying());
    // The end point is half the button's width plus the whole stripe, so the stripe leaves the
    // button completely before it is switched off.
    EXPECT_FLOAT_EQ(shine->TargetX(), 150.0f + 40.0f);
    Seconds(0.85f);
    // The way from -170 to 190 has its middle at 10. The tolerance of 8 leaves room for frame
    // steps.
    EXPECT_NEAR(rect->anchoredPosition().x, (-170.0f + 190.0f) / 2.0f, 8.0f) << "halfway at half the period";
    // 1.75 s in total, just past the full period of 1.7 s.
    Seconds(0.9f);
    EXPECT_FALSE(shineGo->activeSelf());
    EXPECT_FALSE(shine->IsEffectPlaying());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -170.0f) << "back at the start for the next purchase";
    shine->SetState(true);
    EXPECT_TRUE(shine->IsEffectPlaying()) << "a second purchase sweeps again";
}

TEST_F(FeedbackWidgetsTest, TheNewClothesCheckActsOnlyWhileAHintLives) {
    NewClothesIndicatorObject::CheckObjectState();  // none: nothing happens
    EXPECT_EQ(NewClothesIndicatorObject::IndicatorObject(), nullptr);
    GameObject* go = GameObject::Create("Hint");
    auto* hint = go->AddComponent<NewClothesIndicatorObject>();
    EXPECT_EQ(NewClothesIndicatorObject::IndicatorObject(), hint) << "registered when enabled";
    Seconds(1.2f);
    EXPECT_TRUE(go->activeSelf()) << "no third sewing machine here: the hint stays";
    EXPECT_NEAR(go->transform()->LocalScale().x, 1.0f, 1e-3f);
    Object::Destroy(go);
    // Destruction takes effect with the frame, so the registration is read after it. The check
    // that follows must then cope with no hint again.
    Frames(1);
    EXPECT_EQ(NewClothesIndicatorObject::IndicatorObject(), nullptr);
    NewClothesIndicatorObject::CheckObjectState();
}

}  // namespace
}  // namespace tt::test
