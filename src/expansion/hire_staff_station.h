// HireStaffStation: the floor station that hires the next worker of the
// store (the first unhired shop worker of the level; a tailor only once her
// machine is bought) coin by coin. It shows
// the worker's portrait, name and price, hires once the whole price has
// landed, then offers the next worker, and hides once the last one is hired
// (a tailor shows up once her machine is open). A worker hired at the HR
// desk meanwhile leaves the sign for the next one.
// Lives on a level object under an expansion tile; main thread.
#pragma once
#include "expansion/interactable_staff_station.h"
#include "expansion/staff_data.h"

namespace tt {

class HireStaffStation : public InteractableStaffStation {
public:
    TT_COMPONENT(HireStaffStation)
    static constexpr float FIRST_OFFER_DELAY_SECONDS = 0.1f;
    // The hire sequence: the next worker shows after 1 s, can be paid 4 s after the hire.
    static constexpr float NEXT_OFFER_SHOW_SECONDS = 1.0f;
    static constexpr float NEXT_OFFER_PAYABLE_SECONDS = 4.0f;
    // Seconds between looks for a worker whose post opened while nothing is on
    // offer, or for the worker on offer being hired at the HR desk.
    static constexpr float LOOK_AGAIN_SECONDS = 1.0f;

    InteractableType interactableType() const override { return InteractableType::HireStaffStation; }
    void Update() override;
    SpendKind PaymentKind() const override { return SpendKind::Hire; }

    int currentStaffId = -1;

protected:
    float FirstOfferDelaySeconds() const override { return FIRST_OFFER_DELAY_SECONDS; }
    float NextOfferShowSeconds() const override { return NEXT_OFFER_SHOW_SECONDS; }
    float NextOfferPayableSeconds() const override { return NEXT_OFFER_PAYABLE_SECONDS; }
    std::optional<int> LoadOffer() override;
    bool OfferStillValid() override;
    bool GrantOffer() override;

private:
    float nextLookSeconds = 0.0f;
    const StaffData* NextOffer();
};

}  // namespace tt
