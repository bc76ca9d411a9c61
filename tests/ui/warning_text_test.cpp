/*
 * Checks how a short warning message is cased, raised over the canvas, restarted and cleared. The
 * tests raise warnings through the static ShowWarning, fetch the live instance with Get, step
 * frames, and then read its text, height and active flag. Because opening a panel clears warnings,
 * a test that needs both must show the panel first.
 */
#include "ui/warning_text.h"

#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"
#include "ui_fixture.h"

namespace tt::test {
namespace {

class WarningTextTest : public UiFixture {
protected:
    WarningTextTest() { canvas = MakeMainCanvas(); }
    // Time scale is global, so a test that froze it must not leave it at zero for the next one.
    ~WarningTextTest() override { Time::SetTimeScale(1.0f); }
    // Turns seconds into whole frames at 60 per second, rounding up so that a wait is not cut
    // short.
    void RealSeconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }
    // The warning starts at height 125 and rises for 1.5 seconds; the last argument is a hide
    // delay of 2.
    static void ShowNotEnoughMoney() {
        WarningText::ShowWarning(WarningTextType::DefaultWarning, WarningType::NotEnoughCoin, 125, true, 125,
                                 1.5f, 2);
    }
    GameObject* canvas = nullptr;
};

TEST(WarningTextDisplay, MessagesAreUpperCasedWithAPlainI) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Accented letters are spelled as UTF-8 bytes. The literals are split after the escape because
    // a following "a" or "A" would be read as another hex digit. Lower and upper case differ here
    // by 0x20 in the second byte (A7 to 87), and the same step on the division sign would give a
    // multiplication sign.
    const Case cases[] = {
        {"Capacity Full!", "CAPACITY FULL!"},
        {"Not Enough Money", "NOT ENOUGH MONEY"},
        {"Ad is not ready", "AD IS NOT READY"},
        {"\xC4\xB0stanbul", "ISTANBUL"},              // dotted capital I
        {"k\xC4\xB1rm\xC4\xB1z\xC4\xB1", "KIRMIZI"},  // dotless small i
        {"\xC3\xA7"
         "ay \xC3\xB6n",
         "\xC3\x87"
         "AY \xC3\x96N"},                  // c and o with marks keep them
        {"2 \xC3\xB7 1", "2 \xC3\xB7 1"},  // the division sign is no letter
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WarningText::ToDisplayText(c.in), c.out) << c.in;
}

TEST_F(WarningTextTest, WarningRisesOnRealTimeAndGoesWhenTheRiseEnds) {
    PanelData data;
    PanelManager::Instance()->Show(PopupType::GamePlayPanel, &data);
    // With scaled time stopped, only unscaled time can move the warning.
    Time::SetTimeScale(0.0f);
    ShowNotEnoughMoney();
    WarningText* w = WarningText::Get(WarningTextType::DefaultWarning);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text()->text(), "NOT ENOUGH MONEY");
    EXPECT_TRUE(WarningText::IsWarningShowing);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_TRUE(w->background()->enabled());
    EXPECT_EQ(w->transform()->GetSiblingIndex(), static_cast<int>(canvas->transform()->Children().size()) - 1)
        << "above every panel";
    EXPECT_FLOAT_EQ(w->transform()->LocalPosition().y, 125.0f);

    // 45 frames, half of the 1.5 second rise, so the height must lie strictly between its ends.
    RealSeconds(0.75f);
    const float mid = w->transform()->LocalPosition().y;
    EXPECT_GT(mid, 125.0f);
    EXPECT_LT(mid, 250.0f);
    EXPECT_TRUE(WarningText::IsWarningShowing);
    // 48 more frames make 1.55 seconds, just past the rise but far short of rise plus hide delay.
    RealSeconds(0.8f);
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "hideDelay does not hold it up";
    EXPECT_FALSE(WarningText::IsWarningShowing);
    EXPECT_FLOAT_EQ(w->transform()->LocalPosition().y, w->DefaultHeight());
}

TEST_F(WarningTextTest, ASecondWarningRestartsTheSameInstance) {
    ShowNotEnoughMoney();
    Seconds(1.0f);
    WarningText* w = WarningText::Get(WarningTextType::DefaultWarning);
    // Unless the first warning has clearly moved, finding 125 again below would not prove a
    // restart.
    ASSERT_GT(w->transform()->LocalPosition().y, 160.0f);
    const std::size_t children = canvas->transform()->Children().size();
    WarningText::ShowWarning(WarningTextType::DefaultWarning, "Ad is not ready", 125, false, 125, 1.5f, 2);
    EXPECT_EQ(WarningText::Get(WarningTextType::DefaultWarning), w);
    EXPECT_EQ(canvas->transform()->Children().size(), children);
    EXPECT_FLOAT_EQ(w->transform()->LocalPosition().y, 125.0f);
    EXPECT_EQ(w->text()->text(), "AD IS NOT READY");
    EXPECT_FALSE(w->background()->enabled());
    // Two seconds after the first warning, its 1.5 second rise would be over, while the second is
    // only one second in.
    Seconds(1.0f);
    EXPECT_TRUE(w->gameObject()->activeSelf()) << "the first rise's end does not cut the second";
}

TEST_F(WarningTextTest, OpeningAnyPanelClearsBothKinds) {
    ShowNotEnoughMoney();
    WarningText::ShowWarning(WarningTextType::UpgradeWarningText, "Faster staff", 125, true, 125, 3, 3);
    WarningText::SetBackgroundColor(WarningTextType::DefaultWarning, {0.02f, 0.05f, 0.25f, 0.85f});
    WarningText* def = WarningText::Get(WarningTextType::DefaultWarning);
    WarningText* up = WarningText::Get(WarningTextType::UpgradeWarningText);
    ASSERT_TRUE(def && up && def != up);
    EXPECT_FLOAT_EQ(def->background()->color().b, 0.25f);
    // Both rises, 1.5 and 3 seconds long, are still running, so only the panel can have hidden
    // them.
    Seconds(0.5f);
    PanelData data;
    PanelManager::Instance()->Show(PopupType::GamePlayPanel, &data);
    EXPECT_FALSE(def->gameObject()->activeSelf());
    EXPECT_FALSE(up->gameObject()->activeSelf());
    EXPECT_FALSE(WarningText::IsWarningShowing);
    EXPECT_FLOAT_EQ(def->transform()->LocalPosition().y, def->DefaultHeight());

    ShowNotEnoughMoney();
    // Clearing must also work after the move has been stopped, when no running rise is left to
    // end.
    WarningText::StopTextMove(WarningTextType::DefaultWarning);
    PanelManager::Instance()->Show(PopupType::GamePlayPanel, &data);
    EXPECT_FALSE(def->gameObject()->activeSelf());
}

TEST_F(WarningTextTest, StorageFullShowsItsMessage) {
    WarningText::ShowWarning(WarningTextType::DefaultWarning, WarningType::StorageFull, 125, true, 125, 3, 3);
    EXPECT_EQ(WarningText::Get(WarningTextType::DefaultWarning)->text()->text(), "CAPACITY FULL!");
}

}  // namespace
}  // namespace tt::test
