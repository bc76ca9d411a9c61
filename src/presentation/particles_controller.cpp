/*
 * Turns particle hits into paint. OnEnable switches collisions on and subscribes to Collided; each
 * hit then looks for a Paintable and passes one spot to PaintManager.
 */
#include "presentation/particles_controller.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "presentation/paint_manager.h"
#include "presentation/paintable.h"

namespace tt {

TT_REGISTER_COMPONENT(ParticlesController)

void ParticlesController::Reflect(Reflector& r) {
    r.Field("PaintColor", paintColor);
    r.Field("MinRadius", minRadius);
    r.Field("MaxRadius", maxRadius);
    r.Field("Strength", strength);
    r.Field("Hardness", hardness);
}

void ParticlesController::OnEnable() {
    ParticleSystem* part = GetComponent<ParticleSystem>();
    if (!part) {
        Log::Error("ParticlesController on '{}' has no ParticleSystem", name());
        return;
    }
    part->Collision = true;
    Listen(part->Collided, [this](Vec3 point, Collider* collider) { OnParticleCollision(point, collider); });
}

void ParticlesController::OnParticleCollision(const Vec3& point, Collider* collider) {
    Paintable* target = collider ? collider->GetComponentInParent<Paintable>() : nullptr;
    // Hits on things that cannot be painted are dropped, and so are hits on a Paintable whose
    // textures do not exist at the moment.
    if (!target || !target->isReady()) return;
    // Ordering the two limits lets them be set either way round: 0.2 and 0.05 give the same range
    // as 0.05 and 0.2.
    const float spot = Random::Range(std::min(minRadius, maxRadius), std::max(minRadius, maxRadius));
    PaintManager::Instance()->Paint(target, point, spot, hardness, strength, paintColor);
}

}  // namespace tt
