// VendingInteractable: a vending machine - a money pile of its own. Customers
// who choose to use it pay a fixed fee into it in bales; the player standing
// at it empties it into the coin counter. Its capacity and its fee are raised
// by two upgrades (id 0 capacity, id 1 fee, indexing its InteractionData's
// UpgradeItems) bought on the vending panel. Keeps its own record (bales,
// capacity, fee, upgrade levels). Lives on a station object of the level;
// main thread, game-logic phases.
#pragma once
#include <map>
#include <string>

#include "interactables/cash_register_interactable.h"

namespace tt {

struct InteractionUpgradeItem;
struct VendingSaveData;

class VendingInteractable : public CashRegisterInteractable {
public:
    TT_COMPONENT(VendingInteractable)
    static constexpr int CAPACITY_UPGRADE_ID = 0;
    static constexpr int FEE_UPGRADE_ID = 1;
    static constexpr int NEW_MACHINE_FEE = 1;

    // ---- runtime ----
    bool isPanelShowing = false;
    float lastIncreaseMoneyTime = 0.0f;
    int capacity = 0;
    int feeAmount = NEW_MACHINE_FEE;
    std::map<int, int> upgradeDatas;

    // ---- station protocol ----
    InteractableType interactableType() const override { return InteractableType::VendingMachine; }
    void Start() override;
    void OnDisable() override;
    void LoadData() override;
    // The till's rule without its full-pouch refusal: the pile goes to the
    // coin counter, not onto her back.
    bool LoadInteraction(IInteractor* interactor) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    void UpdateCapacityText() override;

    // ---- stock ----
    int GetCapacity() const override { return capacity; }
    // Bales in flight take room too.
    bool IsFull() override { return GetAvailableCount() <= 0; }

    // ---- saving ----
    void WriteSerializedData(std::string& out) const override;
    // The record made valid for this machine: upgrade levels within the price
    // lists, capacity and fee within what those levels can give, bales within
    // the capacity. One log line naming the station when anything changed.
    VendingSaveData Clamped(const VendingSaveData& saved) const;

    // ---- upgrades ----
    int GetUpgradeLevel(int id) const;
    // Multiplier^L x value + Addition x L at the stored level L; value without one.
    float GetUpgradedValue(int id, float value) const;
    float GetUpgradedValueAt(int id, int level, float value) const;
    // Takes the price from the player through the one money path first and
    // raises the level only when all of it was taken; false (nothing changed)
    // when she cannot pay or the upgrade is not on offer.
    bool Upgrade(int id, int price);
    // The price of the next level; -1 (logged) when there is none.
    int GetPrice(int id) const;
    const std::string& GetName(int id) const;
    // True while the item exists and its price list has a price for the next level.
    bool CheckCanUpgrade(int id) const;
    const InteractionUpgradeItem* UpgradeItem(int id) const;

    // ---- collection ----
    // Starts emptying the pile into the coin counter unless a collection already runs.
    void StartCollecting();
    bool IsCollecting() const { return collecting; }

protected:
    // Base capacity from the station kind's tuning.
    int BaseCapacity() const;

private:
    static Routine CollectRoutine(Ref<VendingInteractable> self);
    bool collecting = false;
};

}  // namespace tt
