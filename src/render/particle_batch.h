// ParticleBatch: the CPU half of particle drawing. Walks the enabled
// ParticleSystems after LateUpdate and packs every live particle into one
// instance list (centre, size, colour with its fade, spin, aspect, shape)
// that ParticleRenderer uploads in one draw. Owned by the renderer; the list
// keeps its capacity, so a frame allocates nothing once it has grown.
// GL-free, so tests and benchmarks can build it headless.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace tt::render {

struct ParticleInstance {
    Vec4 centerSize{0, 0, 0, 0};       // world centre, metres across
    Vec4 color{1, 1, 1, 1};            // display colour, alpha faded
    Vec4 spinAspectShape{0, 1, 0, 0};  // rotation (radians), width / height, shape, unused
};

class ParticleBatch {
public:
    static constexpr std::size_t INITIAL_CAPACITY = 2048;
    ParticleBatch() { instances.reserve(INITIAL_CAPACITY); }
    // Rebuilds the list from every enabled system.
    void Collect();
    const std::vector<ParticleInstance>& Instances() const { return instances; }
    int Systems() const { return systems; }

private:
    std::vector<ParticleInstance> instances;
    int systems = 0;
};

}  // namespace tt::render
