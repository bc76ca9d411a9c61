/*
 * Builds a grid of slots from a blueprint as the object awakes and sets the station's amount to
 * the full grid. The slots are children of a chosen parent, and a later pass gathers them from
 * there into the list the inherited container code works with. An interaction is passed on to the
 * till code only while some amount is left.
 */
#include "interactables/cpi_container_interactable.h"

#include "engine/blueprint.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "interactables/container_slot.h"

namespace tt {

TT_REGISTER_COMPONENT(CPI_ContainerInteractable)

void CPI_ContainerInteractable::Reflect(Reflector& r) {
    CashRegisterInteractable::Reflect(r);
    r.Field("SlotParent", slotParent);
    r.Field("SlotBlueprint", slotBlueprint);
    r.Field("XDimension", xDimension);
    r.Field("YDimension", yDimension);
    r.Field("ZDimension", zDimension);
    r.Field("XOffset", xOffset);
    r.Field("YOffset", yOffset);
    r.Field("ZOffset", zOffset);
}

void CPI_ContainerInteractable::Awake() {
    CashRegisterInteractable::Awake();
    // The slots hang under this station when no parent was authored; BuildSlots makes the same
    // choice, so both look in one place.
    Transform* parent = slotParent.Get() ? slotParent.Get() : transform();
    const Blueprint* blueprint = slotBlueprint.empty() ? nullptr : Resources::Load<Blueprint>(slotBlueprint);
    if (!blueprint) {
        Log::Error("CPI_ContainerInteractable '{}': slot blueprint '{}' is missing", InteractionId,
                   slotBlueprint);
    } else {
        // Slots are made from the highest z down to 0, and inside each z layer row by row upwards.
        // With dimensions 2, 3, 4 the first slot is x 0, y 0, z 3 and the last is x 1, y 2, z 0.
        for (int z = zDimension - 1; z >= 0; --z)
            for (int y = 0; y < yDimension; ++y)
                for (int x = 0; x < xDimension; ++x) {
                    GameObject* go = Instantiate(*blueprint, parent);
                    if (!go) continue;
                    go->transform()->SetLocalPosition(Vec3(xOffset * static_cast<float>(x),
                                                           yOffset * static_cast<float>(y),
                                                           zOffset * static_cast<float>(z)));
                    go->transform()->SetLocalRotation(math::Euler(Vec3(0.0f, 90.0f, 0.0f)));
                }
    }
    // The authored stock of a new game: a full grid.
    ownedItemAmount = xDimension * yDimension * zDimension;
}

void CPI_ContainerInteractable::BuildSlots() {
    // The list is cleared first, so building again doesn't enter a slot twice.
    Transform* parent = slotParent.Get() ? slotParent.Get() : transform();
    slots.clear();
    for (ContainerSlot* s : parent->gameObject()->GetComponentsInChildren<ContainerSlot>(true))
        slots.emplace_back(s);
}

bool CPI_ContainerInteractable::LoadInteraction(IInteractor* interactor) {
    // An empty pile refuses here, before the till code has done anything for this interactor.
    if (ownedItemAmount <= 0) return false;
    return CashRegisterInteractable::LoadInteraction(interactor);
}

}  // namespace tt
