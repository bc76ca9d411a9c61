/*
 * Keeps one flag, on, in step with the audio service and shows it as two icons with opposite
 * alphas. Awake takes the flag from the service and sets the icons at once; each click flips it,
 * tells the service and fades the icons.
 */
#include "ui/mute_audio_toggle.h"

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "presentation/audio_service.h"

namespace tt {

TT_REGISTER_COMPONENT(MuteAudioToggle)

void MuteAudioToggle::Reflect(Reflector& r) {
    r.Field("TransitionTime", transitionTime);
    r.Field("OnImage", onImage);
    r.Field("OffImage", offImage);
}

void MuteAudioToggle::Awake() {
    on = AudioService::Muted() == 0;
    if (Button* button = GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { Toggle(); });
    else
        Log::Error("MuteAudioToggle on {}: no Button on the object", name());
    ShowState(0.0f);
}

void MuteAudioToggle::Toggle() {
    const bool wasOn = on;
    on = !on;
    if (wasOn)
        AudioService::MuteAll();
    else
        AudioService::UnMuteAll();
    ShowState(transitionTime);
}

void MuteAudioToggle::ShowState(float seconds) {
    auto fade = [seconds](Image* image, float alpha) {
        if (!image) return;
        // Stops a fade still running from an earlier click, so two tweens do not pull the same
        // alpha. The new fade starts from whatever alpha the icon has reached.
        Tween::KillTarget(image);
        if (seconds <= 0.0f) {
            image->SetAlpha(alpha);
            return;
        }
        Tween::To(
            image, [image] { return image->alpha(); }, [image](float a) { image->SetAlpha(a); }, alpha,
            seconds)
            .SetUpdate(true);
    };
    fade(onImage.Get(), on ? 1.0f : 0.0f);
    fade(offImage.Get(), on ? 0.0f : 1.0f);
}

}  // namespace tt
