// SphereVolume: the base of the components that act each fixed step on what
// stays inside the SphereCollider beside them (the singularity and its core).
// The sphere becomes a trigger when the component wakes; a missing sphere is
// logged once and the component then does nothing. Owned by its GameObject;
// fixed step.
#pragma once
#include "engine/component.h"
#include "engine/trigger_occupants.h"

namespace tt {

class SphereCollider;

class SphereVolume : public Component {
public:
    void Awake() override;
    void OnDisable() override { occupants.Clear(); }
    void FixedUpdate() final;
    void OnTriggerEnter(Collider* other) final;
    void OnTriggerExit(Collider* other) final { occupants.Remove(other); }

protected:
    // For the error line naming what lacks its sphere.
    virtual const char* VolumeName() const = 0;
    // On entering: false when the collider needs no further look.
    virtual bool Admit(Collider* other) = 0;
    // Each fixed step for each admitted collider still inside.
    virtual void Stay(Collider* other) = 0;
    SphereCollider* sphere = nullptr;

private:
    TriggerOccupants occupants;
};

}  // namespace tt
