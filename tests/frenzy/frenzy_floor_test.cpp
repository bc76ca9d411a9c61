// Frenzies and feedback on the real floors: the empty shelves of a fresh shop
// bring the staff rush balloon, its ad applies the boost and a countdown tile
// shows for the hired stocker; tiles bought in quick succession each point an
// arrow at their new shelf and leave none behind; the new-clothes hint and the
// new-item label survive a stairs round trip (run under ASan too).
#include <gtest/gtest.h>

#include "autopilot/autopilot_brain.h"
#include "autopilot/autopilot_buy_tile_goal.h"
#include "autopilot/autopilot_frenzy_goal.h"
#include "autopilot/autopilot_goals_install.h"
#include "characters/fake_character.h"
#include "core/level_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "expansion/expansion_fixture.h"
#include "expansion/staff_service.h"
#include "frenzy/frenzy_balloon.h"
#include "frenzy/frenzy_manager.h"
#include "services/house_ads.h"
#include "ui/count_down_ui_element.h"
#include "ui/count_down_ui_elements_parent.h"
#include "ui/game_play_panel.h"
#include "ui/new_clothes_indicator_object.h"
#include "ui/new_item_unlocked.h"
#include "ui/off_screen_indicator_target.h"
#include "ui/panel_manager.h"

namespace tt::test {
namespace {

class FrenzyFloorTest : public ExpansionTest {
protected:
    static int LiveArrowTargets() {
        int n = 0;
        for (const Ref<OffScreenIndicatorTarget>& t : OffScreenIndicatorTarget::Active()) n += t ? 1 : 0;
        return n;
    }
};

TEST_F(FrenzyFloorTest, EmptyShelvesBringTheStaffRushAndItsAdBoostsTheHiredStocker) {
    ASSERT_NE(BootWithCoins(0), nullptr);
    auto* stocker = GameObject::Create("Stocker")->AddComponent<FakeCharacter>();
    stocker->Type = CharacterType::ShoppingStaff;
    StaffService::Instance()->AddOwnedStaff(990, stocker);
    FrenzyManager* frenzies = FrenzyManager::Instance();
    Seconds(92.0f);  // past the period: the fresh shop's shelves are empty
    FrenzyBalloon* balloon = frenzies->ShownBalloon();
    ASSERT_NE(balloon, nullptr) << "no balloon on the gameplay panel";
    EXPECT_EQ(balloon->ShownType(), FrenzyType::Tailor);
    EXPECT_EQ(balloon->frenzyNameText->text(), "STAFF RUSH");
    Seconds(1.0f);
    EXPECT_LT(balloon->timerSlider->fillAmount(), 1.0f) << "the timer shrinks";

    // The autopilot taps it (a stocker is hired); the house ad is watched to its end.
    EXPECT_TRUE(AutopilotFrenzyGoal::AcceptOffer());
    EXPECT_FALSE(balloon->IsShowing());
    Seconds(Resources::Load<HouseAds>(HouseAds::PATH)->RewardedSeconds + 1.0f);
    EXPECT_EQ(frenzies->AppliedCount(FrenzyType::Tailor), 1);
    EXPECT_EQ(UpgradeManager::Instance()->TimedUpgrades().size(), 2u);
    CountDownUIElementsParent* row = PanelManager::Instance()->GamePlayPanel()->CountDownRow();
    ASSERT_NE(row, nullptr);
    CountDownUIElement* tile = row->TileOf(stocker);
    ASSERT_NE(tile, nullptr) << "the boosted stocker has a countdown tile";
    EXPECT_TRUE(tile->gameObject()->activeInHierarchy());
    Seconds(31.0f);
    EXPECT_EQ(row->TileOf(stocker), nullptr) << "the tile goes when the boost ends";
}

// Nobody to rush: no offer. A stocker who comes brings one; gone again before
// the autopilot taps it, she leaves it alone and it runs out.
TEST_F(FrenzyFloorTest, WithoutAStockerTheAutopilotLeavesTheStaffRushAlone) {
    ASSERT_NE(BootWithCoins(0), nullptr);
    Seconds(92.0f);
    EXPECT_EQ(FrenzyManager::Instance()->ShownBalloon(), nullptr);
    EXPECT_EQ(FrenzyManager::Instance()->OfferCount(FrenzyType::Tailor), 0);
    auto* stocker = GameObject::Create("Stocker")->AddComponent<FakeCharacter>();
    stocker->Type = CharacterType::ShoppingStaff;
    StaffService::Instance()->AddOwnedStaff(990, stocker);
    Seconds(6.0f);
    FrenzyBalloon* balloon = FrenzyManager::Instance()->ShownBalloon();
    ASSERT_NE(balloon, nullptr);
    StaffService::Instance()->RemoveOwnedStaff(990);
    EXPECT_FALSE(AutopilotFrenzyGoal::AcceptOffer());
    Seconds(13.0f);
    EXPECT_FALSE(balloon->IsShowing()) << "the offer runs out after its show time";
    EXPECT_EQ(FrenzyManager::Instance()->AppliedCount(FrenzyType::Tailor), 0);
}

TEST_F(FrenzyFloorTest, TilesBoughtInQuickSuccessionEachPointAtTheirShelfAndLeaveNoArrow) {
    ConfigurationService::Mutable().CustomerSpawnPeriod = 1e6f;
    ASSERT_NE(BootWithCoins(1300), nullptr);
    auto* pilot = player->AddComponent<AutopilotBrain>();
    pilot->AddGoal(AutopilotBuyTileGoal::Make(), AutopilotGoalPriority::BuyTile);
    int most = 0;
    bool labelSeen = false;
    for (int i = 0; i < 60 * 60; ++i) {
        Frames(1);
        most = std::max(most, LiveArrowTargets());
        labelSeen = labelSeen || NewItemUnlocked::IsShowing();
    }
    EXPECT_TRUE(labelSeen) << "a new shelf gets its label";
    EXPECT_GE(most, 2) << "two shelves bought within the label's delay are pointed at together";
    const float delay = ConfigurationService::Configurations().NewItemUnlockedTextHideDelay;
    pilot->SetEnabled(false);
    Seconds(delay + 1.0f);
    EXPECT_FALSE(NewItemUnlocked::IsShowing());
    EXPECT_EQ(LiveArrowTargets(), 0) << "an arrow target outlived its label";
}

TEST_F(FrenzyFloorTest, TheHintAndTheLabelSurviveAStairsRoundTrip) {
    ASSERT_NE(BootWithCoins(0), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(NewClothesIndicatorObject::IndicatorObject(), nullptr) << "the hint stands upstairs";
    Interactable* shelf = InteractionManager::Instance()->GetAllInteractables().front();
    NewItemUnlocked::ShowWarning("new shirt!", shelf->transform()->Position(), 0.75f, 10.0f,
                                 shelf->gameObject());
    ASSERT_TRUE(NewItemUnlocked::IsShowing());

    LevelManager::Instance()->LoadLevel(2);
    Seconds(1.0f);
    NewClothesIndicatorObject* hint = NewClothesIndicatorObject::IndicatorObject();
    ASSERT_NE(hint, nullptr) << "the atelier stands its hint";
    EXPECT_TRUE(hint->IsShown());
    EXPECT_EQ(LiveArrowTargets(), 0);
    Seconds(10.0f);  // the first label's hide falls on the new floor
    NewItemUnlocked::ShowWarning("new trousers!", Vec3(0.0f), 0.75f, 2.0f);
    EXPECT_TRUE(NewItemUnlocked::IsShowing()) << "made again on the new floor";

    LevelManager::Instance()->LoadLevel(1);
    Seconds(1.0f);
    EXPECT_EQ(NewClothesIndicatorObject::IndicatorObject(), nullptr) << "gone with the atelier";
    NewClothesIndicatorObject::CheckObjectState();
    NewItemUnlocked::ShowWarning("new shirt!", Vec3(0.0f), 0.75f, 1.0f);
    Seconds(2.0f);
    EXPECT_FALSE(NewItemUnlocked::IsShowing());
}

}  // namespace
}  // namespace tt::test
