// ContainerInteractable: a station holding items of one product - a shelf or
// table customers take from, a sewing machine's trays, the ticket table, or
// an endless source of raw items. Fillers bring raw items (each becomes one
// product), getters take products onto their carry points; the hand-overs
// run as timed routines owned by the station. The held items are saved per
// station id (container_record.h); the hand-overs live in
// container_hand_overs.cpp. Lives on a scene object of the level; main
// thread, game logic.
//
// Stock: `ownedItemAmount` counts the landed items; the filled slots show them
// (items past the slots are held unshown); a filling slot's item is still in
// the air and counts as full, so GetAvailableCount never lets two land in one.
#pragma once
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "carry/collectable_object.h"
#include "core/presentation_types.h"
#include "core/saveable_interactable.h"
#include "engine/component_factory.h"
#include "interactables/container_hand_overs.h"
#include "interactables/container_record.h"
#include "interactables/hand_over_pace.h"
#include "interactables/interactable.h"
#include "interactables/istock_holder.h"

namespace tt {

class CapacityCanvas;
class ContainerSlot;
class WaitSlot;

class ContainerInteractable : public Interactable, public ISaveableInteractable, public IStockHolder {
public:
    TT_COMPONENT(ContainerInteractable)
    static constexpr int LIMITLESS_CAPACITY = INT_MAX;
    static constexpr const char* NOT_ENOUGH_ITEMS_MESSAGE = "Yeterli rulo yok";
    static constexpr int MAX_ROUTINES = HandOverFlights::MAX;  // hand-overs running at once on one station

    ContainerInteractable();
    void Reflect(Reflector& r) override;

    // ---- authored ----
    bool isLimitless = false;
    Ref<Transform> spawnPoint;
    bool isUseWaitSlot = false;
    Ref<CapacityCanvas> capacityCanvas;
    std::vector<CharacterType> Fillers;
    std::vector<CharacterType> Getters;
    // Fillers bring this container's own product (finished goods, kept as
    // they are) instead of supply items that it turns into its product.
    bool takesOwnProduct = false;
    // The stock a station starts with before any save (content key
    // "OwnedItemAmount"); ownedItemAmount takes it when the station is read.
    int startingItemAmount = 0;
    MatColorGroup startingColor = MatColorGroup::UNDEFINED;
    MatType startingColorType = MatType::Normal;
    Ref<GameObject> shelfAmountCanvasParticle;

    // ---- runtime ----
    int ownedItemAmount = 0;
    std::vector<Ref<ContainerSlot>> slots;
    std::vector<Ref<WaitSlot>> waitslots;
    const CollectableObjectData* objectData = nullptr;
    float baseTransportTime = 0.5f;
    std::vector<CollectableObject> objectDatas;
    bool isShowingIndicator = false;
    bool ignoreContainerInit = false;
    bool loaded = false;

    // ---- station protocol ----
    InteractableType interactableType() const override { return InteractableType::Container; }
    // Loaded and started in the same frame: the hand-over itself takes the time.
    bool showFillBar() const override { return false; }
    void OnEnable() override;
    void OnDestroy() override;
    void Initialize() override;
    void LoadData() override;
    void OnExpend() override;
    const std::string& GetIcon() const override;
    bool LoadInteraction(IInteractor* interactor) override;
    void EndInteraction(IInteractor* interactor, bool isCompleted, InteractionEndCheck checkOnEnd) override;
    void ShowCapacity() override;
    void HideCapacity() override;

    // ---- saving ----
    std::string ID() const override { return InteractionId; }
    // Final: a kind with a record of its own overrides WriteSerializedData,
    // the one the save service calls, so both always answer the same record.
    std::string GetSerializedData() const final;
    // Held items beyond the capacity are let go from the top of the pile.
    std::string ClampToValidRange() override;
    // True for a pile with no upper bound (a till's), whose saved stock is
    // kept whole; every pile with a capacity is clamped to it on load.
    virtual bool KeepsWholeSavedPile() const { return isLimitless; }
    void WriteID(std::string& out) const override { out = InteractionId; }
    void WriteSerializedData(std::string& out) const override;

    // ---- stock ----
    virtual int GetCapacity() const;
    bool IsFull() override;
    virtual bool IsEmpty() const;
    int GetAvailableCount() const;
    bool HasGetter(CharacterType type) const override { return CanCharacterInteract(type); }
    int OwnedItemAmount() const override { return ownedItemAmount; }
    bool CanCharacterInteract(CharacterType type) const;
    bool IsFiller(CharacterType type) const;
    // The catalogue id a filler must carry in her hands to stock this container.
    int FillItemId() const;
    // The first slot in that state (the last with inverse), or null; never makes one.
    ContainerSlot* FindSlotByStateType(SlotState state, bool inverse = false) const;
    // The slot every routine places into or takes from: the one found here;
    // a pile that grows makes a new slot rather than fail.
    virtual ContainerSlot* GetSlotByStateType(SlotState state, bool inverse = false);
    int GetSlotCountByStateType(SlotState state) const;
    WaitSlot* GetWaitSlotByStateType(SlotState state) const;

    CollectableObject CreateObject(const Vec3& position);
    void AddItem(const Vec3& position);
    void AddItem(const CollectableObject& item, ContainerSlot* slot);
    void AddItemToObjectDatas(const CollectableObject& item);
    // The last held item with a new shown object at the spawn point; nothing
    // (logged) when the container is empty.
    std::optional<CollectableObject> GetItemFromContainer();
    virtual void DeleteItem(int count);
    void DropBackItem(const CollectableObject* item, PoolType activeType);

    // ---- display ----
    virtual void UpdateCapacityText();
    // An item of this station's has just left for who's back or hands (it is
    // theirs from now on); a money pile records the bale as earned here.
    virtual void HandedTo(IInteractor* who, const CollectableObject& item) {
        (void)who;
        (void)item;
    }
    void ShowIcon(bool playParticle);
    void IconEffect();
    void SetContainerIcon();
    void ShowEnlargeEffectUI(IInteractor* interactor, CurrencyType currency);
    void HideEnlargeEffectUI(IInteractor* interactor, CurrencyType currency);
    void ShowText();
    void HideText();

    // ---- accessors ----
    const std::vector<CharacterType>& FillerCharacterTypes() const { return Fillers; }
    const std::vector<CharacterType>& GetterCharacterTypes() const { return Getters; }
    Transform* SpawnPoint() const;
    const std::vector<Ref<ContainerSlot>>& Slots() const { return slots; }
    const std::vector<Ref<WaitSlot>>& Waitslots() const { return waitslots; }
    GameObject* ShelfAmountCanvasParticle() const { return shelfAmountCanvasParticle.Get(); }
    PoolType StorageType() const;
    PoolType CarryType() const;
    const GMat& StartingMat() const;
    // Hand-overs of this station still running (tests, debug views).
    int RunningRoutines() const;

protected:
    // Items whose flight is still under way, per running hand-over.
    int AcquireFlightCounter();
    void ReleaseFlightCounter(int index);
    int FlightsInAir(int index) const { return flights.InAir(index); }
    void LandOne(int index) { flights.Land(index); }
    // Every hand-over routine opens with this: the pace read from the
    // interactor and the product, a flight counter, the currency's enlarge effect.
    HandOverPace BeginHandOver(IInteractor* interactor);
    // ...and, once its items have landed, ends with this (the tills' too): the
    // flight counter and the enlarge effect are let go, the station's own
    // closing runs (if any), and the character is set free.
    void FinishHandOver(const HandOverPace& pace, const Ref<IInteractor>& interactor,
                        void (*closing)(ContainerInteractable&) = nullptr);
    // Resumes once every item of that flight counter has landed (or the station is gone).
    static WaitUntil AllLanded(Ref<ContainerInteractable> self, int flight);
    // One item's sound (player only; the pitch rises either way) and haptic.
    void PlayHandOverCue(IInteractor* interactor, AudioType sound, HandOverPace& pace);
    // The tills hand their piles over and take payments through these too.
    static Routine GiveRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor,
                               InteractionEndCheck checkOnEnd, bool checkInRange);
    void FlyIntoSlot(GameObject* shown, ContainerSlot* slot, float seconds, int flight);
    // With no slot for it: the item flies to the spawn point and is held unshown.
    void FlyToSpawnPoint(GameObject* shown, float seconds, int flight);

private:
    static Routine FillRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor);
    static Routine LimitlessGiveRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor);
    void ReturnLeftovers();
    void CollectSlots();
    void PaintAndPlace(CollectableObject& item, GameObject* go, const Vec3& position);

    HandOverFlights flights;
    std::vector<CollectableObject> dropScratch;
    mutable GMat startingMatCache;
    mutable bool startingMatResolved = false;
};

}  // namespace tt
