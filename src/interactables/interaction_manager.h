// InteractionManager: the registry of every station and every character that
// uses them, and the range, availability, priority and stock queries the
// player brain, the AI brains, staff and frenzy logic ask. Stations register
// themselves when first enabled and leave when destroyed; brains add and
// remove themselves. One per run (Singleton); main thread, any frame phase.
// The "...Into" forms fill a caller's reused buffer for per-frame callers.
#pragma once
#include <limits>
#include <string_view>
#include <vector>

#include "carry/collectable_object.h"
#include "core/singleton.h"
#include "economy/money_ledger.h"
#include "engine/function.h"
#include "interactables/interactable.h"

namespace tt {

class IStockHolder;

class InteractionManager : public Singleton<InteractionManager> {
public:
    TT_SINGLETON(InteractionManager)

    static constexpr float NO_DISTANCE = std::numeric_limits<float>::max();
    // Two transforms closer than this count as at the same spot.
    static constexpr float OBJECT_RANGE_METERS = 0.5f;

    using InteractableFilter = Func<bool(Interactable*)>;

    InteractionManager();

    // ---- registry ----
    void AddInteractableObject(Interactable* interactable);
    void RemoveInteractableObject(Interactable* interactable);
    void AddInteractor(IInteractor* interactor);
    void RemoveInteractor(IInteractor* interactor);
    void ClearInteractables() { interactables.clear(); }
    void ClearInteractors() { interactors.clear(); }
    const std::vector<Interactable*>& GetAllInteractables() const { return interactables; }
    const std::vector<Ref<IInteractor>>& GetAllInteractors() const { return interactors; }

    // The player's brain (the first Saler interactor), cached once found.
    IInteractor* GetMainInteractor();
    // Ordinal comparison; null (and an error line) for an unknown id.
    Interactable* GetInteractableById(std::string_view id) const;

    // ---- availability ----
    // Registered order; Invalid matches every kind; an empty filter accepts all.
    template <class T = Interactable>
    std::vector<T*> GetAllAvailableInteractables(InteractableType type,
                                                 const InteractableFilter& filter = {}) const {
        std::vector<T*> out;
        for (Interactable* it : interactables)
            if (Accepts(it, type, filter))
                if (T* t = dynamic_cast<T*>(it)) out.push_back(t);
        return out;
    }
    void GetAllAvailableInteractablesInto(InteractableType type, const InteractableFilter& filter,
                                          std::vector<Interactable*>& out) const;
    // Available or not, height ignored.
    std::vector<Interactable*> GetAllInteractablesInRange(Transform* transform) const;
    void GetAllInteractablesInRangeInto(Transform* transform, std::vector<Interactable*>& out) const;
    std::vector<Interactable*> GetAllAvailableInteractablesInRange(Transform* transform) const;
    void GetAllAvailableInteractablesInRangeInto(Transform* transform, std::vector<Interactable*>& out) const;

    // The AI's choice among list: a higher Priority always wins, then the nearer
    // (3D distance); on an exact tie the earlier stays. minDistance is read as
    // the distance to beat and left at the chosen one's.
    template <class T>
    static T* GetInteractableObjInRange(const std::vector<T*>& list, Transform* transform,
                                        float& minDistance) {
        T* choice = nullptr;
        int bestPriority = -1;
        for (T* station : list)
            if (ConsiderForChoice(station, transform, choice != nullptr, bestPriority, minDistance))
                choice = station;
        return choice;
    }

    // ---- range tests ----
    // Strictly closer than InteractionRange to the station's reference point.
    // The same test from a place already worked out (a scan over every station).
    static bool InRangeFrom(const Vec3& from, const Interactable* interactable, bool ignoreHeight,
                            float& distance);
    static bool CheckInRange(Transform* transform, const Interactable* interactable, bool ignoreHeight,
                             float& distance);
    static bool CheckInRange(Transform* transform, const Interactable* interactable, bool ignoreHeight);
    static bool CheckInRangeObject(Transform* transform, Transform* other, bool ignoreHeight,
                                   float& distance);
    static bool CheckInRangeObject(Transform* transform, Transform* other, bool ignoreHeight);

    // ---- kinds ----
    Interactable* GetCashRegister() const;
    // Uniformly random among the available ones.
    Interactable* GetVendingMachine() const;
    IInteractor* GetCustomerInteractor() const;
    int GetAvailableSewingMachineCount() const;

    // ---- stock (Container-kind stations) ----
    std::vector<int> GetAvailableProducts(CharacterType characterType) const;
    // The same into a caller's reused buffer (cleared first).
    void GetAvailableProductsInto(CharacterType characterType, std::vector<int>& out) const;
    // A random stocked match when there is one, else a random empty match
    // (one draw either way); allocates nothing.
    Interactable* GetAvailableContainerByProductId(CharacterType characterType, int productId) const;
    std::vector<Interactable*> GetAvailableContainers(bool checkIsEmpty) const;
    // Containers customers take from.
    std::vector<Interactable*> GetAllAvailableShelves(bool checkIsEmpty) const;
    std::vector<Interactable*> GetAllFullShelves() const;
    // 0/0 with no shelf: every comparison with the result is false.
    float GetNotEmptyShelvesRatio() const;
    float GetFullShelvesRatio() const;

    // Pays a price from the player: whole money bales from her back first,
    // then the rest from the coin balance (breaking one more bale when the
    // loose coins do not cover it). All or nothing: false, and nothing taken,
    // when her balance cannot cover the price. A price of 0 or less is free.
    // What was paid goes into the ledger under kind.
    bool RemoveCashFromMainInteractor(int cost, SpendKind kind = SpendKind::Other);
    void CloseAllInteractionCapacityText();

private:
    bool TakeCashFromMainInteractor(int cost);
    static bool Accepts(Interactable* it, InteractableType type, const InteractableFilter& filter);
    static bool ConsiderForChoice(Interactable* station, Transform* transform, bool haveChoice,
                                  int& bestPriority, float& minDistance);
    static IStockHolder* StockOf(Interactable* it);

    std::vector<Interactable*> interactables;
    std::vector<Ref<IInteractor>> interactors;
    Ref<IInteractor> mainInteractor;
    std::vector<CollectableObject> droppedScratch;  // reused by RemoveCashFromMainInteractor
    std::vector<Interactable*> scratch;             // iteration copy for CloseAllInteractionCapacityText
};

}  // namespace tt
