// PhysicsWorld: colliders, triggers and ray casts. Placeholder until physics lands.
#pragma once

namespace tt {

class PhysicsWorld {
public:
    void FixedStep() {}
};

}  // namespace tt
