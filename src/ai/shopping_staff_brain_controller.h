// ShoppingStaffBrainController: a hired worker that keeps stations stocked
// with supply items, the loop the player runs by hand: fetch from a source
// whose getters list this worker's kind, walk to a container whose fillers
// list it (an empty one first), fill it until empty-handed or it is full, and
// start over. Shop-floor stockers and the tailor (who feeds the sewing line)
// both run it; their stations' getter and filler lists decide where they go.
// Component on pooled staff characters; fixed steps and station callbacks.
#pragma once
#include <vector>

#include "ai/ai_states.h"
#include "ai/carrier_brain_controller.h"
#include "engine/component_factory.h"

namespace tt {

class ContainerInteractable;

class ShoppingStaffBrainController : public CarrierBrainController {
public:
    TT_COMPONENT(ShoppingStaffBrainController)
    static constexpr const char* NO_SOURCE_MESSAGE =
        "Source Interactable Doesn't exist or not assigned from staff collection for Shopping Staff staff";

    ShoppingStaffBrainController();

    // ---- the machine ----
    void DoCurrentState() override;
    void DoTimeoutState() override;
    void IncreaseCustomerState() override;
    void SearchingProduct() override;
    void FilterInteractables(std::vector<Interactable*>& list) override;
    // Picks a container to fill (one that holds nothing wins outright, else a
    // random one) and walks there; false when none qualifies.
    bool FindAndGoToContainer(bool checkIsFull);

    // ---- IInteractor ----
    void EndInteraction(Interactable* interactable) override;

    ShoppingStaffState State() const { return static_cast<ShoppingStaffState>(currentState); }

private:
    void GoingToContainer();
    void DroppingProduct();
    // Interacts again after a finished hand-over. A station that refuses
    // hands the worker straight back into EndInteraction; that second call
    // must not renew again, or one tick would loop for as long as it refuses.
    void Renew(Interactable* interactable);
    // The carry group the station's product travels in (Hands when unknown).
    static CarryPointType GroupOf(const Interactable* interactable);
    bool CarriesNothingIn(CarryPointType group);

    ShoppingStaffState lastState = ShoppingStaffState::SearchingProduct;  // kept for the debug views
    bool renewing = false;
    std::vector<ContainerInteractable*> candidates;
    LogOnce noSourceLog;
};

}  // namespace tt
