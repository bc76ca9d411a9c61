// UpgradeStaffStation: the floor station that sells the levels of one staff
// upgrade (staffUpgradeId) coin by coin. It shows the upgrade's picture, icon
// and name with the next level's price, buys the level once the whole price
// has landed, and hides for good after the last level. A level sold at the
// HR desk meanwhile moves it on to the next one. Lives on a level object
// under an expansion tile; main thread.
#pragma once
#include "expansion/interactable_staff_station.h"

namespace tt {

class UpgradeStaffStation : public InteractableStaffStation {
public:
    TT_COMPONENT(UpgradeStaffStation)
    static constexpr float FIRST_OFFER_DELAY_SECONDS = 1.0f;
    static constexpr float NEXT_OFFER_SHOW_SECONDS = 0.5f;
    static constexpr float NEXT_OFFER_PAYABLE_SECONDS = 2.0f;
    static constexpr float MESSAGE_START_HEIGHT = 125.0f;
    static constexpr float MESSAGE_MOVE_DISTANCE = 125.0f;
    static constexpr float MESSAGE_MOVE_UP_SECONDS = 3.0f;
    static constexpr float MESSAGE_HIDE_DELAY = 3.0f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    InteractableType interactableType() const override { return InteractableType::UpgradeStaffStation; }
    SpendKind PaymentKind() const override { return SpendKind::Upgrade; }

    // ---- authored ----
    Ref<Image> upgradeImage;
    int staffUpgradeId = 0;

protected:
    float FirstOfferDelaySeconds() const override { return FIRST_OFFER_DELAY_SECONDS; }
    float NextOfferShowSeconds() const override { return NEXT_OFFER_SHOW_SECONDS; }
    float NextOfferPayableSeconds() const override { return NEXT_OFFER_PAYABLE_SECONDS; }
    std::optional<int> LoadOffer() override;
    bool OfferStillValid() override;
    bool GrantOffer() override;
};

}  // namespace tt
