// ParticleStopCaller: sits on a pooled particle effect and makes sure the
// effect goes back once it is over. When its particle system reports that it
// stopped (NotifyParticleSystemStopped), or 0.01 s after the component was
// disabled without such a report, it marks itself stopped and raises
// StopRequested(particleType, effect) for the particle manager, which stops
// the effect and returns it. While nobody listens to StopRequested a pooled
// effect goes straight back to its pool, so effects never leak. Lives on its
// effect; hooks from the frame phases, reports from any phase.
#pragma once
#include <cstdint>

#include "core/pool_type.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"

namespace tt {

class ParticleStopCaller : public Component {
public:
    TT_COMPONENT(ParticleStopCaller)
    static constexpr float DISABLED_STOP_DELAY_SECONDS = 0.01f;

    // The pool the effect belongs to (authored).
    PoolType particleType = PoolType::Undefined;

    bool isStopped() const { return stopped; }

    // The particle manager subscribes here (with an owner, or through Listen).
    static Event<PoolType, GameObject*>& StopRequested();

    // Called by the effect's particle system when its last particle died.
    void NotifyParticleSystemStopped();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();
    bool stopped = false;
    std::uint32_t enableCount = 0;  // a late disable call from an earlier activation does nothing
};

}  // namespace tt
