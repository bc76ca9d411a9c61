/*
 * Flies a pooled icon to a target in two legs, a random scatter and then a shrinking run to the
 * bar. FillEffect and PayEffect both go through StartEffect, which stores the flight's settings in
 * the fields and starts the Fly routine; Fly reads them as it goes and ends in Land. GetPosition
 * and SetPosition hide whether the icon lives on a screen canvas or in the world, so the tweens
 * are the same for both. The flying flag and onArrived belong to the current flight and are
 * cleared when it lands, is embedded or the component is disabled.
 */
#include "economy/money.h"

#include <cmath>

#include "core/pooling_system.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tt {

TT_REGISTER_COMPONENT(Money)

void Money::Reflect(Reflector& r) {
    r.Field("PoolType", poolType);
    r.Field("IsLookCam", isLookCam);
}

void Money::Awake() {
    // Screen icons are placed by window pixels from the canvas's bottom-left corner.
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    }
}

void Money::Update() {
    if (!camera) camera = Camera::main();
    // isInitialized is set by the first flight, so an icon that has not flown yet keeps its own
    // rotation.
    if (isLookCam && isInitialized && camera) transform()->SetRotation(camera->transform()->Rotation());
}

void Money::OnDisable() {
    // Deactivation stops the routine; make sure nothing thinks it is still flying.
    flying = false;
    // Dropped without being run: a flight cut short by deactivation does not report an arrival.
    onArrived = {};
}

bool Money::OnScreenCanvas() const {
    RectTransform* rt = GetComponent<RectTransform>();
    // An icon with no RectTransform or no canvas counts as a world-space one.
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas && canvas->isScreenSpace();
}

Vec3 Money::GetPosition() const {
    if (OnScreenCanvas()) {
        RectTransform* rt = GetComponent<RectTransform>();
        const Vec2 px = rt->canvas()->CanvasToScreen(rt->anchoredPosition());
        return Vec3(px.x, px.y, 0.0f);
    }
    return transform()->Position();
}

void Money::SetPosition(const Vec3& position) {
    if (OnScreenCanvas()) {
        RectTransform* rt = GetComponent<RectTransform>();
        // The anchored position is measured from the anchors, so they must sit in the corner
        // before the converted pixels are applied.
        rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
        rt->SetAnchoredPosition(rt->canvas()->ScreenToCanvas(Vec2(position.x, position.y)));
        transform()->SetLocalPosition(Vec3(0.0f));
        return;
    }
    transform()->SetPosition(position);
}

void Money::FillEffect(const Vec3& target, float scatterDuration, float delay, float toBarDuration,
                       float randomCircleR, Action callback) {
    StartEffect(target, scatterDuration, delay, toBarDuration, randomCircleR, std::move(callback));
}

void Money::PayEffect(const Vec3& target, float scatterDuration, float delay, float toBarDuration,
                      float randomCircleR, Action callback) {
    StartEffect(target, scatterDuration, delay, toBarDuration, randomCircleR, std::move(callback));
}

void Money::StartEffect(const Vec3& target, float scatterDuration, float delay, float toBarDuration,
                        float randomCircleR, Action callback) {
    // A second start replaces the first flight.
    if (flying) {
        StopCoroutine(flight);
        // The move tweens are tied to this component and the shrink tween to its transform, so
        // both targets have to be killed, or the old flight would go on pulling at the icon.
        Tween::KillTarget(this);
        Tween::KillTarget(transform());
    }
    targetBarPos = target;
    tDrop = scatterDuration;
    timeToBarDelay = delay;
    timeToBar = toBarDuration;
    randomCircleRadius = randomCircleR;
    onArrived = std::move(callback);
    flying = true;
    flight = StartCoroutine(Fly(Ref<Money>(this)));
    // Without a routine nothing would reach Land to clear the flag.
    if (!flight) flying = false;
}

Routine Money::Fly(Ref<Money> self) {
    if (!self) co_return;
    Money* m = self.Get();
    // The authored scale is read once, before any flight has shrunk the icon.
    if (!m->isInitialized) {
        m->defaultScale = m->transform()->LocalScale();
        m->isInitialized = true;
    }
    // The previous flight left the icon at 0.85 of its size; without this reset a reused icon
    // would start its second flight there and end it at about 0.72.
    m->transform()->SetLocalScale(m->defaultScale);

    // A uniform point of the disc: the square root keeps the centre from crowding.
    const float angle = Random::Range(0.0f, 6.2831853f);
    // A draw of 0.25 gives half the radius, so a quarter of the icons fall in the inner half,
    // which is a quarter of the disc's area.
    const float radius = m->randomCircleRadius * std::sqrt(Random::Value());
    const Vec3 scatter = m->GetPosition() + Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
    Tween::To(
        m, [m] { return m->GetPosition(); }, [m](Vec3 p) { m->SetPosition(p); }, scatter, m->tDrop)
        .SetEase(Ease::InQuad);
    // Covers the scatter and the pause after it: 0.3 s of scatter with a 0.5 s delay waits 0.8 s.
    co_await WaitForSeconds(m->tDrop + m->timeToBarDelay);
    // The icon may have been destroyed during the wait, and m is a plain pointer, so self is
    // tested after each wait before m is used again.
    if (!self) co_return;

    Tween::Scale(m->transform(), m->transform()->LocalScale() * SHRINK_RATIO, m->timeToBar)
        .SetEase(Ease::Linear);
    Tween::To(
        m, [m] { return m->GetPosition(); }, [m](Vec3 p) { m->SetPosition(p); }, m->targetBarPos,
        m->timeToBar)
        .SetEase(Ease::InQuad);
    co_await WaitForSeconds(m->timeToBar);
    if (!self) co_return;
    m->Land();
}

void Money::Land() {
    flying = false;
    // Taken out before the icon goes back to the pool, because deactivation runs OnDisable, which
    // clears onArrived. It runs last, so a callback that starts a new flight on this same icon
    // finds it already returned.
    Action callback = std::move(onArrived);
    onArrived = {};
    PoolingSystem::Instance()->Destroy(poolType, gameObject());
    if (callback) callback();
}

// Unlike Land, this discards the callback without running it.
void Money::Embed() {
    if (flying) {
        StopCoroutine(flight);
        flying = false;
    }
    onArrived = {};
    PoolingSystem::Instance()->Destroy(poolType, gameObject());
}

}  // namespace tt
