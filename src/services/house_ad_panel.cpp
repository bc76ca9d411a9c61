/*
 * Runs one full-screen ad at a time as a small state machine on mode. A show call stores the mode,
 * the callback and the scripted skip, then Present fills and raises the panel. Update counts down,
 * and the countdown, the close button, a scripted skip and a disable all leave through End, which
 * returns to Hidden and reports a rewarded showing once.
 */
#include "services/house_ad_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/house_ads.h"

namespace tt {

TT_REGISTER_COMPONENT(HouseAdPanel)

void HouseAdPanel::Reflect(Reflector& r) {
    r.Field("Body", body);
    r.Field("Title", title);
    r.Field("Line", line);
    r.Field("Countdown", countdown);
    r.Field("Card", card);
    r.Field("IconImage", icon);
    r.Field("CloseButton", closeButton);
}

void HouseAdPanel::Awake() {
    Ref<HouseAdPanel> self(this);
    if (Button* b = closeButton.Get())
        b->OnClick.Subscribe(this, [self] {
            if (HouseAdPanel* p = self.Get()) p->Close();
        });
}

void HouseAdPanel::HoldTextsOf(const HousePromotion& promotion) {
    if (Text* t = title.Get()) t->SetText(promotion.Title);
    if (Text* t = line.Get()) t->SetText(promotion.Line);
}

void HouseAdPanel::Present(const HousePromotion& promotion, float seconds) {
    HoldTextsOf(promotion);
    if (Image* i = icon.Get()) i->SetSprite(promotion.Sprite);
    if (Image* c = card.Get()) c->SetColor(promotion.CardColor);
    secondsLeft = seconds;
    // The countdown number is never negative, so -1 forces a new text even if the last showing
    // stopped on the same number.
    shownSecond = -1;
    gameObject()->transform()->SetAsLastSibling();  // over every panel
    gameObject()->SetActive(true);
    FitBody();
    ShowCountdown();
}

// One factor for both axes keeps the proportions, and the cap of 1 stops enlargement: a 690 by
// 1040 screen gives min(1, 0.75, 0.8) = 0.75.
void HouseAdPanel::FitBody() {
    Transform* b = body.Get();
    const RectTransform* screen = GetComponent<RectTransform>();
    if (!b || !screen) return;
    const Vec2 size = screen->size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float scale = std::min({1.0f, size.x / BODY_WIDTH, size.y / BODY_HEIGHT});
    b->SetLocalScale(Vec3(scale, scale, 1.0f));
}

void HouseAdPanel::ShowRewarded(const HousePromotion& promotion, float seconds, float scriptedSkipSeconds,
                                Func<void(AdOutcome)> onEnded) {
    mode = Mode::Rewarded;
    ended = std::move(onEnded);
    scriptedSkipLeft = scriptedSkipSeconds;
    Present(promotion, seconds);
}

void HouseAdPanel::ShowInterstitial(const HousePromotion& promotion, float seconds) {
    mode = Mode::Interstitial;
    ended = nullptr;
    scriptedSkipLeft = -1.0f;
    Present(promotion, seconds);
}

void HouseAdPanel::ShowCountdown() {
    // Rounding up makes 4.2 seconds left read 5, and 1 stays up until the time has run out.
    const int second = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    if (second == shownSecond) return;  // a new text only when the number changes
    shownSecond = second;
    if (Text* t = countdown.Get())
        t->SetText(mode == Mode::Rewarded ? fmt::format("Reward in {}", second) : fmt::format("{}", second));
}

void HouseAdPanel::Update() {
    if (mode == Mode::Hidden) return;
    const float dt = Time::UnscaledDeltaTime();
    secondsLeft -= dt;
    if (scriptedSkipLeft >= 0.0f) {
        scriptedSkipLeft -= dt;
        // When one long frame uses up both times, this test fails and the ad ends as Finished
        // below.
        if (scriptedSkipLeft <= 0.0f && secondsLeft > 0.0f) {
            End(AdOutcome::Skipped);
            return;
        }
    }
    if (secondsLeft <= 0.0f) {
        End(AdOutcome::Finished);
        return;
    }
    ShowCountdown();
}

void HouseAdPanel::Close() {
    if (mode == Mode::Hidden) return;
    End(mode == Mode::Rewarded && secondsLeft > 0.0f ? AdOutcome::Skipped : AdOutcome::Finished);
}

void HouseAdPanel::End(AdOutcome outcome, bool hide) {
    // The callback is moved out and mode set to Hidden before SetActive(false), so the OnDisable
    // it causes finds nothing to report. Reporting comes last, so a callback may start another
    // showing without this call hiding it.
    Func<void(AdOutcome)> report = std::move(ended);
    ended = nullptr;
    mode = Mode::Hidden;
    if (hide) gameObject()->SetActive(false);
    if (report) report(outcome);
}

void HouseAdPanel::OnDisable() {
    // Taken away while showing (a level change, the game closing): the ad was not shown to the end.
    if (mode != Mode::Hidden) End(AdOutcome::Failed, false);
}

}  // namespace tt
