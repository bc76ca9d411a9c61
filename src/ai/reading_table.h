// ReadingTable: a seat with a stock of consumable items (its book container)
// and a cash container where the visitor pays; customers use it as a makeup
// desk, and the customer spawn points cap their count by the free ones. It
// takes one occupant at a time and joins ReadingTableManager one second
// after it is enabled, leaving it when disabled (a table switched off sooner
// never joins). Its record is saved under its id. Lives on a level object.
#pragma once
#include <string>

#include "core/saveable_interactable.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tt {

class CashRegisterInteractable;
class UnlimitedSlotContainerInteractable;
struct ReadingTableData;

class ReadingTable : public Component, public ISaveableInteractable {
public:
    TT_COMPONENT(ReadingTable)
    static constexpr float REGISTER_DELAY_SECONDS = 1.0f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // False when someone already sits here; the first occupant stays.
    bool Occupy(GameObject* interactor);
    // Frees the seat only when occupant is the one sitting here: a visitor
    // leaving late must not throw out the one who sat down since.
    bool UnOccupy(GameObject* occupant);
    // Only the occupant's visit counts.
    void Interact(GameObject* interactor);
    virtual void UpdateUI() {}
    // The book container is available.
    bool IsAvailable() const;
    bool HasBook() const;
    int BookCount() const;
    // Seconds a visitor sits (the data's readingTime).
    float InteractionTime() const;

    // A seat whose occupant no longer exists counts as free.
    bool IsOccupied() const { return isOccupied && currentInteractor; }
    GameObject* CurrentInteractor() const { return currentInteractor.Get(); }
    Transform* ChairTransform() const { return chairTransform.Get(); }
    CashRegisterInteractable* CashContainer() const { return cashContainer.Get(); }
    UnlimitedSlotContainerInteractable* BookContainer() const { return bookContainer.Get(); }
    bool IsLoaded() const { return loaded; }

    // ISaveableInteractable
    std::string ID() const override { return interactableID; }
    void WriteID(std::string& out) const override { out = interactableID; }
    std::string GetSerializedData() const override;
    void WriteSerializedData(std::string& out) const override;

    // ---- authored ----
    std::string interactableID;
    std::string readingTableDataPath;
    Ref<CashRegisterInteractable> cashContainer;
    Ref<UnlimitedSlotContainerInteractable> bookContainer;
    Ref<Transform> chairTransform;

private:
    static Routine RegisterLater(Ref<ReadingTable> self);
    static Routine UpdateUILater(Ref<ReadingTable> self);
    const ReadingTableData* Data() const;

    bool isOccupied = false;
    Ref<GameObject> currentInteractor;
    bool loaded = false;
    Coroutine registering;
    mutable const ReadingTableData* dataCache = nullptr;
    mutable bool dataLoadTried = false;
};

}  // namespace tt
