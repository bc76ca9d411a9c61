/*
 * Counts down to an interaction for one character, then runs the callback given with the request.
 * The countdown is a tween that fills a bar or, when no bar can be shown, a plain timed routine of
 * the same length. Each request or cancel raises a shared serial number, and both kinds of
 * countdown compare it with the number they began with before they act. The canvas is built on
 * enable or, failing that, at a later request. The earned-coin text runs on its own sequence,
 * which neither requests nor cancels touch.
 */
#include "interactables/fill_bar_controller.h"

#include <fmt/format.h>

#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "engine/blueprint.h"
#include "engine/camera.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interactables/fillbar_object.h"
#include "interactables/iinteractor.h"

namespace tt {

TT_REGISTER_COMPONENT(FillBarController)

ICharacterController* FillBarController::characterController() {
    // The flag, not the pointer, records that the lookup was done, so a character without a
    // controller isn't searched for again.
    if (!isCharacterControllerChecked) {
        isCharacterControllerChecked = true;
        characterControllerValue = GetComponent<ICharacterController>();
    }
    return characterControllerValue;
}

void FillBarController::OnEnable() {
    if (!isInitialized) {
        camera = Camera::main();
        BuildCanvas();
    }
    // Null matches whichever station is active, so enabling starts with no bar and no countdown
    // left.
    Hide(nullptr);
    Listen(EventService::Instance()->TotalEarnMoney,
           [this](std::int32_t amount) { ShowTotalEarnedCoin(amount); });
}

bool FillBarController::BuildCanvas() {
    GameObject* built = Instantiate(Resources::Load<Blueprint>(CANVAS_BLUEPRINT), transform());
    if (!built) return false;
    FillbarObject* bar = built->GetComponentInChildren<FillbarObject>(true);
    if (!bar || !bar->Fillbar) {
        Log::Error("{}.json: $: the fill-bar canvas needs a FillbarObject with a Fillbar image",
                   CANVAS_BLUEPRINT);
        Object::Destroy(built);
        return false;
    }
    // The members are set only once the canvas has passed its checks. After a failed build they
    // stay empty, so the next enable or request tries again.
    healthBarCanvas = built;
    fillBarObject = bar;
    parentFillBar = bar->transform();
    isInitialized = true;
    if (GameObject* group = bar->Bar.Get()) group->SetActive(false);
    if (Text* coins = bar->CoinText.Get()) coins->gameObject()->SetActive(false);
    return true;
}

void FillBarController::LateUpdate() {
    if (!isInitialized) return;
    // The camera is looked up again when the one held has gone, for instance after a level change.
    if (!camera) camera = Camera::main();
    Camera* cam = camera.Get();
    Transform* bar = parentFillBar.Get();
    // Copying the camera's rotation keeps the bar flat to the screen however the character turns;
    // LateUpdate does it after the frame's movement.
    if (cam && bar) bar->SetRotation(cam->transform()->Rotation());
}

void FillBarController::Show(float fillTimeSeconds, std::string_view icon, IInteractable* interactable,
                             Action callback) {
    // The old countdown is stopped before the callback is replaced, as it would otherwise run the
    // new callback at the old time. The raised serial covers a completion already on its way: one
    // begun under 4 finds 5 and returns.
    StopTimers();
    ++showSerial;
    active = interactable;
    activeCallback = std::move(callback);
    fillTime = fillTimeSeconds;
    if (ConfigurationService::Configurations().HideHealthBars) {
        // No bar is drawn, but the interaction must still start after the same time.
        if (isActiveAndEnabled())
            hiddenTimer =
                StartCoroutine(StartWhenTimeIsUp(Ref<FillBarController>(this), fillTime, showSerial));
        return;
    }
    if (!healthBarCanvas && !BuildCanvas()) {
        // Without a bar the interaction still has to happen.
        if (isActiveAndEnabled())
            hiddenTimer =
                StartCoroutine(StartWhenTimeIsUp(Ref<FillBarController>(this), fillTime, showSerial));
        return;
    }
    FillbarObject* bar = fillBarObject.Get();
    if (Image* iconImage = bar->Icon.Get()) {
        iconImage->gameObject()->SetActive(!icon.empty());
        if (!icon.empty()) iconImage->SetSprite(icon);
    }
    StartFilling();
}

void FillBarController::StartFilling() {
    FillbarObject* bar = fillBarObject.Get();
    Image* fill = bar ? bar->Fillbar.Get() : nullptr;
    if (!fill) return;
    activeFillBarSequence.Kill();
    fill->SetFillAmount(0.0f);
    fill->gameObject()->SetActive(true);
    if (GameObject* group = bar->Bar.Get()) group->SetActive(true);
    if (Transform* parent = parentFillBar.Get()) parent->gameObject()->SetActive(true);
    isFillCancel = false;
    Ref<Image> fillRef(fill);
    Ref<FillBarController> self(this);
    const std::uint32_t serial = showSerial;
    // The fill grows evenly from 0 to 1, so with a fill time of 2 seconds it stands at 0.25 after
    // half a second. The lambdas hold Refs, because the image or the controller can be destroyed
    // while the tween runs.
    activeFillBarSequence =
        Sequence::Create()
            .Append(Tween::To(
                        fill, [fillRef] { return fillRef ? fillRef->fillAmount() : 1.0f; },
                        [fillRef](float v) {
                            if (fillRef) fillRef->SetFillAmount(v);
                        },
                        1.0f, fillTime)
                        .SetEase(Ease::Linear))
            .SetTarget(this)
            .OnComplete([self, serial] {
                FillBarController* controller = self.Get();
                if (!controller || controller->showSerial != serial) return;
                controller->RunActiveCallback();
                // The callback may have shown a new bar or hidden this one.
                if (controller->showSerial == serial && !controller->isFillCancel) controller->Hide(nullptr);
            });
}

void FillBarController::RunActiveCallback() {
    // A copy: the callback may replace the active one by showing again.
    Action callback = activeCallback;
    if (callback) callback();
}

void FillBarController::StopTimers() {
    activeFillBarSequence.Kill();
    // Both kinds of countdown are stopped, since a caller needn't know which one is running.
    if (hiddenTimer) StopCoroutine(hiddenTimer);
    hiddenTimer = {};
}

void FillBarController::Hide(IInteractable* interactable) {
    // A station can cancel only its own bar: if A asks after B's bar has replaced it, nothing
    // happens.
    if (interactable && interactable != active) return;
    StopTimers();
    ++showSerial;
    isFillCancel = true;
    FillbarObject* bar = fillBarObject.Get();
    // The countdown is already cancelled by now, so a hidden timer stops even when there is no
    // canvas to clear.
    if (!bar) return;
    if (Image* fill = bar->Fillbar.Get()) {
        fill->SetFillAmount(0.0f);
        fill->gameObject()->SetActive(false);
    }
    if (GameObject* group = bar->Bar.Get()) group->SetActive(false);
}

Routine FillBarController::StartWhenTimeIsUp(Ref<FillBarController> self, float seconds,
                                             std::uint32_t serial) {
    co_await WaitForSeconds(seconds);
    FillBarController* controller = self.Get();
    if (!controller || controller->showSerial != serial) co_return;
    // The handle is cleared before the callback runs, because the callback may call Show.
    // StopTimers would then try to stop the very routine it is called from, and clearing
    // afterwards would lose the handle of a new timer.
    controller->hiddenTimer = {};
    controller->RunActiveCallback();
}

void FillBarController::ShowTotalEarnedCoin(int amount) {
    IInteractor* owner = GetComponent<IInteractor>();
    // Other characters have this component too, but the earnings are shown over the Saler alone.
    if (!owner || owner->characterType() != CharacterType::Saler) return;
    FillbarObject* bar = fillBarObject.Get();
    Text* text = bar ? bar->CoinText.Get() : nullptr;
    if (!text) return;
    // A new amount replaces the one still fading, whose completion would otherwise hide the text
    // early. With the default times the text stays for 0.5 seconds, fades for 1.5 and is switched
    // off after 2.
    coinTextSequence.Kill();
    text->gameObject()->SetActive(true);
    text->transform()->SetLocalPosition(Vec3(0.0f, Random::Range(0.0f, COIN_TEXT_MAX_RISE_METERS), 0.0f));
    text->SetText(fmt::format("${}", amount));
    text->SetAlpha(1.0f);
    Ref<Text> textRef(text);
    coinTextSequence = Sequence::Create()
                           .AppendInterval(bar->ActiveTime)
                           .Append(Tween::To(
                                       text, [textRef] { return textRef ? textRef->alpha() : 0.0f; },
                                       [textRef](float a) {
                                           if (textRef) textRef->SetAlpha(a);
                                       },
                                       0.0f, bar->CoinTextDuration)
                                       .SetEase(bar->EaseType))
                           .SetTarget(this)
                           .OnComplete([textRef] {
                               if (textRef) textRef->gameObject()->SetActive(false);
                           });
}

}  // namespace tt
