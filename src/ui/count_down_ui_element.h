// CountDownUIElement: one tile of the gameplay panel's boost row - the
// boosted worker's icon, the boost's icon and the time left (m:ss). It counts
// down on game time and hands itself back to its row at zero. Made and reused
// by CountDownUIElementsParent, never destroyed; Update on the main thread.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "ui/count_down_ui_element_data.h"

namespace tt {

class CountDownUIElementsParent;
class Image;
class Text;

class CountDownUIElement : public Component {
public:
    TT_COMPONENT(CountDownUIElement)
    void Reflect(Reflector& r) override;
    void Update() override;

    void Load(const CountDownUIElementData& data);
    void SetTimer(float seconds);
    ICharacterController* CharacterController() const { return characterController.Get(); }
    // Whether a character was given (it may have been destroyed since).
    bool HasCharacter() const { return hasCharacter; }
    float RemainingTime() const { return remainingTime; }
    bool IsShowing() const { return isShowing; }
    void StopShowing() { isShowing = false; }

    // ---- authored ----
    Ref<Image> characterIcon;
    Ref<Image> boostIcon;
    Ref<Text> timer;

private:
    void WriteTimer();
    CountDownUIElementsParent* Row();

    Ref<CountDownUIElementsParent> countDownUIElementsParent;
    Ref<tt::ICharacterController> characterController;
    bool hasCharacter = false;
    float remainingTime = 0.0f;
    int shownSeconds = -1;  // the text changes once a second
    bool isShowing = false;
};

}  // namespace tt
