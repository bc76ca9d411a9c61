/*
 * Drives the small canvas over a container: its text, its product icon and a balloon that swells.
 * The container calls the methods; each one copes with a missing part by doing nothing to it.
 * Short effects are tweens that are started and left to run, while the colour swing of an empty
 * container loops until it is stopped, so its handle is kept.
 */
#include "interactables/capacity_canvas.h"

#include "core/coroutine_dispatcher.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(CapacityCanvas);

void CapacityCanvas::Reflect(Reflector& r) {
    r.Field("CapacityBalloon", capacityBalloon);
    r.Field("EnlargeCanvasRatio", enlargeCanvasRatio);
    r.Field("EnlargeCanvasTime", enlargeCanvasTime);
    r.Field("CapacityText", capacityText);
    r.Field("EmptyContainerTextColor", emptyContainerTextColor);
    r.Field("Icon", icon);
    r.Field("EnlargeIconRatio", enlargeIconRatio);
    r.Field("EnlargeIconTime", enlargeIconTime);
    r.Field("EmptyContainerIconColor", emptyContainerIconColor);
    r.Field("ColorChangeTime", colorChangeTime);
}

void CapacityCanvas::Awake() {
    // Kept as the resting size that IconEffect starts from and returns to.
    if (Image* i = icon.Get()) iconDefaultScale = i->transform()->LocalScale();
}

void CapacityCanvas::ShowCapacityBalloonEnlargeEffect() {
    // The target is an absolute scale, 1.1 for a ratio of 0.1, so repeated calls do not add up. It
    // takes 1 as the balloon's resting size, as the hide effect does.
    if (GameObject* b = capacityBalloon.Get())
        Tween::Scale(b->transform(), 1.0f + enlargeCanvasRatio, enlargeCanvasTime);
}

void CapacityCanvas::HideCapacityBalloonEnlargeEffect() {
    if (GameObject* b = capacityBalloon.Get()) Tween::Scale(b->transform(), 1.0f, enlargeCanvasTime);
}

void CapacityCanvas::SetContainerIcon(std::string_view sprite) {
    if (Image* i = icon.Get()) i->SetSprite(sprite);
}

void CapacityCanvas::ShowIcon(std::string_view sprite, bool) {
    Image* i = icon.Get();
    if (!i) return;
    // SetContainerIcon changes only the picture; this one also brings back an icon that was
    // switched off.
    i->gameObject()->SetActive(true);
    i->SetSprite(sprite);
}

void CapacityCanvas::IconEffect() {
    Image* i = icon.Get();
    if (!i) return;
    Transform* t = i->transform();
    // Starting from the resting size keeps pulses that follow quickly from growing the icon step
    // by step.
    t->SetLocalScale(iconDefaultScale);
    const float half = enlargeIconTime * 0.5f;
    // The ratio is added to each axis, not multiplied: a resting scale of 2 with ratio 0.1 peaks
    // at 2.1. With a total of 0.1 seconds, growing and shrinking take 0.05 each.
    Tween::Scale(t, iconDefaultScale + Vec3(enlargeIconRatio), half);
    Ref<Transform> target(t);
    const Vec3 back = iconDefaultScale;
    // The way back starts when the first half is over; the icon is held by Ref because it may be
    // destroyed in between.
    CoroutineDispatcher::ExecuteWithDelay(
        half,
        [target, back, half] {
            if (Transform* tr = target.Get()) Tween::Scale(tr, back, half);
        },
        this);
}

void CapacityCanvas::UpdateCapacityText(std::string_view text, bool isEmptyColor) {
    Text* t = capacityText.Get();
    if (!t) return;
    t->SetText(text);
    t->SetColor(isEmptyColor ? emptyContainerTextColor : Color::White());
}

void CapacityCanvas::ShowText() {
    if (Text* t = capacityText.Get()) t->gameObject()->SetActive(true);
}

void CapacityCanvas::HideText() {
    if (Text* t = capacityText.Get()) t->gameObject()->SetActive(false);
}

void CapacityCanvas::StartEmptyContainerIconEffect() {
    // Ends an earlier swing and resets the icon to white, so there is one loop at a time and it
    // swings between white and the empty colour.
    StopEmptyContainerIconEffect();
    Image* i = icon.Get();
    if (!i) return;
    Ref<Image> target(i);
    // The tween has no end of its own, so its callbacks go through a Ref and cope with an image
    // that is gone.
    iconTween = Tween::To(
                    i, [target] { return target ? target->color() : Color::White(); },
                    [target](Color c) {
                        if (Image* img = target.Get()) img->SetColor(c);
                    },
                    emptyContainerIconColor, colorChangeTime)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
}

void CapacityCanvas::StopEmptyContainerIconEffect() {
    // Killing the tween can leave the icon at any colour of the swing, hence the reset to white
    // below. The empty handle makes emptyIconEffectRunning report false.
    iconTween.Kill();
    iconTween = Tween();
    if (Image* i = icon.Get()) i->SetColor(Color::White());
}

}  // namespace tt
