// CollisionPainter: paints where its object touches a Paintable. Our physics
// has trigger volumes, not contacts, so the painter's collider (or the other
// one) is a trigger and "touching" means overlapping: every fixed step while
// it overlaps a collider that has a Paintable (on it or a parent), it paints
// at the point of that collider closest to the painter. Needs a collider and,
// on one side, a Rigidbody, as every trigger does. Lives on its object.
#pragma once
#include <array>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class Collider;

class CollisionPainter : public Component {
public:
    TT_COMPONENT(CollisionPainter)
    static constexpr std::size_t MAX_CONTACTS = 8;

    Color paintColor{1.0f, 0.0f, 0.0f, 1.0f};
    float radius = 1.0f;
    float strength = 1.0f;
    float hardness = 1.0f;

    void Reflect(Reflector& r) override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Paintable colliders it overlaps now.
    int TouchingCount() const { return static_cast<int>(touchingCount); }

private:
    std::array<Ref<Collider>, MAX_CONTACTS> touching{};
    std::size_t touchingCount = 0;
};

}  // namespace tt
