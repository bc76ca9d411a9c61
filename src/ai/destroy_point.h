// DestroyPoint: where leaving customers go out of the store. DestroyCharacter
// returns the character to the pool its character data names, a moment
// later, once; a customer a spawn point counted is uncounted then, and
// nobody else is. A floor may have several (the store's door, the arcade's);
// NearestTo answers the closest enabled one. In the level scene; main thread.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class ISpawnPoint;

class DestroyPoint : public Component {
public:
    TT_COMPONENT(DestroyPoint)
    static constexpr float DESPAWN_DELAY_SECONDS = 0.001f;

    DestroyPoint();
    void OnEnable() override;
    void OnDisable() override;
    // The enabled exit closest to at (flat distance); null when there is none.
    static DestroyPoint* NearestTo(const Vec3& at);
    // Ignored for a character already on its way out or already back in its pool.
    void DestroyCharacter(GameObject* character);
    bool IsLeaving(const GameObject* character) const;

private:
    static Routine Despawn(Ref<DestroyPoint> self, Ref<GameObject> character);
    static void ReturnToPool(GameObject* character);
    void Forget(const GameObject* character);

    std::vector<Ref<GameObject>> leaving;
    // Reused by every despawn: customers leave all through steady play.
    std::vector<ISpawnPoint*> spawnPoints;
};

}  // namespace tt
