/*
 * Checks the panel framework and the panels built on it. The fixture copies the game's resources
 * into a temporary folder and replaces four blueprints with plain test panels, so that
 * PanelManager loads both kinds through its normal path. The framework tests show, hide and tap
 * the plain panels; the later ones use the real blueprints for the gameplay panel, the scene cover
 * and the edge indicator. Several tests depend on the difference between the manager's entry for a
 * panel and the panel's object still being active. The last test calls the arrow placement
 * directly, without a scene.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include "core/level_manager.h"
#include "economy/exchange_service.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui_system.h"
#include "temp_dir.h"
#include "tutorial/tutorial_manager.h"
#include "ui/base_panel.h"
#include "ui/currency_block.h"
#include "ui/game_play_panel.h"
#include "ui/hud_starter.h"
#include "ui/joystick.h"
#include "ui/mute_audio_toggle.h"
#include "ui/off_screen_indicator.h"
#include "ui/off_screen_indicator_panel.h"
#include "ui/off_screen_indicator_target.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"
#include "ui/switch_sceene_panel.h"
#include "ui_fixture.h"

namespace tt {

// A plain panel for the framework tests; counts its showings.
class CountingPanel : public BasePanel {
public:
    // Together with the registration below, this lets a blueprint create the class by its type
    // name, as PanelJson does.
    TT_COMPONENT(CountingPanel)
    void ShowPanel(PanelData* data) override {
        ++Shows;
        BasePanel::ShowPanel(data);
    }
    // Grows with each ShowPanel call, so it also counts showings of an instance that already
    // exists.
    int Shows = 0;
};
TT_REGISTER_COMPONENT(CountingPanel)

namespace test {
namespace {

// "Dim" is the full-screen backdrop, "Frame" the 600-unit content in the middle.
std::string PanelJson(const char* anim, bool background, bool frame, bool hideOnPress) {
    // Assembles a blueprint as text. Background and Panel refer to children by name, so each key
    // is written only together with the child it names.
    std::string s = R"({ "components": [
        { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
        { "type": "CountingPanel", "AnimationType": ")" +
                    std::string(anim) + R"(", "FadeAmount": 0.5,
          "HideOnInputExit": )" +
                    (hideOnPress ? "true" : "false") + (background ? R"(, "Background": "Dim")" : "") +
                    (frame ? R"(, "Panel": "Frame")" : "") + R"( } ], "children": [)";
    // The backdrop comes first among the children, so the frame is drawn over it and takes the
    // presses in the middle.
    if (background)
        s += R"({ "name": "Dim", "components": [
            { "type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0] },
            { "type": "Image", "Color": [0, 0, 0, 0.5] } ] })";
    // The separating comma is needed only when a backdrop was written before the frame; without
    // that check the JSON would not parse.
    if (frame)
        s += std::string(background ? "," : "") + R"({ "name": "Frame", "components": [
            { "type": "RectTransform", "SizeDelta": [600, 600] }, { "type": "Image" } ] })";
    return s + "] }";
}

// Gives each test its own resource folder, a main canvas and a record of the showings. Global
// state changed here or in a test, namely the time scale and the asset root, is put back by the
// destructor.
class PanelTest : public UiFixture {
protected:
    PanelTest() {
        std::filesystem::copy(std::string(TT_ASSET_DIR) + "/Resources", root / "Resources",
                              std::filesystem::copy_options::recursive);
        // Written after the copy, because with these options the copy reports an error on files
        // that already exist. The four variants differ in animation, parts and closing by press:
        // ATMPanel has everything, VendingPanel fades and has no frame, TipBoxPanel lacks a
        // backdrop, and SupplyPanel has no animation and ignores presses.
        root.Write("Resources/Panels/ATMPanel.json", PanelJson("Shring", true, true, true));
        root.Write("Resources/Panels/VendingPanel.json", PanelJson("Fade", true, false, true));
        root.Write("Resources/Panels/TipBoxPanel.json", PanelJson("Shring", false, true, true));
        root.Write("Resources/Panels/SupplyPanel.json", PanelJson("None", true, true, false));
        // Has to come before the first Show, which loads the blueprint from this root.
        Resources::SetAssetRoot(root.Str());
        canvas = MakeMainCanvas();
        PanelManager::Instance()->OnPanelShowed.Subscribe([this](PopupType t) { showed.push_back(t); });
    }
    ~PanelTest() override {
        // Some tests set the scale to 0; left that way, it would stop scaled time for the tests
        // that follow.
        Time::SetTimeScale(1.0f);
        // Runs while the root member still exists, since members are destroyed after this body.
        Resources::SetAssetRoot(TT_ASSET_DIR);
    }
    PanelManager& Panels() { return *PanelManager::Instance(); }
    // Returns null both when Show fails and when the panel is of another class, so check the
    // result where either can happen.
    CountingPanel* ShowCounting(PopupType type) {
        return dynamic_cast<CountingPanel*>(Panels().Show(type, nullptr));
    }
    void Tap(Vec2 px) { Down(px), Up(px); }
    // Frames of real time: they pass while the time scale is 0 too.
    void RealSeconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }

    TempDir root;
    GameObject* canvas = nullptr;
    std::vector<PopupType> showed;
};

TEST_F(PanelTest, ShowingBuildsOnceAndReusesTheInstance) {
    CountingPanel* first = ShowCounting(PopupType::ATMPanel);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), canvas->transform());
    CountingPanel* again = ShowCounting(PopupType::ATMPanel);
    EXPECT_EQ(again, first);
    // Reusing the instance still runs ShowPanel and raises OnPanelShowed, so both counts reach two
    // for a single object.
    EXPECT_EQ(first->Shows, 2);
    EXPECT_EQ(showed, (std::vector<PopupType>{PopupType::ATMPanel, PopupType::ATMPanel}));
    EXPECT_TRUE(first->IsVisable);
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::ATMPanel, true));

    Panels().Hide(PopupType::ATMPanel);
    EXPECT_FALSE(first->IsVisable);
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::ATMPanel, true)) << "the entry goes at once";
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "while the close animation plays";
    Panels().Hide(PopupType::ATMPanel);  // not shown: ignored
    // This type was never shown, so there is not even an instance to close.
    Panels().Hide(PopupType::VendingPanel);

    // Shown again while its close is still playing, the panel comes back as the same object, and
    // the canvas still has one child.
    EXPECT_EQ(ShowCounting(PopupType::ATMPanel), first);
    EXPECT_EQ(canvas->transform()->Children().size(), 1u);
}

TEST_F(PanelTest, ALaterBuiltPanelDrawsOnTopAndShowingNeverReorders) {
    CountingPanel* atm = ShowCounting(PopupType::ATMPanel);
    CountingPanel* vending = ShowCounting(PopupType::VendingPanel);
    ASSERT_TRUE(atm && vending);
    EXPECT_GT(vending->transform()->GetSiblingIndex(), atm->transform()->GetSiblingIndex());
    UiRaycastHit hit;
    // ATMPanel's frame and VendingPanel's backdrop both cover this point. The hit belongs to the
    // later sibling, which is the one built last.
    ASSERT_TRUE(world.Ui().Raycast({540, 960}, hit));
    EXPECT_EQ(hit.gameObject->transform()->parent(), vending->transform());

    ShowCounting(PopupType::ATMPanel);
    // Showing ATMPanel again leaves its place among the siblings alone, so VendingPanel stays in
    // front.
    EXPECT_GT(vending->transform()->GetSiblingIndex(), atm->transform()->GetSiblingIndex());
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::VendingPanel, true)) << "panels are independent";
}

TEST_F(PanelTest, AnimationsPlayOnRealTimeWhileThePauseHoldsTheGame) {
    Time::SetTimeScale(0.0f);
    CountingPanel* shrink = ShowCounting(PopupType::ATMPanel);
    CountingPanel* fade = ShowCounting(PopupType::VendingPanel);
    Transform* frame = shrink->SubPanel()->transform();
    // No frame has run yet: Show itself sets the starting scale and alpha, so the panel cannot
    // flash at full size.
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 0.1f) << "opens from collapsed";
    EXPECT_FLOAT_EQ(shrink->Background->alpha(), 0.0f) << "shrink fades in from clear";
    // Falls in the middle of the opening; the next 0.25 s brings the total to 0.4 s, by which time
    // it has finished. The close is sampled at the same two points.
    RealSeconds(0.15f);
    EXPECT_GT(frame->LocalScale().x, 0.1f);
    EXPECT_LT(frame->LocalScale().x, 1.0f);
    RealSeconds(0.25f);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(shrink->Background->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(fade->Background->alpha(), 0.5f) << "fade starts from the authored alpha";

    Panels().Hide(shrink);
    Panels().Hide(fade);
    RealSeconds(0.15f);
    EXPECT_TRUE(shrink->gameObject()->activeSelf());
    RealSeconds(0.25f);
    // Closing ends at the collapsed scale of 0.1 and not at 0; it is the inactive object that
    // makes the panel disappear.
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 0.1f);
    EXPECT_FALSE(shrink->gameObject()->activeSelf());
    EXPECT_FALSE(fade->gameObject()->activeSelf());
}

TEST_F(PanelTest, ReopeningDuringTheCloseKeepsThePanelUp) {
    CountingPanel* panel = ShowCounting(PopupType::ATMPanel);
    Seconds(0.4f);
    Panels().Hide(PopupType::ATMPanel);
    // Short enough that the close is still playing when the panel is shown again.
    Seconds(0.1f);
    ShowCounting(PopupType::ATMPanel);
    // Runs far past the point where the interrupted close would have ended, so a leftover
    // deactivation would show up here.
    Seconds(1.0f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->SubPanel()->transform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->Background->alpha(), 0.5f);
}

TEST_F(PanelTest, AnimatedPanelWithoutBackgroundStaysActiveWhenClosed) {
    CountingPanel* panel = ShowCounting(PopupType::TipBoxPanel);
    Panels().Hide(PopupType::TipBoxPanel);
    Seconds(1.0f);
    EXPECT_FALSE(panel->IsVisable);
    // The same animation with a backdrop ends by switching the object off, as ATMPanel does.
    // Without one the object stays active, so IsVisable is the value that tells the panel is
    // closed.
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(PanelTest, PressOnTheBackdropClosesButNotOnTheContent) {
    CountingPanel* panel = ShowCounting(PopupType::ATMPanel);
    // Lets the frame grow to full size. It then spans 240 to 840 across and 660 to 1260 up, so
    // (540, 960) hits it and (60, 60) reaches only the backdrop.
    Seconds(0.4f);
    Tap({540, 960});  // on the frame
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::ATMPanel, true));
    Tap({60, 60});  // on the dimmed backdrop
    // The close animation has only begun, so a false answer this early means the manager's entry
    // is gone as well.
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::ATMPanel, true));
    EXPECT_FALSE(panel->IsVisable);

    // This blueprint sets HideOnInputExit to false, so the tap that closed ATMPanel does nothing
    // here.
    CountingPanel* fixed = ShowCounting(PopupType::SupplyPanel);
    Tap({60, 60});
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::SupplyPanel, true)) << "only code closes it";
    EXPECT_TRUE(fixed->IsVisable);
}

TEST_F(PanelTest, HideAllKeepsTheEntries) {
    ShowCounting(PopupType::ATMPanel);
    ShowCounting(PopupType::SupplyPanel);
    Seconds(0.4f);
    Panels().HideAllPanel();
    // With false the question is only whether the manager has an entry; with true the object must
    // also still be active. Hide removes the entry, while HideAllPanel closes the panels and
    // leaves their entries in place.
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::ATMPanel, false));
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::SupplyPanel, false));
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::SupplyPanel, true)) << "no animation: gone at once";
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::ATMPanel, true)) << "still fading out";
    Seconds(0.4f);
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::ATMPanel, true));
}

TEST_F(PanelTest, MissingBlueprintIsLoggedAndShowsNothing) {
    std::filesystem::remove(root / "Resources/Panels/ATMPanel.json");
    // Without this, a copy of the blueprint that is already cached could be served although its
    // file is gone.
    Resources::ClearCache();
    EXPECT_EQ(Panels().Show(PopupType::ATMPanel, nullptr), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Panels/ATMPanel.json"));
    // A failed Show leaves nothing behind: no entry and no OnPanelShowed signal.
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::ATMPanel, false));
    EXPECT_TRUE(showed.empty());
}

// ---- the gameplay panel (the real blueprint) ----

TEST_F(PanelTest, GameplayPanelIsShownOnFirstRequestAndHoldsTheStick) {
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::GamePlayPanel, true));
    // Asking for the panel is what shows it. The accessor and the stick getter that follow find
    // the same instance, which is why only one showing is recorded.
    GamePlayPanel* panel = Panels().GetGamePlayPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::GamePlayPanel, true));
    EXPECT_EQ(Panels().GamePlayPanel(), panel);
    Joystick* stick = Panels().GetJoystickFromGamePlayPanel();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick, panel->Joystick());
    EXPECT_EQ(showed.size(), 1u) << "asking again does not show again";

    // A finger in the lower half steers the player from wherever it lands.
    Frames(1);
    Down({700, 400});
    Move({700 + 80, 400});
    // 80 px to the right gives 0.5, so this blueprint's stick needs 160 px for full deflection.
    // The ring is centred on the landing point (700, 400), so only the distance moved counts.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    Up({780, 400});
    Down({540, 1500});  // the upper half is the game view, not the stick
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
}

TEST_F(PanelTest, BalancesFollowExchangesAsPlainNumbers) {
    // Set before the panel is built, so the block has to read the balance when it appears and not
    // only when an exchange happens.
    ExchangeService::SetValue(CurrencyType::Coin, 40);
    GamePlayPanel* panel = Panels().GetGamePlayPanel();
    ASSERT_TRUE(panel && panel->MoneyBlock() && panel->CosmeticBlock() && panel->SupplyBlock());
    EXPECT_EQ(panel->MoneyBlock()->CoinText()->text(), "40");
    // 40 + 12305 = 12345, shown without a thousands separator.
    ExchangeService::DoExchange(CurrencyType::Coin, 12305, ExchangeMethod::UnChecked);
    EXPECT_EQ(panel->MoneyBlock()->CoinText()->text(), "12345");
    ExchangeService::DoExchange(CurrencyType::Supply, 3, ExchangeMethod::UnChecked);
    EXPECT_EQ(panel->SupplyBlock()->CoinText()->text(), "3");
    EXPECT_EQ(panel->MoneyBlock()->CoinText()->text(), "12345") << "other currencies leave it alone";

    GameObject* cosmetic = panel->CosmeticBlock()->gameObject();
    EXPECT_FALSE(cosmetic->activeSelf()) << "hidden while 0";
    ExchangeService::DoExchange(CurrencyType::Cosmetic, 7, ExchangeMethod::UnChecked);
    EXPECT_TRUE(cosmetic->activeSelf());
    EXPECT_EQ(panel->CosmeticBlock()->CoinText()->text(), "7");
    // Takes the balance back to 0, which has to hide the block again.
    ExchangeService::DoExchange(CurrencyType::Cosmetic, -7, ExchangeMethod::UnChecked);
    EXPECT_FALSE(cosmetic->activeSelf());

    // The coin icon sits in the top-left corner: that is where flying money goes.
    const Vec2 target = panel->CoinTargetScreenPosition();
    EXPECT_LT(target.x, 300.0f);
    // Screen y grows upwards, so a large value lies near the top of the 1920 px window.
    EXPECT_GT(target.y, 1700.0f);
}

TEST_F(PanelTest, EnlargeEffectGrowsAndShrinksTheBlock) {
    GamePlayPanel* panel = Panels().GetGamePlayPanel();
    Transform* icon = panel->MoneyBlock()->IncomeImageTr();
    ASSERT_NE(icon, nullptr);
    // Taken from the configuration, so the test holds for whatever ratio is set there.
    const float ratio = ConfigurationService::Configurations().UIEnlargeRatio;
    panel->ShowEnlargeEffectByType(CurrencyType::Coin);
    // One second is enough for the growth to finish, so the final scale can be compared. The icon
    // and the number grow by the same ratio.
    Seconds(1.0f);
    EXPECT_NEAR(icon->LocalScale().x, 1.0f + ratio, 1e-4f);
    EXPECT_NEAR(panel->MoneyBlock()->CoinText()->transform()->LocalScale().x, 1.0f + ratio, 1e-4f);
    panel->HideEnlargeEffectByType(CurrencyType::Coin);
    Seconds(1.0f);
    EXPECT_NEAR(icon->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(PanelTest, MoveToPlayHintShowsUntilItsStepIsDone) {
    GamePlayPanel* panel = Panels().GetGamePlayPanel();
    ASSERT_NE(panel->MoveToPlay(), nullptr);
    EXPECT_TRUE(panel->MoveToPlay()->activeSelf());
    TutorialManager::Instance()->TutorialComplete(TutorialType::MoveToPlayTutorial, false);
    // Shows the panel again before looking: each showing checks the step anew, and a completed one
    // leaves the hint hidden.
    Panels().Show(PopupType::GamePlayPanel, nullptr);
    EXPECT_FALSE(panel->MoveToPlay()->activeSelf());
}

TEST_F(PanelTest, SoundToggleMutesAndCrossFadesItsIcons) {
    // Muted before the panel exists, so the toggle has to take its first state from AudioService.
    AudioService::MuteAll();
    GamePlayPanel* panel = Panels().GetGamePlayPanel();
    auto* toggle = panel->GetComponentInChildren<MuteAudioToggle>();
    ASSERT_NE(toggle, nullptr);
    Image* on = toggle->transform()->Find("On")->gameObject()->GetComponent<Image>();
    Image* off = toggle->transform()->Find("Off")->gameObject()->GetComponent<Image>();
    // The toggle is on while sound plays, the opposite of Muted.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(on->alpha(), 0.0f) << "the stored state shows without a fade";
    EXPECT_FLOAT_EQ(off->alpha(), 1.0f);

    // The icons must fade in real time, so that the toggle also works while the game is paused.
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(toggle->GetComponent<Button>()->Click());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(AudioService::Muted(), 0);
    // Partway through the fade; with the next 0.3 s it is over. The mute state itself has already
    // changed at the click.
    RealSeconds(0.25f);
    EXPECT_GT(on->alpha(), 0.0f);
    EXPECT_LT(on->alpha(), 1.0f);
    RealSeconds(0.3f);
    EXPECT_FLOAT_EQ(on->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(off->alpha(), 0.0f);
    toggle->GetComponent<Button>()->Click();
    EXPECT_EQ(AudioService::Muted(), 1);
}

// ---- scene cover and edge indicator (real blueprints) ----

TEST_F(PanelTest, SceneCoverClosesHalfASecondAfterTheLevelLoaded) {
    auto* cover = dynamic_cast<SwitchSceenePanel*>(Panels().Show(PopupType::SwitchScenePanel, nullptr));
    ASSERT_NE(cover, nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(cover->IsVisable) << "waits for the level";
    LevelManager::Instance()->LevelLoaded.Invoke();
    // 0.4 s is before the half-second mark, and the further 0.2 s makes 0.6 s, just after it.
    Seconds(0.4f);
    EXPECT_TRUE(cover->IsVisable);
    Seconds(0.2f);
    EXPECT_FALSE(cover->IsVisable);
    Seconds(0.4f);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "after its fade";
    // Closing itself does not go through the manager's Hide, so the entry remains although the
    // object is inactive.
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::SwitchScenePanel, false)) << "it closed itself";

    // Sent while the cover is closed. If it still listened, this signal would start another
    // countdown and close the cover within the second after it is shown again.
    LevelManager::Instance()->LevelLoaded.Invoke();  // no longer listening
    EXPECT_EQ(Panels().Show(PopupType::SwitchScenePanel, nullptr), cover);
    Seconds(1.0f);
    EXPECT_TRUE(cover->IsVisable);
}

TEST_F(PanelTest, IndicatorPanelAttachesAndRemovesTheTarget) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>();
    GameObject* product = GameObject::Create("Product");
    product->transform()->SetPosition({60, 0, 10});  // far to the right of the view
    GameObject* other = GameObject::Create("Other");
    // A target placed by hand, which the panel did not add. Hiding the panel for another object
    // must leave it alone.
    auto* kept = other->AddComponent<OffScreenIndicatorTarget>();

    // Lives on the test's stack and is passed by pointer; the second showing reuses it with
    // another object.
    OffScreenIndicatorPanelData data;
    data.TargetObject = product;
    auto* panel =
        dynamic_cast<OffScreenIndicatorPanel*>(Panels().Show(PopupType::OffScreenIndicatorPanel, &data));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(product->GetComponent<OffScreenIndicatorTarget>(), nullptr);
    auto* indicator = panel->GetComponentInChildren<OffScreenIndicator>();
    ASSERT_NE(indicator, nullptr);
    Frames(1);
    // Two targets exist at this point, and only the product lies outside the view.
    EXPECT_EQ(indicator->VisibleArrowCount(), 1) << "the on-screen target gets no arrow";
    const Vec2 arrow = indicator->Arrow(0)->PivotScreenPosition();
    // The window is 1080 px wide and the arrow is held 90 px inside its edge, which puts it at
    // 990.
    EXPECT_NEAR(arrow.x, 1080.0f - 90.0f, 1.0f) << "at the right edge";

    Panels().Hide(PopupType::OffScreenIndicatorPanel);
    // The target component is gone only after a frame, so the lookup has to wait for it.
    Frames(1);
    EXPECT_EQ(product->GetComponent<OffScreenIndicatorTarget>(), nullptr);
    EXPECT_EQ(other->GetComponent<OffScreenIndicatorTarget>(), kept);

    // An object that already has a target keeps using it, and loses it on hide.
    data.TargetObject = other;
    Panels().Show(PopupType::OffScreenIndicatorPanel, &data);
    std::vector<OffScreenIndicatorTarget*> targets;
    // Collects every target on the object, since a single lookup would not reveal a second one
    // added by the panel.
    other->GetComponents(targets);
    EXPECT_EQ(targets.size(), 1u);
    Panels().Hide(PopupType::OffScreenIndicatorPanel);
    Frames(1);
    // On hide the panel removes the target of its current object even if that target was there
    // before it.
    EXPECT_EQ(other->GetComponent<OffScreenIndicatorTarget>(), nullptr);
}

TEST_F(PanelTest, HudStarterShowsTheGameplayPanelAndCoversLevelLoads) {
    canvas->AddComponent<HudStarter>();
    // The gameplay panel appears during the starter's first frame, without any level signal.
    Frames(1);
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::GamePlayPanel, true));
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::SwitchScenePanel, false));
    LevelManager::Instance()->BeforeLevelLoad.Invoke();
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::SwitchScenePanel, true));
    LevelManager::Instance()->LevelLoaded.Invoke();
    // Covers the half-second delay and the fade after it.
    Seconds(1.0f);
    // Asks with true because the cover closes itself and leaves its entry behind.
    EXPECT_FALSE(Panels().IsPanelShowed(PopupType::SwitchScenePanel, true));
    EXPECT_TRUE(Panels().IsPanelShowed(PopupType::GamePlayPanel, true));
}

// Needs no fixture: EdgePlacement works from its arguments alone and returns whether an arrow is
// wanted.
TEST(OffScreenIndicatorPlacement, ArrowsSitOnTheInsetEdgeFacingTheTarget) {
    const Vec2 screen{1000, 2000};
    struct Case {
        // x and y are screen pixels and z is the depth; a negative z means the point is behind the
        // camera.
        Vec3 point;
        bool arrow;
        Vec2 edge;
        // 0 points up and positive angles turn anticlockwise, so 90 is left and -90 is right.
        float degrees;
    };
    // With an inset of 100 on a 1000 by 2000 screen, arrows sit between 100 and 900 across and 100
    // and 1900 up. (3000, 1000) lies straight right of the centre (500, 1000) and lands at (900,
    // 1000). The point behind the camera is mirrored through the centre from x 700 to x 300; that
    // is on the screen, yet it still gets an arrow, on the left edge.
    const Case cases[] = {
        {{500, 1000, 5}, false, {}, 0},
        {{1000, 2000, 5}, false, {}, 0},  // on the border still counts as seen
        {{3000, 1000, 5}, true, {900, 1000}, -90},
        {{500, -500, 5}, true, {500, 100}, 180},
        {{500, 5000, 5}, true, {500, 1900}, 0},
        {{-500, 1000, 5}, true, {100, 1000}, 90},
        {{700, 1000, -5}, true, {100, 1000}, 90},  // behind the camera: mirrored
    };
    for (const Case& c : cases) {
        Vec2 edge{0, 0};
        float degrees = 0;
        ASSERT_EQ(OffScreenIndicator::EdgePlacement(c.point, screen, 100, edge, degrees), c.arrow);
        // Rows without an arrow have no expected edge or angle to compare.
        if (!c.arrow) continue;
        EXPECT_NEAR(edge.x, c.edge.x, 1e-3f);
        EXPECT_NEAR(edge.y, c.edge.y, 1e-3f);
        // Compares angles modulo a full turn, so -180 matches 180: the difference of -360 has a
        // remainder of 0.
        EXPECT_NEAR(std::remainder(degrees - c.degrees, 360.0f), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace test
}  // namespace tt
