// Money: the pooled coin icon (pool MoneyUI) that flies to the HUD's coin
// counter. It only shows money moving: whoever starts a flight has already
// changed the balance, so a quit while icons fly loses nothing. Icons on a screen canvas move in window
// pixels (they must sit directly under the canvas root); any other icon moves in world space. Taken from the
// pool by the register, the ATM and reward buttons; driven by its own routine, so it can be started from any
// frame phase.
#pragma once
#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/function.h"
#include "engine/math.h"
#include "engine/reflector.h"
#include "engine/routine.h"

namespace tt {

class Camera;

class Money : public Component {
public:
    TT_COMPONENT(Money)
    static constexpr float DEFAULT_TIME_TO_BAR_DELAY = 0.5f;
    static constexpr float SHRINK_RATIO = 0.85f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Scatter, pause, fly to targetBarPos, go back to the pool and run callback
    // (coins arriving; the caller credited them when it started the flight).
    void FillEffect(const Vec3& targetBarPos, float scatterDuration, float timeToBarDelay,
                    float timeToBarDuration, float randomCircleR, Action callback = {});
    // The same flight for money leaving the player.
    void PayEffect(const Vec3& targetBarPos, float scatterDuration, float timeToBarDelay,
                   float timeToBarDuration, float randomCircleR, Action callback = {});
    // Back to the pool now, ending a flight in progress.
    void Embed();
    void Reset() { Embed(); }

    // Window pixels (z 0) on a screen canvas, world space otherwise.
    Vec3 GetPosition() const;
    void SetPosition(const Vec3& position);

    bool isFlying() const { return flying; }

    // ---- authored ----
    PoolType poolType = PoolType::MoneyUI;
    bool isLookCam = false;

private:
    void StartEffect(const Vec3& targetBarPos, float scatterDuration, float timeToBarDelay,
                     float timeToBarDuration, float randomCircleR, Action callback);
    void Land();
    static Routine Fly(Ref<Money> self);
    bool OnScreenCanvas() const;

    float tDrop = 0.0f;
    float timeToBar = 0.0f;
    float timeToBarDelay = DEFAULT_TIME_TO_BAR_DELAY;
    float randomCircleRadius = 0.0f;
    bool isInitialized = false;
    bool flying = false;
    Ref<Camera> camera;
    Vec3 targetBarPos{0.0f};
    Vec3 defaultScale{1.0f};
    Action onArrived;
    Coroutine flight;
};

}  // namespace tt
