// InteractableStaffStation: a floor station that sells staff without a panel:
// one offer at a time (a worker to hire, a level of an upgrade) with its
// picture, name and price, paid bale by bale like an expansion tile. The
// grant and the next offer's price happen in one step, so a saved record
// never holds a paid offer at price 0; the offer is re-checked before every
// bale and before the grant. Its record (StaffStationSaveData) keeps the
// remaining price of the offer shown. Lives on a level object; main thread.
#pragma once
#include <optional>
#include <string>

#include "engine/log_once.h"
#include "engine/math.h"
#include "expansion/base_expend.h"

namespace tt {

class InteractableStaffStation : public BaseExpend {
public:
    static constexpr float VISUAL_TWEEN_SECONDS = 0.25f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Initialize() override;
    bool LoadInteraction(IInteractor* interactor) override;
    void StartInteraction(IInteractor* interactor, Action callback) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    void LoadData() override;
    std::string GetSerializedData() const override;
    void WriteSerializedData(std::string& out) const override;
    bool CheckExtraConditions(IInteractor* interactor) override;

    // Shows or hides the offer with a short scale tween; a request for the
    // state already asked for does nothing.
    void SetVisualAreaState(bool isActive, bool playAnim);
    bool VisualAreaShown() const { return visualShown; }
    // An offer is loaded, still valid, and the station is not between offers.
    bool IsOffering();
    // Something is on sale, now or once the pause after a grant is over.
    bool HasOffer() const { return offerLoaded; }
    // Offers granted by this station since it loaded.
    int GrantCount() const { return grantCount; }

    // ---- authored ----
    Ref<GameObject> visualArea;
    Ref<Text> staffText;

    // ---- runtime ----
    float coinDecreaseTime = 0.5f;
    bool isInteractable = false;
    Vec3 defaultScale{1.0f};

protected:
    // Seconds after loading before the offer is first shown.
    virtual float FirstOfferDelaySeconds() const = 0;
    // Seconds from the grant until the next offer shows, and until it can be paid.
    virtual float NextOfferShowSeconds() const = 0;
    virtual float NextOfferPayableSeconds() const = 0;
    // Picks the offer to sell and shows its picture and name; the full price,
    // or nothing when there is nothing left to sell.
    virtual std::optional<int> LoadOffer() = 0;
    // The loaded offer can still be granted (not hired or maxed out meanwhile).
    virtual bool OfferStillValid() = 0;
    // Grants the loaded offer; false when it was refused (nothing changed).
    virtual bool GrantOffer() = 0;

    void OnPaidInFull() override { TryGrant(); }
    // A station that had nothing to sell shows the offer that has come up since.
    void OfferAgain();
    // What is on sale was changed elsewhere (an HR desk sold it): show the
    // offer there is now, the part already paid moving to it. Waits out the
    // pause between offers and bales still landing (the payment's end looks again).
    void RefreshOffer();

private:
    static Routine ShowFirstOffer(Ref<InteractableStaffStation> self, float delaySeconds);
    static Routine BetweenOffers(Ref<InteractableStaffStation> self, float showSeconds, float payableSeconds);
    enum class Price {
        Full,           // a new offer after a grant
        KeepRemaining,  // the first offer: the record's remaining price, at most the whole price
        KeepPaid,       // the offer changed under a part payment: what was paid counts towards it
    };
    // Loads the offer and puts its price in place.
    void ShowOffer(Price price);
    void TryGrant();
    void SetOfferPrice(int fullPrice, Price price);

    std::optional<int> savedCost;
    bool offerLoaded = false;
    bool betweenOffers = false;
    bool granting = false;
    bool visualShown = true;
    int grantCount = 0;
    LogOnce refusedGrant;
};

}  // namespace tt
