// The advertised money reward of the station panels, on the real first floor
// with our own advertisement watched to its end: a watched ad credits exactly the amount
// shown (coin icons for whole bales flying on after the panel has closed,
// the rest at once); the cool-down then lasts its full time, a second tap
// inside it pays nothing, and a clock that jumps never stretches it past one
// cool-down. The dial reads a needle on a mark as no segment.
#include "economy/money_reward.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/cool_down.h"
#include "core/timestamp.h"
#include "economy/money_ledger.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "interactables/money_corner_fixture.h"
#include "services/house_ads.h"
#include "ui/panel_manager.h"
#include "ui/tip_box_panel.h"

namespace tt::test {
namespace {

constexpr std::int64_t START = 1'800'000'000;
constexpr int WAIT = 240;

class MoneyRewardTest : public MoneyCornerTest {
protected:
    // The tip box's real panel, opened for the player as the station does.
    TipBoxPanel* OpenTipBoxPanel() {
        TipBoxPanelData data;
        data.PanelInteractable = TipBox();
        data.Interactor = Player();
        return dynamic_cast<TipBoxPanel*>(PanelManager::Instance()->Show(PopupType::TipBoxPanel, &data));
    }
    // How long our own rewarded advertisement runs before it counts as watched.
    static float AdSeconds() { return Resources::Load<HouseAds>(HouseAds::PATH)->RewardedSeconds; }
    static bool PanelShown() { return PanelManager::Instance()->IsPanelShowed(PopupType::TipBoxPanel, true); }
};

TEST_F(MoneyRewardTest, AWatchedAdCreditsExactlyTheAmountShown) {
    StoreSave(PAST_TUTORIAL_257);
    Timestamp::SetOverride(START);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    // Coins credited in the first seconds after the boot are counted twice
    // (a fault outside the reward, reported); the floor settles first.
    Seconds(3.0f);
    struct Case {
        int shown;
    } cases[] = {{125}, {9}, {10}, {300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TipBoxPanel* panel = OpenTipBoxPanel();
        ASSERT_NE(panel, nullptr);
        MoneyReward* reward = panel->Reward();
        ASSERT_NE(reward, nullptr);
        int rewarded = 0;
        reward->Init(PopupType::TipBoxPanel, 0, WAIT, TipBoxPanel::REWARD_AD_NAME, c.shown,
                     [&] { ++rewarded; });
        ASSERT_FALSE(reward->IsInCooldown());
        ASSERT_EQ(reward->AdReward(), c.shown);
        const int before = Coins();
        const std::int64_t tallied = MoneyLedger::EarnedFrom(EarnSource::TipBox);
        reward->OnRewardButtonClick();
        Seconds(AdSeconds() - 0.5f);
        EXPECT_EQ(Coins(), before) << "nothing before the advertisement has been watched";
        Seconds(0.9f);
        EXPECT_FALSE(PanelShown()) << "the panel closes 0.2 s after the reward";
        Seconds(2.0f);
        EXPECT_EQ(Coins(), before + c.shown) << "every coin shown, the icons' ones landing after the close";
        EXPECT_EQ(MoneyLedger::EarnedFrom(EarnSource::TipBox) - tallied, c.shown)
            << "the report's tip-box income";
        EXPECT_EQ(rewarded, 1);
    }
}

// The reward and its cool-down reach the saved game on the same frame: a quit
// while the coin icons fly keeps both or neither.
TEST_F(MoneyRewardTest, TheSavedCoolDownNeverGoesWithoutItsCoins) {
    StoreSave(PAST_TUTORIAL_257);
    Timestamp::SetOverride(START);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    TipBoxInteractable* tipBox = TipBox();
    ASSERT_NE(tipBox, nullptr);
    TipBoxPanel* panel = OpenTipBoxPanel();
    ASSERT_NE(panel, nullptr);
    MoneyReward* reward = panel->Reward();
    const int before = Coins();
    const int shown = reward->AdReward();
    ASSERT_GT(shown, 0);
    auto savedCoolDown = [&] {
        const auto& map = DataService::GetData().Interactions;
        const std::string* record = map ? map->Find(tipBox->ID()) : nullptr;
        return record && record->find(std::to_string(START + WAIT)) != std::string::npos;
    };
    ASSERT_FALSE(savedCoolDown());
    reward->OnRewardButtonClick();
    bool cooled = false;
    // Through the whole house ad and a second beyond it.
    const int frames = static_cast<int>((AdSeconds() + 1.0f) * 60.0f);
    for (int frame = 0; frame < frames; ++frame) {
        Frames(1);
        cooled = savedCoolDown();
        ASSERT_EQ(Coins(), cooled ? before + shown : before) << "frame " << frame;
    }
    EXPECT_TRUE(cooled);
}

TEST_F(MoneyRewardTest, TheCoolDownLastsItsFullTimeAndASecondTapPaysNothing) {
    StoreSave(PAST_TUTORIAL_257);
    Timestamp::SetOverride(START);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    Seconds(3.0f);  // settled, as above
    TipBoxInteractable* tipBox = TipBox();
    ASSERT_NE(tipBox, nullptr);
    ASSERT_EQ(tipBox->coolDownForAdd, WAIT);
    TipBoxPanel* panel = OpenTipBoxPanel();
    ASSERT_NE(panel, nullptr);
    MoneyReward* reward = panel->Reward();
    const int before = Coins();
    const int shown = reward->AdReward();
    ASSERT_GT(shown, 0);
    reward->OnRewardButtonClick();
    Seconds(AdSeconds() + 0.1f);
    ASSERT_TRUE(PanelShown()) << "still up for a moment after the reward";
    Frames(3);
    EXPECT_TRUE(reward->IsInCooldown()) << "not over on the next frame";
    EXPECT_EQ(reward->CoolDownTimer(), WAIT);
    reward->OnRewardButtonClick();
    Seconds(3.0f);
    EXPECT_EQ(Coins(), before + shown) << "paid once; a tap while cooling down asks for nothing";
    EXPECT_EQ(tipBox->cooldownFinishTime, START + WAIT);

    // Opened again, the panel shows the wait that is left.
    ASSERT_NE(OpenTipBoxPanel(), nullptr);
    struct Step {
        std::int64_t clock;
        bool cooling;
        std::int64_t left;
    } steps[] = {
        {START + 100, true, WAIT - 100},
        {START - 100000, true, WAIT},  // the clock set back: never longer than one cool-down
        {START + WAIT - 1, true, 1},
        {START + WAIT, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock - START);
        Timestamp::SetOverride(s.clock);
        Frames(2);
        EXPECT_EQ(reward->IsInCooldown(), s.cooling);
        EXPECT_EQ(reward->CoolDownTimer(), s.left);
    }
}

TEST(CoolDownTest, RemainingStaysWithinOneCoolDown) {
    struct Case {
        std::int64_t finish, now, wait, left;
    } cases[] = {
        {100, 40, 60, 60}, {100, 70, 60, 30},      {100, 100, 60, 0},
        {100, 500, 60, 0}, {100, -100000, 60, 60}, {5'000'000'000, 0, 600, 600},
        {100, 40, -5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoolDown::Remaining(c.finish, c.now, c.wait), c.left)
            << c.finish << " " << c.now << " " << c.wait;
    }
    EXPECT_EQ(CoolDown::FinishFrom(2'147'483'600, 600), 2'147'484'200) << "no 32-bit wrap";
}

TEST(MoneyRewardDialTest, TheNeedleReadsTheSegmentItLiesStrictlyInside) {
    const std::vector<AngleAndValue> marks = {{0, 1}, {-40, 2}, {-80, 3}, {-120, 5}};
    struct Case {
        float angle;
        int multiplier;
    } cases[] = {{-10, 2}, {-40, 0}, {-79.5f, 3}, {-100, 5}, {-120, 0}, {-130, 0}, {0, 0}, {-360, 0}};
    for (const Case& c : cases) EXPECT_EQ(MoneyReward::MultiplierAt(c.angle, marks), c.multiplier) << c.angle;
}

TEST_F(MoneyRewardTest, EachMultiplierSitsAroundTheDialWhereTheNeedlePointsWhenItReadsIt) {
    StoreSave(PAST_TUTORIAL_257);
    ASSERT_NE(Boot(), nullptr);
    StandAway();
    TipBoxPanel* panel = OpenTipBoxPanel();
    ASSERT_NE(panel, nullptr);
    MoneyReward* reward = panel->Reward();
    Transform* marks = panel->transform()->Find("Card/Dial/Marks");
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->ChildCount(), 5) << "one mark per stretch of the swing";
    constexpr int BASE = 100;
    reward->Init(PopupType::TipBoxPanel, 0, WAIT, TipBoxPanel::REWARD_AD_NAME, BASE, [] {});
    int checked = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const int multiplier = MoneyReward::MultiplierAt(reward->IndicatorAngle(), reward->angleAndValues);
        const float intoStretch = std::fmod(-reward->IndicatorAngle(), 40.0f);
        if (multiplier == 0 || intoStretch < 2.0f || intoStretch > 38.0f) continue;  // between two marks
        // The needle's direction on the card, as its rotation turns its upright length.
        const Vec3 needle = reward->indicator->LocalRotation() * Vec3(0, 1, 0);
        Transform* nearest = nullptr;
        float best = -2.0f;
        for (Transform* m : marks->Children()) {
            const Vec2 at = m->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
            EXPECT_GT(glm::length(at), 190.0f) << m->gameObject()->name() << " lies outside the ring";
            const float facing = glm::dot(glm::normalize(Vec2(needle.x, needle.y)), glm::normalize(at));
            if (facing > best) best = facing, nearest = m;
        }
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(nearest->gameObject()->GetComponent<Text>()->text(), "x" + std::to_string(multiplier))
            << "the needle at " << reward->IndicatorAngle() << " reads x" << multiplier;
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace tt::test
