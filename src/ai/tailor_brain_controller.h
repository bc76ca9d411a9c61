// TailorBrainController: a hired tailor who keeps her own sewing machine (the
// station her roster entry names) working: she fetches rolls from a source
// that holds what its raw tray takes, drops them in the tray, sews them out,
// and carries the products to a shelf that takes them. Every station is
// reached through the interactor contract, as the player reaches it.
// Component on the pooled tailor; fixed steps and station callbacks.
#pragma once
#include <vector>

#include "ai/ai_states.h"
#include "ai/carrier_brain_controller.h"
#include "carry/collectable_object.h"
#include "engine/component_factory.h"
#include "engine/log_once.h"

namespace tt {

class ContainerInteractable;
class ManifacturerInteractable;

// States (TailorStaffState): Decide picks the next errand; Roll walks to a
// roll source and takes rolls; MoveToMachine walks to the product tray and
// takes what was sewn; GoToContainer walks to the raw tray or a shelf and
// DropRoll puts down what it takes; GoToManufacturer walks to the machine and
// SewingProduct waits out its fill bar and the sewing. Every errand ends in
// Decide; one that cannot go on is dropped there too.
class TailorBrainController : public CarrierBrainController {
public:
    TT_COMPONENT(TailorBrainController)
    static constexpr const char* NO_MACHINE_MESSAGE =
        "Sewing machine doesn't exist or not assigned from staff collection for tailor staff";
    // With nothing to do she looks again after this long.
    static constexpr float IDLE_LOOK_SECONDS = 0.25f;
    // Walks that end short of the station before the errand is dropped.
    static constexpr int MAX_APPROACHES = 3;

    TailorBrainController();

    void DoCurrentState() override;
    void DoTimeoutState() override;
    void FilterInteractables(std::vector<Interactable*>&) override {}
    void EndInteraction(Interactable* interactable) override;

    TailorStaffState State() const { return static_cast<TailorStaffState>(currentState); }
    // The machine her roster entry names, or null (logged once) while it is missing.
    ManifacturerInteractable* Machine();
    // Tests: the machine without the roster (a tailor spawned by hand).
    void AssignMachine(ManifacturerInteractable* machine);
    // Rolls put into the raw tray and products put on shelves by this tailor.
    int RollsDropped() const { return rollsDropped; }
    int ProductsShelved() const { return productsShelved; }

private:
    void Decide();
    void Errand();
    void Begin(TailorStaffState state, Interactable* station);
    void BackToDecide();
    // The state in which she works at the station she walked to.
    static TailorStaffState WorkStateFor(TailorStaffState walking);
    int Carried(int collectableId);
    // A source other than the raw tray that gives this item to tailors and holds some.
    ContainerInteractable* FindSource(int collectableId, const ContainerInteractable* except);
    // The nearest shelf (not the machine's own trays) that takes this product and has room.
    ContainerInteractable* FindShelf(int productId, const ContainerInteractable* except);
    void Renew(Interactable* interactable);

    Ref<ManifacturerInteractable> machine;
    bool assigned = false;
    bool renewing = false;
    int approaches = 0;
    float nextLookTime = 0.0f;
    int dropItemId = -1;  // what DropRoll puts down at the current target
    int carriedAtDrop = 0;
    int rollsDropped = 0;
    int productsShelved = 0;
    std::vector<CollectableObject> carriedScratch;
    LogOnce noMachineLog;
};

}  // namespace tt
