/*
 * Keeps a short list of the paintable colliders now overlapped and requests one paint per ready
 * target each fixed step. Trigger events add and remove entries, and the fixed step also drops
 * those whose collider or Paintable has gone. The list stays packed: slots below touchingCount are
 * in use and their order means nothing, so a removal can move the last entry into the gap.
 */
#include "presentation/collision_painter.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "presentation/paint_manager.h"
#include "presentation/paintable.h"

namespace tt {

TT_REGISTER_COMPONENT(CollisionPainter)

void CollisionPainter::Reflect(Reflector& r) {
    r.Field("PaintColor", paintColor);
    r.Field("Radius", radius);
    r.Field("Strength", strength);
    r.Field("Hardness", hardness);
}

void CollisionPainter::OnTriggerEnter(Collider* other) {
    if (!other || !other->GetComponentInParent<Paintable>()) return;
    for (std::size_t i = 0; i < touchingCount; ++i)
        if (touching[i] == other) return;
    // A ninth collider is refused. Only an enter event adds one, so it stays unpainted until it
    // enters again, even if a slot frees up meanwhile.
    if (touchingCount == MAX_CONTACTS) {
        Log::Error("CollisionPainter on '{}' touches more than {} paintables; '{}' is not painted", name(),
                   MAX_CONTACTS, other->name());
        return;
    }
    touching[touchingCount++] = other;
}

void CollisionPainter::OnTriggerExit(Collider* other) {
    for (std::size_t i = 0; i < touchingCount; ++i)
        if (touching[i] == other) {
            // With three entries and slot 0 leaving, slot 2 moves into 0 and the count drops to 2.
            touching[i] = touching[--touchingCount];
            touching[touchingCount].Reset();
            return;
        }
}

void CollisionPainter::FixedUpdate() {
    const Vec3 from = transform()->Position();
    for (std::size_t i = 0; i < touchingCount;) {
        Collider* other = touching[i].Get();
        Paintable* target = other ? other->GetComponentInParent<Paintable>() : nullptr;
        if (!target) {  // gone without an exit (destroyed with its object)
            // The index does not advance here, because this slot now holds the former last entry,
            // which is still unchecked.
            touching[i] = touching[--touchingCount];
            touching[touchingCount].Reset();
            continue;
        }
        if (target->isReady())
            PaintManager::Instance()->Paint(target, other->ClosestPoint(from), radius, hardness, strength,
                                            paintColor);
        ++i;
    }
}

void CollisionPainter::OnDisable() {
    for (std::size_t i = 0; i < touchingCount; ++i) touching[i].Reset();
    touchingCount = 0;
}

}  // namespace tt
