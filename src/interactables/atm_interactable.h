// ATMInteractable: a cash machine that fills itself with money bales, a few
// every period up to its capacity, while it is unlocked; the player collects
// them onto her back as at the till. Its panel station beside it opens the
// ATM panel (an advertised reward); while that panel is open the machine
// waits. Saved as {OwnedMoneyAmount, Capacity}. Lives on a station object of
// the level; main thread, game-logic phases.
#pragma once
#include <optional>
#include <string>

#include "interactables/cash_register_interactable.h"

namespace tt {

// The saved record: bales held and the machine's capacity in bales.
struct ATMSaveData {
    int OwnedMoneyAmount = 0;
    int Capacity = 0;
    bool operator==(const ATMSaveData&) const = default;
};

class ATMInteractable : public CashRegisterInteractable {
public:
    TT_COMPONENT(ATMInteractable)
    static constexpr float EARN_FLIGHT_SECONDS = 1.0f;  // all bales of one earning land within it
    static constexpr int MAX_CAPACITY = 10000;

    void Reflect(Reflector& r) override;

    // ---- authored ----
    int coolDownForAdd = 0;  // seconds between two paid rewards of the ATM panel
    int baseMoney = 100;     // the ATM panel's base reward in coins
    float moneyIncreaseTime = 10.0f;
    int moneyIncreaseAmount = 1;
    Ref<Transform> moneySpawnPoint;

    // ---- runtime ----
    bool isPanelShowing = false;
    float lastIncreaseMoneyTime = 0.0f;
    int capacity = 0;

    // ---- station protocol ----
    InteractableType interactableType() const override { return InteractableType::ATM; }
    bool showFillBar() const override { return false; }
    void Initialize() override;
    void OnExpend() override;
    void OnDisable() override;
    void Update() override;
    void LoadData() override;
    // Only the player, and not while the ATM panel is open.
    bool LoadInteraction(IInteractor* interactor) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    void UpdateCapacityText() override;
    void HandedTo(IInteractor* who, const CollectableObject& item) override;
    bool IsFull() override { return Room() <= 0; }

    // Bales that may still come: capacity less those flying in and those held.
    int Room() const;
    // Makes `count` bales at the spawn point and flies those that fit into
    // free slots over `seconds` in all; each counts once it has landed.
    void AddBales(int count, float seconds);
    bool IsCollecting() const { return collecting; }

    // ---- saving ----
    void WriteSerializedData(std::string& out) const override;
    // The record with its values clamped (capacity to [1, MAX_CAPACITY],
    // bales to [0, capacity]), logged once with the station id when that
    // changed anything; nothing (logged) when it is not an
    // {OwnedMoneyAmount, Capacity} object.
    static std::optional<ATMSaveData> ParseRecord(const std::string& text, const std::string& stationId);

private:
    static Routine Collect(Ref<ATMInteractable> self, Ref<IInteractor> interactor, InteractionEndCheck check);
    int PerBale() const;

    bool collecting = false;
};

}  // namespace tt
