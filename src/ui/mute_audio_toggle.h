// MuteAudioToggle: the sound button of the gameplay panel. A click flips
// sound off or on through AudioService (which stores the choice) and
// cross-fades the on and off icons; at start the icons show the stored state
// without a fade. On a Button object inside the gameplay panel for the run;
// acts on clicks (phase 1).
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Image;

class MuteAudioToggle : public Component {
public:
    TT_COMPONENT(MuteAudioToggle)
    void Reflect(Reflector& r) override;
    void Awake() override;
    bool isOn() const { return on; }
    void Toggle();

private:
    void ShowState(float seconds);

    float transitionTime = 0.5f;  // seconds
    Ref<Image> onImage;
    Ref<Image> offImage;
    bool on = true;
};

}  // namespace tt
