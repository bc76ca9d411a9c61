// VendingAutoInteractable: a vending machine that earns by itself - every
// moneyIncreaseTime seconds it adds moneyIncreaseAmount bales (up to its
// capacity; its fee, paid by customers elsewhere, plays no part), which fly
// from its spawn point into the pile. Only the player uses it, to empty it. Lives on a station object of the
// level; main thread, game-logic phases.
#pragma once
#include <vector>

#include "interactables/vending_interactable.h"

namespace tt {

class VendingAutoInteractable : public VendingInteractable {
public:
    TT_COMPONENT(VendingAutoInteractable)
    static constexpr float EARN_FLIGHT_SECONDS = 1.0f;

    void Reflect(Reflector& r) override;

    // ---- authored ----
    float moneyIncreaseTime = 20.0f;
    int moneyIncreaseAmount = 1;

    void Update() override;
    bool LoadInteraction(IInteractor* interactor) override;

    // One earning: as many bales as it earns and there is room for, in flight over totalSeconds.
    void Earn(float totalSeconds = EARN_FLIGHT_SECONDS);
    // Flies the bales (from the Money pool) into empty slots over totalSeconds;
    // each counts once it has landed. Bales beyond the room (bales in flight
    // take room) go back to their pool.
    void AddBales(std::vector<CollectableObject>& bales, float totalSeconds);

private:
    std::vector<CollectableObject> earnScratch;
};

}  // namespace tt
