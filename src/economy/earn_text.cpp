/*
 * Runs one pooled label through show, hold and fade. Adjust sets the text and starts Run, which
 * waits activeTime, fades over duration and calls Embed; with 1 and 0.5 the object goes back after
 * about 1.5 seconds.
 */
#include "economy/earn_text.h"

#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(EarnText)

void EarnText::Reflect(Reflector& r) {
    r.Field("EarnedText", EarnedText);
}

void EarnText::OnDisable() {
    showing = false;
}

void EarnText::Adjust(std::string_view text, float activeTime, float duration, Ease easeType) {
    Text* label = EarnedText.Get();
    if (!label) {
        Log::Error("EarnText: '{}' has no EarnedText; it goes back to its pool", gameObject()->name());
        Embed();
        return;
    }
    isInitialized = true;
    // Without this, the earlier routine would still reach its Embed and send the label back in the
    // middle of the new text.
    if (showing) {
        StopCoroutine(routine);
        Tween::KillTarget(label);
    }
    label->SetText(text);
    label->SetAlpha(1.0f);
    showing = true;
    routine = StartCoroutine(Run(Ref<EarnText>(this), activeTime, duration, easeType));
}

Routine EarnText::Run(Ref<EarnText> self, float activeTime, float duration, Ease easeType) {
    if (!self) co_return;
    Text* label = self->EarnedText.Get();
    if (!label) co_return;
    Tween::To(
        label, [label] { return label->alpha(); }, [label](float a) { label->SetAlpha(a); }, 1.0f,
        SHOW_FADE_SECONDS);
    co_await WaitForSeconds(activeTime);
    // The component or its label may be destroyed during the wait, so both are checked and the
    // label is fetched again.
    if (!self || !self->EarnedText) co_return;
    label = self->EarnedText.Get();
    Tween::To(
        label, [label] { return label->alpha(); }, [label](float a) { label->SetAlpha(a); }, 0.0f, duration)
        .SetEase(easeType);
    co_await WaitForSeconds(duration);
    if (!self) co_return;
    // Embed stops the routine it is called from, so this stays the last step.
    self->Embed();
}

void EarnText::Embed() {
    if (showing) StopCoroutine(routine);
    showing = false;
    PoolingSystem::Instance()->Destroy(PoolType::EarnText, gameObject());
}

}  // namespace tt
