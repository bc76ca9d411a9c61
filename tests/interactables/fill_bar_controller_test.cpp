/*
 * Drives one character's fill bar through Show and Hide, steps time with Seconds, and checks both
 * what is drawn and how often the callback given to Show has run. The station passed to Show also
 * serves as the key: a later Hide takes effect only when it names the same station. The timing
 * tests use a one-second fill and look well before or after its end, so frame rounding does not
 * decide a result. Two further tests check that the bar turns with the camera and that earned
 * coins appear over the right character.
 */
#include "interactables/fill_bar_controller.h"

#include "core/core_fixture.h"
#include "core/event_service.h"
#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interactables/fillbar_object.h"
#include "interaction_doubles.h"

namespace tt::test {
namespace {

class FillBarTest : public CoreTest {
protected:
    FillBarTest() {
        data.InteractionRange = 1.5f;
        data.Icon = "ticket";
    }
    bool BarShowing() const {
        // A bar whose own flag is on but whose parent is inactive counts as hidden here, and so
        // does a missing group.
        GameObject* group = bar->fillBar()->Bar.Get();
        return group && group->activeInHierarchy();
    }
    float Fill() const { return bar->fillBar()->Fillbar->fillAmount(); }

    InteractionData data;
    std::vector<std::string> journal;
    FakeInteractor* player = MakeInteractor("Player", CharacterType::Saler, true);
    // Must stay declared after player, because members are initialised in declaration order and
    // this one reads player.
    FillBarController* bar = player->GetComponent<FillBarController>();
};

TEST_F(FillBarTest, CanvasIsAWorldCanvasUnderTheCharacterAndStartsHidden) {
    ASSERT_NE(bar->canvas(), nullptr);
    EXPECT_EQ(bar->canvas()->transform()->parent(), player->transform());
    auto* canvas = bar->canvas()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), CanvasRenderMode::WorldSpace);
    EXPECT_EQ(bar->fillBar()->Fillbar->fillMethod(), FillMethod::Horizontal);
    EXPECT_FALSE(BarShowing());
}

TEST_F(FillBarTest, FillsOverTheTimeThenRunsTheCallbackAndHides) {
    TestStation* station = MakeStation("Desk", &data);
    int started = 0;
    bar->Show(1.0f, "ticket", station, [&] { ++started; });
    EXPECT_TRUE(BarShowing());
    EXPECT_TRUE(bar->fillBar()->Icon->gameObject()->activeSelf());
    EXPECT_EQ(bar->fillBar()->Icon->sprite(), "ticket");
    Seconds(0.5f);
    EXPECT_EQ(started, 0);
    // Half of a one-second fill should read about 0.5; the wide limits leave room for the size of
    // a frame.
    EXPECT_GT(Fill(), 0.3f);
    EXPECT_LT(Fill(), 0.7f);
    // Brings the total to 1.1 s, just past the fill time.
    Seconds(0.6f);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(BarShowing());
    // A counter and a further wait show that the callback runs once and is not repeated by later
    // frames.
    Seconds(2.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(FillBarTest, NoIconHidesTheIconImage) {
    // Passes neither a station nor a callback, so Show has to cope with both being absent.
    bar->Show(1.0f, "", nullptr, {});
    EXPECT_FALSE(bar->fillBar()->Icon->gameObject()->activeSelf());
}

TEST_F(FillBarTest, ASecondShowReplacesTheFirstWhoseCallbackNeverRuns) {
    TestStation* first = MakeStation("First", &data);
    TestStation* second = MakeStation("Second", &data);
    int firstRuns = 0, secondRuns = 0;
    bar->Show(1.0f, "a", first, [&] { ++firstRuns; });
    Seconds(0.5f);
    bar->Show(1.0f, "b", second, [&] { ++secondRuns; });
    EXPECT_EQ(bar->activeInteractable(), second);
    EXPECT_LT(Fill(), 0.1f);  // starts again from empty
    // Long enough for both deadlines to pass, so a surviving first callback would be counted.
    Seconds(3.0f);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(FillBarTest, HideForAnotherStationIsIgnoredHideForTheShownOneCancels) {
    TestStation* shown = MakeStation("Shown", &data);
    TestStation* other = MakeStation("Other", &data);
    int runs = 0;
    bar->Show(1.0f, "a", shown, [&] { ++runs; });
    Seconds(0.3f);
    // The bar belongs to another station, so the fill goes on and completes at 1.0 s, within the
    // 1.3 s waited in total.
    bar->Hide(other);
    EXPECT_TRUE(BarShowing());
    Seconds(1.0f);
    EXPECT_EQ(runs, 1);

    bar->Show(1.0f, "a", shown, [&] { ++runs; });
    Seconds(0.3f);
    bar->Hide(shown);
    EXPECT_FALSE(BarShowing());
    EXPECT_EQ(Fill(), 0.0f);
    Seconds(2.0f);
    // The 1 is left from the first half of the test; the cancelled fill adds nothing.
    EXPECT_EQ(runs, 1);
}

// With bars hidden by configuration the station still starts, after the same time, and nothing is drawn.
TEST_F(FillBarTest, HiddenBarsStillStartAfterTheFillTime) {
    ConfigurationService::Mutable().HideHealthBars = true;
    TestStation* first = MakeStation("First", &data);
    TestStation* second = MakeStation("Second", &data);
    int firstRuns = 0, secondRuns = 0;

    bar->Show(1.0f, "a", first, [&] { ++firstRuns; });
    EXPECT_FALSE(BarShowing());
    // With nothing drawn, only the callback shows the timing: not yet run at 0.8 s, run by 1.2 s.
    Seconds(0.8f);
    EXPECT_EQ(firstRuns, 0);
    Seconds(0.4f);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_FALSE(BarShowing());

    bar->Show(1.0f, "a", first, [&] { ++firstRuns; });
    Seconds(0.5f);
    // Replacing must work without a visible bar too: firstRuns keeps its earlier 1 while the
    // second station gets a full second of its own.
    bar->Show(1.0f, "b", second, [&] { ++secondRuns; });
    Seconds(2.0f);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 1);

    bar->Show(1.0f, "b", second, [&] { ++secondRuns; });
    Seconds(0.5f);
    // Hide has to stop the pending start even though there is no bar to take off the screen.
    bar->Hide(second);
    Seconds(2.0f);
    EXPECT_EQ(secondRuns, 1);
}

TEST_F(FillBarTest, TheBarFacesTheCamera) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->AddComponent<Camera>();
    camObject->transform()->SetRotation(math::Euler(Vec3(50.0f, 20.0f, 0.0f)));
    // Turns the parent away from the camera, so a bar that merely inherited the character's
    // rotation would fail.
    player->transform()->SetRotation(math::Euler(Vec3(0.0f, 135.0f, 0.0f)));
    Frames(1);
    Quat expected = camObject->transform()->Rotation();
    Quat actual = bar->fillBar()->transform()->Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // near 1 whenever the two agree.
    EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-4f);
}

TEST_F(FillBarTest, EarnedCoinsFloatOverThePlayerOnly) {
    // Has a fill bar of its own, so its coin text staying off depends on the character type and
    // not on a missing bar.
    FakeInteractor* agent = MakeInteractor("Agent", CharacterType::CashierStaff, true);
    EventService::Instance()->TotalEarnMoney(120);
    Text* coins = bar->fillBar()->CoinText.Get();
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->gameObject()->activeSelf());
    EXPECT_EQ(coins->text(), "$120");
    const float rise = coins->transform()->LocalPosition().y;
    EXPECT_GE(rise, 0.0f);
    EXPECT_LE(rise, FillBarController::COIN_TEXT_MAX_RISE_METERS);
    Text* agentCoins = agent->GetComponent<FillBarController>()->fillBar()->CoinText.Get();
    EXPECT_FALSE(agentCoins->gameObject()->activeSelf());

    auto* fill = bar->fillBar();
    // Waits out both durations read from the object, plus 0.2 s of margin, so retuning them does
    // not break the test.
    Seconds(fill->ActiveTime + fill->CoinTextDuration + 0.2f);
    EXPECT_FALSE(coins->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tt::test
