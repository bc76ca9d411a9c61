#include "core/particle_stop_caller.h"

#include "core/coroutine_dispatcher.h"
#include "core/pooled_object.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/reflector.h"

namespace tt {

TT_REGISTER_COMPONENT(ParticleStopCaller)

Event<PoolType, GameObject*>& ParticleStopCaller::StopRequested() {
    static Event<PoolType, GameObject*> event;
    return event;
}

void ParticleStopCaller::Reflect(Reflector& r) {
    r.Field("ParticleType", particleType);
}

void ParticleStopCaller::OnEnable() {
    stopped = false;
    ++enableCount;
    if (ParticleSystem* system = GetComponent<ParticleSystem>())
        Listen(system->Stopped, [this] { NotifyParticleSystemStopped(); });
}

void ParticleStopCaller::OnDisable() {
    // Routines of this component stop with its object, so the shared dispatcher
    // waits instead; bound to this component, the call is dropped if it is destroyed.
    const std::uint32_t activation = enableCount;
    CoroutineDispatcher::ExecuteWithDelay(
        DISABLED_STOP_DELAY_SECONDS,
        [this, activation] {
            if (activation == enableCount && !isActiveAndEnabled()) Stop();
        },
        this);
}

void ParticleStopCaller::NotifyParticleSystemStopped() {
    Stop();
}

void ParticleStopCaller::Stop() {
    if (stopped) return;
    stopped = true;
    if (particleType == PoolType::Undefined) return;
    const PooledObject* mark = PooledObject::Of(gameObject());
    if (mark && mark->IsInPool()) return;  // it was returned, which disabled it: nothing to stop
    Event<PoolType, GameObject*>& stop = StopRequested();
    if (stop.ListenerCount() > 0) {
        stop.Invoke(particleType, gameObject());
    } else if (mark) {
        PoolingSystem::Instance()->Destroy(particleType, gameObject());
    }
}

}  // namespace tt
