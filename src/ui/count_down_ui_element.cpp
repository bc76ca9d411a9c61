/*
 * Counts one boost down and shows the time left. Load fills the icons and starts the count, Update
 * takes off the frame's time, and at zero the tile gives itself to its row, which hides it and
 * keeps it for reuse. The text is rewritten only when the whole second changes.
 */
#include "ui/count_down_ui_element.h"

#include <cmath>

#include "core/time_display_utility.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/count_down_ui_elements_parent.h"

namespace tt {

TT_REGISTER_COMPONENT(CountDownUIElement)

void CountDownUIElement::Reflect(Reflector& r) {
    r.Field("CharacterIcon", characterIcon);
    r.Field("BoostIcon", boostIcon);
    r.Field("Timer", timer);
}

CountDownUIElementsParent* CountDownUIElement::Row() {
    if (!countDownUIElementsParent)
        countDownUIElementsParent = GetComponentInParent<CountDownUIElementsParent>();
    return countDownUIElementsParent.Get();
}

void CountDownUIElement::Load(const CountDownUIElementData& data) {
    characterController = data.CharacterController();
    // Kept apart from the Ref, which reads null both for no character and for one destroyed later.
    hasCharacter = data.CharacterController() != nullptr;
    if (Image* boost = boostIcon.Get()) {
        boost->gameObject()->SetActive(true);
        boost->SetSprite(data.BoostIcon());
    }
    if (Image* icon = characterIcon.Get()) icon->SetSprite(data.CharacterIcon());
    SetTimer(data.Duration());
    isShowing = true;
}

void CountDownUIElement::SetTimer(float seconds) {
    remainingTime = seconds;
    WriteTimer();
}

void CountDownUIElement::WriteTimer() {
    // Rounded up, so 0.4 s left still reads as 1 second; negative time counts as 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, remainingTime)));
    if (whole == shownSeconds) return;
    shownSeconds = whole;
    if (Text* t = timer.Get()) t->SetText(TimeDisplayUtility::GetClockTimeTextJustMinutes(whole));
}

void CountDownUIElement::Update() {
    if (!isShowing) return;
    remainingTime -= Time::DeltaTime();
    if (remainingTime > 0.0f) {
        WriteTimer();
        return;
    }
    // Cleared first, so the count cannot end twice; without a row the tile merely hides itself.
    isShowing = false;
    if (CountDownUIElementsParent* row = Row())
        row->HideTab(this);
    else
        gameObject()->SetActive(false);
}

}  // namespace tt
