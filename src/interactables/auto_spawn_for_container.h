// AutoSpawnForContainer: adds one item to the container below it every
// moneySpawnPeriod seconds of game time while it has room (a cash pile that
// fills itself). AutoSpawnTicketMachine is the ticket machine: its arm turns
// once per period and each ticket jumps from the slot of the machine into the
// first free place of its table. Scene components; act in Update.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class ContainerInteractable;
class Transform;

class AutoSpawnForContainer : public Component {
public:
    TT_COMPONENT(AutoSpawnForContainer)
    void Reflect(Reflector& r) override;
    void Update() override;

    float moneySpawnPeriod = 3.0f;
    Ref<ContainerInteractable> container;
    float lastMoneySpawnTime = 0.0f;

protected:
    // Null while the container is missing or locked.
    ContainerInteractable* AvailableContainer();
    virtual void Spawn(ContainerInteractable* target);
    bool looked = false;
};

class AutoSpawnTicketMachine : public AutoSpawnForContainer {
public:
    TT_COMPONENT(AutoSpawnTicketMachine)
    void Reflect(Reflector& r) override;
    void Update() override;

    Ref<Transform> machineTicketArm;
    Ref<Transform> ticketSpawnPosition;
    bool clockwiseRotation = false;
    float ticketTransformTime = 0.6f;
    float ticketJumpPower = 0.1f;
    float rotateAnglePerSecond = 0.0f;

protected:
    void Spawn(ContainerInteractable* target) override;

private:
    bool started = false;
};

}  // namespace tt
