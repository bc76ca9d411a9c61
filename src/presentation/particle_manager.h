// ParticleManager: plays the game's pooled particle effects (tile unlock
// confetti, scattered dollars, sparkles, staff and frenzy auras) and gives
// each back to its pool once it has finished, through the stopper every
// effect carries (ParticleStopCaller). A persistent manager (Singleton); play
// and stop from any frame phase, main thread.
#pragma once
#include "core/pool_type.h"
#include "core/singleton.h"
#include "engine/math.h"

namespace tt {

class GameObject;
class Transform;

class ParticleManager : public Singleton<ParticleManager> {
public:
    TT_SINGLETON(ParticleManager)

    // Takes an effect of the pool under parent (may be null), moves it to the
    // world position pos and starts it. Null (logged by the pools) when the
    // type has no effect.
    GameObject* PlayParticle(PoolType particleType, const Vec3& pos, Transform* parent = nullptr);
    // Hands the effect back to its pool now.
    void StopParticle(PoolType particleType, GameObject* particle);

    void OnEnable() override;
};

}  // namespace tt
