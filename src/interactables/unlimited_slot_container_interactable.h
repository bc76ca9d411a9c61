// UnlimitedSlotContainerInteractable: a container whose slots are laid out
// on a grid at start and which makes one more slot whenever it needs one, so
// its pile (money at a till) can grow without a slot limit. A limitless pile
// shows at most MaxShownSlots bales: those beyond (paid while nobody collects, or
// restored beyond the slots) are held unshown, so a pile left alone for hours
// keeps its whole value without growing the world. Lives on a station object
// of the level; main thread, game-logic phases.
#pragma once
#include "interactables/container_interactable.h"

namespace tt {

class UnlimitedSlotContainerInteractable : public ContainerInteractable {
public:
    TT_COMPONENT(UnlimitedSlotContainerInteractable)
    static constexpr int DEFAULT_INITIAL_SLOT_COUNT = 50;
    static constexpr int DEFAULT_MAX_SHOWN_SLOTS = 100;

    void Reflect(Reflector& r) override;

    // ---- authored ----
    Ref<Transform> slotsParent;
    int initialSlotCount = DEFAULT_INITIAL_SLOT_COUNT;
    int maxShownSlots = DEFAULT_MAX_SHOWN_SLOTS;  // 0 or less: no cap
    Vec3 slotRotation{0.0f, -90.0f, 0.0f};
    Vec3 firstSlotLocalPosition{0.0f};
    Vec3 slotZOffset{0.0f};
    Vec3 slotYOffset{0.0f};
    Vec3 slotXOffset{0.0f};
    int slotXCapacity = 0;
    int slotZCapacity = 0;

    // ---- runtime ----
    bool dynamicSlot = false;
    bool limitlessPile = false;  // IsLimitless as authored (restoring clears that flag for a while)

    void Initialize() override;
    void LoadData() override;
    // A limitless pile has no upper bound (a till's earnings, offline income on
    // top of them), so it is kept whole, whatever the authored capacity; the
    // kinds with a capacity (kit trays, the tutorial's money) are clamped.
    bool KeepsWholeSavedPile() const override { return limitlessPile || isLimitless; }
    // A limitless pile with a shown cap counts what lies past it.
    int RestCap() const override;
    bool IsFull() override;
    bool IsEmpty() const override;

    // As the container's lookup, but with no slot in that state a new (empty)
    // slot is made and returned; a limitless pile that already shows
    // MaxShownSlots answers null instead, and the caller holds the bale
    // unshown. A limited pile never fails (it stops at its capacity).
    ContainerSlot* GetSlotByStateType(SlotState state, bool inverse = false) override;
    ContainerSlot* CreateNewSlot(int slotIndex, int slotIndexOffset);
    // Takes count items off the top; shown ones shrink away over animationTime
    // and go back to their pool.
    void DeleteItemWithAnimation(int count, float animationTime);

    // The grid place of slot i: layer, row and centred column.
    static Vec3 SlotLocalPosition(int i, int xCapacity, int zCapacity, const Vec3& first, const Vec3& xOffset,
                                  const Vec3& yOffset, const Vec3& zOffset);

protected:
    // Makes the slots at start; fixed grids of ready-made slots replace it.
    virtual void BuildSlots();
    Transform* SlotsParent() const;
};

}  // namespace tt
