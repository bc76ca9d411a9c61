/*
 * Flattens the enabled systems' particles into one GPU-ready array, working out each one's fade,
 * world position and size on the CPU.
 */
#include "render/particle_batch.h"

#include "engine/particle_system.h"

namespace tt::render {

void ParticleBatch::Collect() {
    instances.clear();
    const auto& list = ParticleSystem::Enabled();
    systems = static_cast<int>(list.size());
    for (const ParticleSystem* ps : list) {
        const float shape = static_cast<float>(ps->Shape);
        for (const Particle& p : ps->Particles()) {
            const float alpha = ps->AlphaOf(p);
            // Fully faded particles are dropped here, so the list can be shorter than the systems'
            // own.
            if (alpha <= 0.0f) continue;
            const Vec3 c = ps->WorldPosition(p);
            instances.push_back(
                ParticleInstance{Vec4(c, ps->SizeOf(p)), Vec4(p.color.r, p.color.g, p.color.b, alpha),
                                 Vec4(p.rotationDegrees * math::DEG2RAD, ps->Aspect, shape, 0.0f)});
        }
    }
}

}  // namespace tt::render
