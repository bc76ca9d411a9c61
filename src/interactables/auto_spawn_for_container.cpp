/*
 * Adds items to a container at a fixed period while it is unlocked and has room. In both classes
 * Update decides when an item is due and the virtual Spawn decides how it arrives: added directly,
 * or sent jumping into a slot and added once its animation ends. They share the container lookup
 * and lastMoneySpawnTime.
 */
#include "interactables/auto_spawn_for_container.h"

#include "core/game_utility.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"

namespace tt {

TT_REGISTER_COMPONENT(AutoSpawnForContainer);
TT_REGISTER_COMPONENT(AutoSpawnTicketMachine);

void AutoSpawnForContainer::Reflect(Reflector& r) {
    r.Field("MoneySpawnPeriod", moneySpawnPeriod);
    r.Field("Container", container);
}

ContainerInteractable* AutoSpawnForContainer::AvailableContainer() {
    // The search runs once: `looked` is set even if nothing is found, so a missing container does
    // not cost a search every frame.
    if (!container && !looked) {
        looked = true;
        container = gameObject()->GetComponentInChildren<ContainerInteractable>(true);
    }
    ContainerInteractable* c = container.Get();
    return c && c->IsAvailable() ? c : nullptr;
}

void AutoSpawnForContainer::Update() {
    ContainerInteractable* c = AvailableContainer();
    if (!c) return;
    const float now = Time::TimeSinceStart();
    // While the container is full the timer stays as it is, so the next item comes as soon as
    // there is room, if a period has passed.
    if (now > lastMoneySpawnTime + moneySpawnPeriod && !c->IsFull()) {
        Spawn(c);
        lastMoneySpawnTime = now;
    }
}

void AutoSpawnForContainer::Spawn(ContainerInteractable* target) {
    target->AddItem(transform()->Position());
}

void AutoSpawnTicketMachine::Reflect(Reflector& r) {
    AutoSpawnForContainer::Reflect(r);
    r.Field("MachineTicketArm", machineTicketArm);
    r.Field("TicketSpawnPosition", ticketSpawnPosition);
    r.Field("ClockwiseRotation", clockwiseRotation);
    r.Field("TicketTransformTime", ticketTransformTime);
    r.Field("TicketJumpPower", ticketJumpPower);
}

void AutoSpawnTicketMachine::Update() {
    if (!started) {
        started = true;
        // One full turn per period: 3 seconds give 120 degrees a second. A period of 0 gives a
        // still arm instead of a division by zero. This is worked out once, so a later change of
        // the period does not reach the arm.
        rotateAnglePerSecond = moneySpawnPeriod > 0.0f ? 360.0f / moneySpawnPeriod : 0.0f;
        if (!clockwiseRotation) rotateAnglePerSecond = -rotateAnglePerSecond;
    }
    ContainerInteractable* c = AvailableContainer();
    if (!c) return;
    const float now = Time::TimeSinceStart();
    if (c->IsFull()) {
        // Spawning resumes a full period after room is made.
        lastMoneySpawnTime = now;
    } else if (Transform* arm = machineTicketArm.Get()) {
        const float degrees = rotateAnglePerSecond * Time::DeltaTime();
        // Multiplying on the right turns the arm about its own x axis; at 120 degrees a second a
        // frame of 0.02 seconds adds 2.4 degrees.
        arm->SetLocalRotation(arm->LocalRotation() * glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)));
    }
    if (now > lastMoneySpawnTime + moneySpawnPeriod && !c->IsFull()) {
        lastMoneySpawnTime = now;
        Spawn(c);
    }
}

void AutoSpawnTicketMachine::Spawn(ContainerInteractable* target) {
    ContainerSlot* slot = target->GetSlotByStateType(SlotState::Empty);
    Transform* from = ticketSpawnPosition.Get();
    if (!from) from = transform();
    CollectableObject ticket = target->CreateObject(from->Position());
    GameObject* go = ticket.ActiveGameObject.Get();
    // With no free slot or no object to animate, the ticket is added at once, so the item is not
    // lost.
    if (!slot || !go) {
        target->AddItem(ticket, nullptr);
        return;
    }
    Transform* t = go->transform();
    t->SetRotation(from->Rotation());
    const Vec3 to = slot->transform()->Position();
    Tween::Jump(t, to, GameUtility::FitJumpOnScreen(t->Position(), to, ticketJumpPower), 1,
                ticketTransformTime);
    // Done before the rotation tween, because that one ends at the local identity, which after
    // this step means aligned with the slot.
    t->SetParent(slot->transform(), true);
    Tween::Scale(t, 1.0f, ticketTransformTime);
    Ref<ContainerInteractable> c(target);
    const int id = ticket.CollectableObjectId;
    Ref<GameObject> shown(go);
    // The ticket joins the container's items here, after landing. The callback holds Refs and the
    // id, since the container or the object may be gone by then; without a container nothing is
    // added.
    Tween::LocalRotate(t, Quat(1, 0, 0, 0), ticketTransformTime).OnComplete([c, id, shown] {
        ContainerInteractable* container = c.Get();
        if (!container) return;
        container->AddItem(CollectableObject(id, container->StartingMat(), shown.Get()), nullptr);
    });
}

}  // namespace tt
