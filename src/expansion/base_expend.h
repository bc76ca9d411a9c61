// BaseExpend: a station bought bale by bale - expansion tiles and the staff
// stations. While the player stands on it with coins, bales leave her back one
// after another and jump onto its price sign; each landing lowers the price
// left to pay and advances the sign's fill bar. One payment run at a time per
// station; coins taken for bales still in the air already count in the saved
// record (ExpendableSaveData), so nothing is lost or paid twice. Lives on a
// station object of the level; main thread, game-logic phases.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/saveable_interactable.h"
#include "economy/money_ledger.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "interactables/interactable.h"

namespace tt {

class GameObject;
class Image;
class Text;

class BaseExpend : public Interactable, public ISaveableInteractable {
public:
    static constexpr const char* PRICE_FORMAT = "{0} $";
    // Dearer prices send bales twice as often, and play the coin sound half as often.
    static constexpr int FAST_PAY_ABOVE_COINS = 1000;
    static constexpr float MIN_JUMP_POWER = 2.0f;
    static constexpr std::size_t BALE_SLOTS_RESERVED = 32;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool showFillBar() const override { return false; }
    void LoadData() override;

    // ISaveableInteractable
    std::string ID() const override { return InteractionId; }
    void WriteID(std::string& out) const override { out = InteractionId; }
    std::string GetSerializedData() const override;
    void WriteSerializedData(std::string& out) const override;

    // ---- authored ----
    int cost = 0;  // the full price; at run time what is left to pay
    Ref<Text> costText;
    Ref<Image> expendImage;
    Ref<GameObject> CostUI;
    Ref<GameObject> rewardedAdUI;
    Ref<Image> payFillBar;
    bool unlocksWithAd = false;

    // ---- runtime ----
    bool isBroken = false;
    int baseCost = 0;

    // 0..1 of the full price paid (landed bales); a full price of 0 shows as paid.
    float PaidFraction() const;
    // What is still owed once every bale in the air has landed.
    int CostAfterLandings() const { return cost - coinsInFlight; }
    int BalesInFlight() const { return balesInFlight; }
    bool IsPaying() const { return runActive; }
    void RefreshPriceText();
    // More conditions a payment run keeps checking (a tile: the player sees it).
    virtual bool CheckExtraConditions(IInteractor*) { return true; }

protected:
    enum class AfterWait { Pay, End, WaitAgain };

    // Starts the wait-then-pay routine for this interaction.
    void StartPayRun(IInteractor* interactor, Action callback);
    // What a run does once the player has waited WaitBeforePayDelay.
    virtual AfterWait DecideAfterWait(IInteractor* interactor);
    // The whole price is taken (all bales landed).
    virtual void OnPaidInFull() {}
    // What the bales paid in here buy, for the money ledger.
    virtual SpendKind PaymentKind() const { return SpendKind::Tile; }
    // A new interaction was accepted: earlier runs stop taking coins.
    void BeginInteraction();
    bool Interrupted(std::uint32_t serial) const { return isBroken || serial != interactionSerial; }
    std::uint32_t InteractionSerial() const { return interactionSerial; }
    void SetPriceVisible(bool visible);
    // Moves the fill bar to the paid fraction (at once for 0 seconds), ending any earlier fill tween.
    void ShowFill(float seconds);

private:
    struct FlyingBale {
        Ref<GameObject> go;
        int coins = 0;
        std::uint32_t generation = 0;
        bool used = false;
    };

    static Routine WaitThenPay(Ref<BaseExpend> self, Ref<IInteractor> who, Action callback,
                               std::uint32_t serial);
    static Routine PayCost(Ref<BaseExpend> self, Ref<IInteractor> who, Action callback, std::uint32_t serial);
    // Takes coins for one bale; the index of its slot, or -1 when nothing was taken.
    int TakeBale(IInteractor* interactor, int coins);
    void LaunchBale(int slot, float moveDurationSeconds);
    void LandBale(int slot, std::uint32_t generation, float fillSeconds);
    // Every bale in the air lands at once (the station goes away).
    void SettleBales();
    void SetCoinEnlarge(IInteractor* interactor, bool on);

    std::vector<FlyingBale> bales;
    int coinsInFlight = 0;
    int balesInFlight = 0;
    bool runActive = false;
    std::uint32_t interactionSerial = 0;
};

}  // namespace tt
