// HouseAdPanel: our own full-screen advertisement, drawn with the UI toolkit
// from "UI/HouseAdPanel": a promotion card, a countdown and a close button.
// A rewarded showing ends finished when the countdown runs out, skipped when
// the player closes it before, failed when the panel goes away mid-showing;
// an interstitial simply closes. Built once by HouseAdMediator under the
// panel canvas and reused; counts down on real time (panels may pause the game).
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/function.h"
#include "engine/object.h"
#include "services/ad_outcome.h"

namespace tt {

class Button;
class Image;
class Text;
class Transform;
struct HousePromotion;

class HouseAdPanel : public Component {
public:
    TT_COMPONENT(HouseAdPanel)
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // scriptedSkipSeconds >= 0 closes the ad by itself after that long (headless runs).
    void ShowRewarded(const HousePromotion& promotion, float seconds, float scriptedSkipSeconds,
                      Func<void(AdOutcome)> onEnded);
    void ShowInterstitial(const HousePromotion& promotion, float seconds);
    // The promotion's texts set (the panel stays as it is).
    void HoldTextsOf(const HousePromotion& promotion);
    bool IsShowing() const { return mode != Mode::Hidden; }
    bool IsRewarded() const { return mode == Mode::Rewarded; }
    float SecondsLeft() const { return secondsLeft; }
    // The close button's action (a tap, or a test).
    void Close();

private:
    enum class Mode { Hidden, Rewarded, Interstitial };
    void Present(const HousePromotion& promotion, float seconds);
    void End(AdOutcome outcome, bool hide = true);
    void ShowCountdown();

    // The authored size of the body; a smaller screen shows it scaled down.
    static constexpr float BODY_WIDTH = 920.0f, BODY_HEIGHT = 1300.0f;
    void FitBody();

    Ref<Transform> body;
    Ref<Text> title, line, countdown;
    Ref<Image> card, icon;
    Ref<Button> closeButton;
    Mode mode = Mode::Hidden;
    float secondsLeft = 0.0f;
    float scriptedSkipLeft = -1.0f;
    int shownSecond = -1;
    Func<void(AdOutcome)> ended;
};

}  // namespace tt
