// FrenzyBalloon: the frenzy offer on the gameplay panel - the worker or
// customer icon, the frenzy's name and a timer bar that empties over the
// element's ShowTime. Tapping it hides it and asks FrenzyManager to play the
// rewarded ad; running out of time or a level load hides it unused. Lives on
// the gameplay panel for the run; Update on the main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "frenzy/frenzy_element.h"

namespace tt {

class Button;
class Image;
class Text;

class FrenzyBalloon : public Component {
public:
    TT_COMPONENT(FrenzyBalloon)
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void Update() override;

    void Show(const FrenzyElement& frenzyElement);
    void Hide();
    bool IsShowing() const;
    // The tap: hide and play the advertisement for the shown frenzy.
    void Apply();
    FrenzyType ShownType() const { return shownType; }
    float RemainingTime() const { return remainingTime; }

    // ---- authored ----
    Ref<Image> characterIcon;
    Ref<Image> timerSlider;
    Ref<Text> frenzyNameText;
    Ref<Button> applyButton;

private:
    FrenzyType shownType = FrenzyType::Tailor;
    float showTime = 0.0f;
    float remainingTime = 0.0f;
    bool hasElement = false;
};

}  // namespace tt
