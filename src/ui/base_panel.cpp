/*
 * Opens and closes a panel, either at once or with a zoom and background fade. ShowPanel activates
 * the object before its animation starts, while an animated HidePanel leaves it active until the
 * background fade completes. IsVisable changes immediately in both directions, so it tells the
 * logical state and not whether the object is still on screen. Both animations first kill the
 * tweens already running on the same targets.
 */
#include "ui/base_panel.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "ui/hide_parent_panel_on_click.h"

namespace tt {

void BasePanel::Reflect(Reflector& r) {
    r.Field("AnimationType", animationType);
    r.Field("AnimationDuration", animationDuration);
    r.Field("ZoomOutSize", zoomOutSize);
    r.Field("HideOnInputExit", hideOnInputExit);
    r.Field("Panel", panel);
    r.Field("Background", Background);
    r.Field("FadeAmount", FadeAmount);
}

void BasePanel::Awake() {
    Image* bg = Background.Get();
    // The click handler is added only if the background lacks one, so a handler already placed on
    // it is kept.
    if (bg && hideOnInputExit && !bg->GetComponent<HideParentPanelOnClick>())
        bg->gameObject()->AddComponent<HideParentPanelOnClick>();
}

void BasePanel::SetScaleSubPanel() {
    if (GameObject* sub = panel.Get()) sub->transform()->SetLocalScale(Vec3(zoomOutSize));
}

void BasePanel::ShowPanel(PanelData*) {
    if (animationType == PanelAnimType::None) {
        gameObject()->SetActive(true);
    } else {
        // The sub-panel is shrunk before activation, so it does not flash at full size ahead of
        // the zoom.
        SetScaleSubPanel();
        gameObject()->SetActive(true);
        OpenAnimation();
    }
    IsVisable = true;
}

void BasePanel::HidePanel() {
    if (animationType == PanelAnimType::None)
        gameObject()->SetActive(false);
    else
        CloseAnimation();
    IsVisable = false;
}

// Without this, a close fade still in progress could run to its end and deactivate a panel that
// had just been reopened.
void BasePanel::KillTweens() {
    if (GameObject* sub = panel.Get()) Tween::KillTarget(sub->transform());
    if (Image* bg = Background.Get()) Tween::KillTarget(bg);
}

namespace {
// The getter and setter capture the raw image pointer, so the tween is tied to the image as its
// target, which is also how KillTweens finds it.
Tween FadeTo(Image* image, float alpha, float seconds) {
    return Tween::To(
               image, [image] { return image->alpha(); }, [image](float a) { image->SetAlpha(a); }, alpha,
               seconds)
        .SetUpdate(true);
}
}  // namespace

void BasePanel::OpenAnimation() {
    KillTweens();
    GameObject* sub = panel.Get();
    Image* bg = Background.Get();
    if (animationType == PanelAnimType::Shring) {
        if (sub) Tween::Scale(sub->transform(), 1.0f, animationDuration).SetUpdate(true);
        if (bg) {
            // The zoom style resets the background to clear first, whereas the fade style below
            // continues from the current alpha, so reopening halfway through a close does not
            // jump.
            bg->SetAlpha(0.0f);
            FadeTo(bg, FadeAmount, animationDuration);
        }
    } else if (animationType == PanelAnimType::Fade) {
        if (bg) FadeTo(bg, FadeAmount, animationDuration);
    }
}

void BasePanel::CloseAnimation() {
    // An inactive panel has nothing to animate, so a repeated hide starts no tween once the close
    // has finished.
    if (!gameObject()->activeSelf()) return;
    KillTweens();
    GameObject* sub = panel.Get();
    Image* bg = Background.Get();
    if (animationType == PanelAnimType::Shring && sub)
        Tween::Scale(sub->transform(), zoomOutSize, animationDuration).SetUpdate(true);
    if (!bg) return;  // nothing ends the fade, so the panel stays up (invisible to the game)
    Ref<GameObject> self = gameObject();
    // Deactivation hangs on the background's fade, not on the zoom; both last animationDuration.
    // The panel may be destroyed meanwhile, hence the checked reference.
    FadeTo(bg, 0.0f, animationDuration).OnComplete([self] {
        if (GameObject* go = self.Get()) go->SetActive(false);
    });
}

}  // namespace tt
