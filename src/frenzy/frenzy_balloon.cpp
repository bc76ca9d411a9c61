/*
 * Runs one offer at a time: Show stores its kind and time, Update counts it down, and Hide ends
 * it. hasElement, true from Show to Hide, is the gate that Update and Apply share. A further Show
 * replaces the current offer and refills the bar.
 */
#include "frenzy/frenzy_balloon.h"

#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frenzy/frenzy_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(FrenzyBalloon)

void FrenzyBalloon::Reflect(Reflector& r) {
    r.Field("CharacterIcon", characterIcon);
    r.Field("TimerSlider", timerSlider);
    r.Field("FrenzyNameText", frenzyNameText);
    r.Field("ApplyButton", applyButton);
}

void FrenzyBalloon::OnEnable() {
    if (Button* b = applyButton.Get()) Listen(b->OnClick, [this] { Apply(); });
    Listen(LevelManager::Instance()->LevelLoaded, [this] { Hide(); });
}

void FrenzyBalloon::Show(const FrenzyElement& frenzyElement) {
    shownType = frenzyElement.Type;
    showTime = frenzyElement.ShowTime;
    remainingTime = frenzyElement.ShowTime;
    hasElement = true;
    if (Image* icon = characterIcon.Get()) icon->SetSprite(frenzyElement.CharacterIcon);
    if (Text* name = frenzyNameText.Get()) name->SetText(frenzyElement.Name);
    if (Image* bar = timerSlider.Get()) bar->SetFillAmount(1.0f);
    gameObject()->SetActive(true);
}

void FrenzyBalloon::Hide() {
    hasElement = false;
    gameObject()->SetActive(false);
}

bool FrenzyBalloon::IsShowing() const {
    return gameObject()->activeSelf();
}

void FrenzyBalloon::Update() {
    if (!hasElement) return;
    remainingTime -= Time::DeltaTime();
    // With a ShowTime of 10 and 4 seconds left the bar is filled to 0.4. A ShowTime of 0 skips the
    // division and hides the balloon on its first Update.
    if (remainingTime > 0.0f && showTime > 0.0f) {
        if (Image* bar = timerSlider.Get()) bar->SetFillAmount(remainingTime / showTime);
        return;
    }
    Hide();
}

// Hides before asking for the ad: that clears hasElement, so a second tap returns early instead of
// sending another request.
void FrenzyBalloon::Apply() {
    if (!hasElement) return;
    const FrenzyType type = shownType;
    Hide();
    FrenzyManager::Instance()->WatchAdForFrenzy(type);
}

}  // namespace tt
