// CashRegisterInteractable: the till. Customers queue at it and, while a
// cashier (the player standing there, or a cashier worker) is listed, pay in
// money bales that fly onto its growing pile; the player collects the pile
// onto her back, where the pouch turns every bale into coins. The coin
// balance is the truth: bales on the back are its visible part, and money
// that reaches the player without a bale (icons, bales beyond the slots) is
// added once as loose coin. A level's main till also pays what the shop
// earned while the game was closed. Lives on a station object of the level;
// main thread, game-logic phases.
#pragma once
#include <vector>

#include "economy/money_ledger.h"
#include "interactables/cashier_queue.h"
#include "interactables/unlimited_slot_container_interactable.h"

namespace tt {

class Text;

class CashRegisterInteractable : public UnlimitedSlotContainerInteractable {
public:
    TT_COMPONENT(CashRegisterInteractable)
    static constexpr float DEQUEUE_DELAY_SECONDS = 1.0f;
    static constexpr float OFFLINE_CHECK_DELAY_SECONDS = 0.1f;
    static constexpr float COLLECT_INTERVAL_SECONDS = 0.05f;
    static constexpr float DEFAULT_CASHIER_TRANSPORT_SECONDS = 2.0f;

    CashRegisterInteractable();
    void Reflect(Reflector& r) override;

    // ---- authored ----
    bool IsMainRegister = false;
    // Where the money ledger books what the player collects here (an arcade machine's pile: Arcade).
    EarnSource LedgerSource = EarnSource::Till;
    void HandedTo(IInteractor* who, const CollectableObject& item) override;
    Ref<Text> moneyCapacityText;
    Ref<GameObject> moneyUpIcon;
    Ref<GameObject> moneyLeftIcon;
    Ref<Transform> cashierWaitPoint;
    Ref<Transform> startingPointOfQueue;
    Ref<Transform> endPointOfQueue;
    float queueOffset = 1.0f;

    // ---- runtime ----
    Vec3 queueDirection{0.0f, 0.0f, -1.0f};
    bool IsShowingText = false;
    bool isOfflineLoaded = false;

    // ---- station protocol ----
    InteractableType interactableType() const override { return InteractableType::CashRegister; }
    void OnEnable() override;
    void OnDestroy() override;
    // Ends the turns of the cashiers whose hand-over time has passed.
    void Update() override;
    void LoadData() override;
    bool LoadInteraction(IInteractor* interactor) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    void UpdateCapacityText() override;

    // ---- payment ----
    // Grows the pile by cashCount bales (doubled on a draw below the payer's ratio), one a frame.
    void AddCash(IInteractor* interactor, int cashCount, float scaleAnimationTime);
    // Every bale to the coin counter as flying icons, one each COLLECT_INTERVAL_SECONDS.
    void CollectMoney();
    // One bale off the pile into the coin balance.
    void DeleteMoney();

    // ---- queue ----
    void EnqueueCustomerToQueue(IInteractor* customer);
    Vec3 GetCustomerWaitPoint(IInteractor* customer) const;
    Vec3 GetCustomerWaitPoint(int order) const;
    Vec3 GetNextCustomerWaitPoint() const;
    bool CheckCustomerTurn(IInteractor* customer) const;
    bool IsQueueEmpty() const { return queue.IsEmpty(); }
    Vec3 GetCashierWaitPos() const;
    void DequeueCustomerFromQueueWithCheck(IInteractor* customer, bool dequeueWithDelay = true);

    const CashierQueue& Queue() const { return queue; }
    float cashierTransportTime() const { return queue.CashierTransportTime(); }
    // Payments and pile growths still running (tests).
    int PaymentsInProgress() const { return payments; }

protected:
    // A customer's payment of total bales, one flight at a time; the rest is
    // not paid once the pile is full. Ends her interaction when all landed.
    static Routine AddToCashRegister(Ref<CashRegisterInteractable> self, Ref<IInteractor> customer,
                                     int total);
    // This station's record into the saved game at once.
    void StoreRecord();
    CollectableObject MakeBale(const Vec3& worldPosition);
    // Adds count bales to the held list at once (a restored record, offline
    // earnings): shown in empty slots while the pile may show more, held
    // unshown after that. The owned count is the caller's to set.
    void PlaceBales(int count);

private:
    static Routine GrowPile(Ref<CashRegisterInteractable> self, Ref<IInteractor> payer, int total,
                            float seconds);
    static Routine CollectMoneyRoutine(Ref<CashRegisterInteractable> self);
    static Routine LoadOffline(Ref<CashRegisterInteractable> self);
    static Routine DequeueLater(Ref<CashRegisterInteractable> self, Ref<IInteractor> customer, float delay);
    void AddCashier(IInteractor* cashier);
    void RemoveCashier(IInteractor* cashier);
    void MoveEndPointOfQueue();
    void LocalSave();
    float Now() const;

    CashierQueue queue;
    // Who serves until when (reserved, so a turn allocates nothing).
    struct CashierShift {
        Ref<IInteractor> who;
        float endsAt = 0.0f;
    };
    std::vector<CashierShift> shifts;
    int payments = 0;
    // The level whose offline clock this till keeps: the one it was loaded on,
    // even while a level change already names the next one.
    int offlineLevelId = 0;
    std::vector<CollectableObject> carriedScratch;
};

}  // namespace tt
