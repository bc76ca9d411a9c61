// OldCustomerBrainController: the customer. She waits at the door, may sit
// at a makeup desk and pay for a kit there, makes a wish list of products the
// shelves hold (shown in her WishCanvas), takes them shelf by shelf, may stop
// at a vending machine, queues at the main till, pays, and walks out to the
// despawn point, which returns her to her pool. Stations are used only
// through the interactor contract, as the player uses them. A target that is
// locked, destroyed or emptied for good makes her re-plan or leave, so no
// customer stays in the store for ever. Component on pooled customer
// characters; runs in the fixed step through the character controller.
#pragma once
#include <string>
#include <vector>

#include "ai/ai_states.h"
#include "ai/carrier_brain_controller.h"
#include "ai/wish_dictionary.h"
#include "carry/collectable_object.h"
#include "engine/component_factory.h"

namespace tt {

class CashRegisterInteractable;
class DestroyPoint;
class ReadingTable;
class WishCanvas;

class OldCustomerBrainController : public CarrierBrainController {
public:
    TT_COMPONENT(OldCustomerBrainController)
    static constexpr float DEFAULT_WAIT_AT_DOOR_SECONDS = 10.0f;
    static constexpr float DEFAULT_MAX_WAIT_FOR_PAY_SECONDS = 10.0f;
    // A wish list names at most this many products.
    static constexpr int MAX_WISHED_PRODUCTS = 4;
    // She reaches a shelf or the till this far beyond its range, from her hands.
    static constexpr float HANDS_REACH_METERS = 1.25f;
    static constexpr float TUTORIAL_SPEED_FACTOR = 1.5f;
    static constexpr int SCRATCH_CAPACITY = 16;
    // She waits this long for any wished product to be back on a shelf before giving those wishes up.
    static constexpr float EMPTY_SHELF_PATIENCE_SECONDS = 30.0f;

    // The wish-list rules: how products and quantities are drawn.
    struct WishRules {
        float oneProductPercentage = 0.0f;
        int maxProductCount = 1;
    };
    // Fills wishes from products (which it consumes); empty when products is.
    static void MakeWishList(std::vector<int>& products, const WishRules& rules, WishDictionary& wishes);

    OldCustomerBrainController();
    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
    void Initialize(ICharacterController* cc) override;

    // ---- the machine ----
    void DoCurrentState() override;
    void DoTimeoutState() override;
    // Stuck on the way (someone in a gap she cannot pass): she leaves her desk
    // or queue place and goes home, so the store keeps serving.
    void GiveUpStuckState() override;
    void WaitingAtSomewhere(float waitTimeSeconds) override;
    void SearchingProduct() override;
    void ReceivingProduct() override;
    void FilterInteractables(std::vector<Interactable*>&) override {}
    int SearchingState() const override { return static_cast<int>(CustomerState::SearchingProduct); }

    // ---- IInteractor ----
    void EndInteraction(Interactable* interactable) override;
    // A hand-over goes on only while she still misses some of the product she came for.
    bool CheckOnEnd() override;

    // ---- what tests and tools read ----
    CustomerState State() const { return static_cast<CustomerState>(currentState); }
    const WishDictionary& WishList() const { return wishList; }
    int LastProductId() const { return lastProductId; }
    bool IsFirstEntry() const { return isFirstEntry; }
    ReadingTable* SelectedMakeupDesk() const;
    WishCanvas* GetWishCanvas();
    // Skips the door and the desk: she shops for exactly these wishes (tools, tests).
    void GiveWishes(const WishDictionary& wishes);
    // Items of this catalogue id in her hands.
    int CountInHands(int collectableId);

    // ---- authored ----
    float waitAtDoorTime = DEFAULT_WAIT_AT_DOOR_SECONDS;

private:
    // ---- states ----
    void SearchMakeupDesk();
    void GoToMakeupDesk();
    void WaitAtMakeupDesk();
    void PayToMakeupDesk();
    void SetWishList();
    void SearchVendingMachine();
    void GoToVendingMachine();
    void PayToVendingMachine();
    void GoingToCashRegister();
    void WaitAtCashRegister();
    void PayToCashRegister();
    void GettingOutDoor();

    // ---- helpers ----
    void CheckWishList(int productId);
    // Drops wishes no available shelf offers any more; then heads for the
    // till with what she has, or out with nothing.
    void ReplanWishes();
    // True once no wished product has been on a shelf for the whole patience: those wishes go.
    bool WaitedTooLongForStock(bool fetchable);
    // With no wishes left: to the till with what she carries, or out with nothing.
    void FinishWithWhatSheHas();
    int GetProductToFetch();
    CashRegisterInteractable* EnsureCashRegister();
    void LeaveMakeupDesk();
    void TakeSeat();
    // The makeup kit she pays for at the desk goes back to its pool.
    void DropMakeup();
    void LeaveQueue();
    void GoToRegisterWithCash();
    void Walk(const Vec3& destination, Action callback = {});
    void ApplyTutorialPace();
    bool TutorialPaceWanted() const;
    Vec3 HandsPosition();
    // The station within HANDS_REACH_METERS beyond its range, from her hands.
    bool InReachOf(Interactable* station);
    void AdvanceFrom(CustomerState state);

    float waitStartTime = -1.0f;
    float waitForPayStartTime = 0.0f;                            // declared, not read
    float maxWaitForPayTime = DEFAULT_MAX_WAIT_FOR_PAY_SECONDS;  // declared, not read
    Ref<DestroyPoint> destroyPoint;
    WishDictionary wishList;
    int lastProductId = -1;
    Ref<Interactable> lastClosestInteractable;
    bool isFirstEntry = true;
    Ref<ReadingTable> selectedMakeupDesk;
    float waitTimer = 0.0f;
    float emptyShelfSince = -1.0f;
    float waitAmount = 0.0f;
    Ref<WishCanvas> wishCanvas;
    bool wishCanvasLooked = false;
    // The till whose queue she joined (left on the way out or when she goes back to the pool).
    Ref<CashRegisterInteractable> queuedRegister;
    std::vector<int> productsScratch;
    std::vector<CollectableObject> carriedScratch;
    LogOnce wishListLog;
    LogOnce despawnLog;
};

}  // namespace tt
