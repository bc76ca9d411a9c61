/*
 * Runs pooled effects from start to return. PlayParticle takes one from PoolingSystem, places it
 * and writes the pool type into its ParticleStopCaller. A later StopRequested event brings a type
 * and an object to StopParticle, which gives the object back to that pool.
 */
#include "presentation/particle_manager.h"

#include "core/particle_stop_caller.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(ParticleManager)

void ParticleManager::OnEnable() {
    Listen(ParticleStopCaller::StopRequested(),
           [this](PoolType type, GameObject* particle) { StopParticle(type, particle); });
}

GameObject* ParticleManager::PlayParticle(PoolType particleType, const Vec3& pos, Transform* parent) {
    GameObject* effect = PoolingSystem::Instance()->Create(particleType, parent);
    if (!effect) return nullptr;
    effect->transform()->SetPosition(pos);
    // A reused effect may already carry its stopper, so one is added only when none is found. The
    // type is written on every play, since it names the pool the effect returns to.
    ParticleStopCaller* caller = effect->GetComponent<ParticleStopCaller>();
    if (!caller) caller = effect->AddComponent<ParticleStopCaller>();
    caller->particleType = particleType;
    // Taking it from the pool started it where it was parked; start again where it belongs.
    if (ParticleSystem* own = effect->GetComponent<ParticleSystem>()) own->Play();
    for (Transform* child : effect->transform()->Children())
        if (ParticleSystem* system = child->gameObject()->GetComponent<ParticleSystem>()) system->Play();
    return effect;
}

void ParticleManager::StopParticle(PoolType particleType, GameObject* particle) {
    if (!particle) return;
    PoolingSystem::Instance()->Destroy(particleType, particle);
}

}  // namespace tt
