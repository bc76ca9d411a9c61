// CarrierBrainController: an AI brain that fetches goods from containers
// (customers taking products, shopping staff taking supplies). It shares the
// walk to a chosen container, the arrival handler that moves the machine on
// to receiving, and the receiving step that interacts while the character
// stands near the container. Concrete carriers supply their own search and
// filter. Component on a pooled character; fixed steps and station callbacks.
#pragma once
#include <vector>

#include "ai/base_interactor_ai_brain_controler.h"

namespace tt {

class CarrierBrainController : public BaseInteractorAIBrainControler {
public:
    // Carriers reach a bit beyond a station's own range (height counts).
    static constexpr float CARRIER_REACH_METERS = 1.5f;

    bool CheckInRange(Interactable* interactable) override;

    // Walks to the best container this carrier may take from (priority, then distance).
    virtual void SearchingProduct();
    // Keeps the candidates the carrier considers; edits the list in place.
    virtual void FilterInteractables(std::vector<Interactable*>& list) = 0;
    virtual void ReceivingProduct();
    // Runs once per search: stops, and moves on to receiving when the target holds items.
    void SearchingDestinationReached();
    // The state a carrier searches in (the receiving step falls back to it).
    virtual int SearchingState() const { return 0; }

protected:
    bool isCallbackInvoked = false;
};

}  // namespace tt
