// SingularityPullable: marks a body that singularities may pull in and their
// cores may swallow. Clearing Pullable exempts it without removing the mark.
// Owned by the body's GameObject; read from the fixed step.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/reflector.h"

namespace tt {

class Collider;

class SingularityPullable : public Component {
public:
    TT_COMPONENT(SingularityPullable)
    bool Pullable = true;

    void Reflect(Reflector& r) override { r.Field("Pullable", Pullable); }

    // The mark of whatever a collider belongs to: its own object first, then
    // the body it is part of. Null when unmarked.
    static SingularityPullable* Of(const Collider* collider);
};

}  // namespace tt
