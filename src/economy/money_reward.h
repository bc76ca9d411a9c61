// MoneyReward: the advertised reward button of the ATM and tip-box panels.
// Ready, a needle swings over a dial whose segments multiply the panel's base
// reward; a tap asks for a rewarded advertisement and, once it was watched,
// pays exactly the amount shown (a flying coin icon per whole bale, the rest
// credited at once), starts the cool-down and closes its panel. Cooling down,
// the button shows the time left. A child of its panel, initialised by the
// panel at every showing; main thread, frame phase.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/function.h"
#include "engine/reflector.h"

namespace tt {

class Button;
class Text;
class Transform;

// One dial mark: the needle's angle (degrees, 0 down to -360) and the multiplier
// paid between the previous mark and this one.
struct AngleAndValue {
    int Angle = 0;
    int MultipleValue = 1;
    void Reflect(Reflector& r) {
        r.Field("Angle", Angle);
        r.Field("MultipleValue", MultipleValue);
    }
};

class MoneyReward : public Component {
public:
    TT_COMPONENT(MoneyReward)
    static constexpr float SWING_DEGREES = -200.0f;
    static constexpr float HIDE_PANEL_DELAY_SECONDS = 0.2f;
    static constexpr float ICON_FLIGHT_SECONDS = 0.5f;
    static constexpr float ICON_SCATTER_MIN_SECONDS = 0.07f;
    static constexpr float ICON_SCATTER_MAX_SECONDS = 0.14f;
    static constexpr float ICON_RADIUS = 60.0f;

    void Reflect(Reflector& r) override;
    void Update() override;
    void OnDisable() override;

    // ---- authored ----
    std::vector<AngleAndValue> angleAndValues;  // by falling angle
    float duration = 1.5f;                      // one back-and-forth of the needle
    Ref<Button> rewardButton;
    Ref<Transform> buttonIcon;  // where the coin icons start
    Ref<Text> buttonTextField;
    Ref<GameObject> buttonBlock;
    Ref<Transform> indicator;

    // finishTime: when the panel's last cool-down ends (seconds since 1970);
    // waitTime: the cool-down a payout starts; onRewarded runs before paying.
    void Init(PopupType panelType, std::int64_t finishTime, int waitTime, std::string_view rewardName,
              int levelReward, Action onRewarded);
    // The panel closes: needle back to rest, the button no longer answers.
    void Embed();

    void OnRewardButtonClick();
    void OnRewarded();
    void OnAdFail();

    // The multiplier of the segment the angle lies strictly inside (a later
    // pair wins), or 0 when it lies in none, on a mark or outside the dial.
    static int MultiplierAt(float angle, const std::vector<AngleAndValue>& marks);

    bool IsInCooldown() const { return isInCooldown; }
    int AdReward() const { return adReward; }
    std::int64_t CoolDownTimer() const { return coolDownTimer; }
    // The needle's angle as the dial reads it (-360 .. 0).
    float IndicatorAngle() const;
    bool IsWaitingForAd() const { return waitingForAd; }

private:
    void EnterReady();
    void EnterCooldown(std::int64_t finishTime);
    void RefreshCooldownText();
    void Pay(int coins);
    void Subscribe();
    void Unsubscribe();
    static Routine HidePanelLater(Ref<MoneyReward> self, PopupType type);

    int levelReward = 0;
    int adReward = 0;
    bool isInCooldown = false;
    std::int64_t coolDownTimer = 0;
    int coolDownWaitTime = 0;
    PopupType panelType = PopupType::ATMPanel;
    std::int64_t coolDownFinishTime = 0;
    Action clickButtonAction;
    std::string addRewardName;
    float swingSeconds = 0.0f;
    float needleAngle = 0.0f;
    bool swinging = false;
    bool waitingForAd = false;
    std::uint32_t clickSubscription = 0;
};

}  // namespace tt
