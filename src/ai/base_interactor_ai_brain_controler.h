// BaseInteractorAIBrainControler: an AI brain that uses stations. It speaks
// the same interactor contract as the player (load, fill bar, start, end),
// picks its spot at a station (a free wait slot, else a point at the
// station's range), and keeps the station it works with. A station that
// refuses the load is handed back through EndInteraction, so the machine sees
// the same callback as after a finished interaction. Component on a pooled
// AI character; driven from fixed steps and station callbacks.
#pragma once
#include <string_view>
#include <vector>

#include "ai/base_ai_brain_controler.h"
#include "core/station_types.h"
#include "interactables/iinteractor.h"

namespace tt {

class IFillBarController;
class Interactable;
class WaitSlot;

class BaseInteractorAIBrainControler : public BaseAIBrainControler, public IInteractor {
public:
    static constexpr int WORKING_LIST_CAPACITY = 32;

    BaseInteractorAIBrainControler();

    void OnEnable() override;
    void OnDisable() override;
    void Initialize(ICharacterController* cc) override;
    void ResetAIState() override;

    // ---- IInteractor ----
    CarryController* carryController() override { return GetCarryController(); }
    CharacterType characterType() const override { return GetCharacterType(); }
    ICharacterController* characterController() override { return CharacterController(); }
    void Interact(Interactable* interactable) override;
    void Load(Interactable* interactable, float interactionTimeSeconds, std::string_view icon) override;
    void EndInteraction(Interactable* interactable) override;
    bool CheckInRange(Interactable* interactable) override;
    // Asked by the station's hand-over before each item.
    virtual bool CheckOnEnd() { return true; }

    // ---- stations ----
    // destinationPos becomes a free wait slot of the station (claimed, Filling) or,
    // without one, a point InteractionRange from its interaction point. canMove is not read.
    void SetDestinationPosition(Interactable* interactable, bool canMove);
    // Empty also forgets the slot.
    void SetWaitSloteState(SlotState state);
    void ResetCarryingObjects();
    // Where a station's range is measured from: its interaction area for beacon stations.
    static Vec3 InteractionPoint(const Interactable* interactable);
    static float InteractionRangeOf(const Interactable* interactable);

    Interactable* ClosestInteractable() const { return closestInteractable.Get(); }
    void SetClosestInteractable(Interactable* interactable) { closestInteractable = interactable; }
    bool IsInteracting() const { return isInteracting; }
    WaitSlot* ClaimedWaitSlot() const { return waitSlot.Get(); }

protected:
    bool IsInteractionRunning() const override { return isInteracting && interactingWith; }
    // Ends what the station still runs with this character and frees its wait slot.
    void LeaveStations();

    Ref<IFillBarController> fillBarController;
    Ref<Interactable> closestInteractable;
    // The station whose interaction is loaded; closestInteractable may be forgotten meanwhile.
    Ref<Interactable> interactingWith;
    bool isInteracting = false;
    Ref<WaitSlot> waitSlot;
    std::vector<Interactable*> tmpInteractables;
};

}  // namespace tt
