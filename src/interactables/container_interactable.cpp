/*
 * Keeps the stock of one station and decides who may add to it or take from it. LoadInteraction
 * checks the interactor's type, what they carry and the stock, and EndInteraction then starts the
 * coroutine that fills, gives or gives without limit. The stock is described by the
 * ownedItemAmount count, the objectDatas list with its heldRest overflow count, and the slot
 * states, so a change to one usually needs the others changed too. Initialize comes before any
 * hand-over, since it gathers the slots and resolves objectData, on which the pool types and the
 * getter check depend.
 */
#include "interactables/container_interactable.h"

#include <fmt/format.h>

#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "core/interactable_save_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/capacity_canvas.h"
#include "interactables/container_slot.h"
#include "presentation/mat_service.h"
#include "ui/game_play_panel.h"
#include "ui/panel_manager.h"
#include "ui/warning_text.h"

namespace tt {

TT_REGISTER_COMPONENT(ContainerInteractable);

namespace {
const std::string EMPTY_ICON;

bool Contains(const std::vector<CharacterType>& list, CharacterType type) {
    for (CharacterType t : list)
        if (t == type) return true;
    return false;
}

// A null interactor counts as not the player, so callers need no check of their own.
bool IsPlayer(IInteractor* interactor) {
    return interactor && interactor->characterType() == CharacterType::Saler;
}

// A missing interactor or controller reads as standing still, so it does not block a hand-over.
bool IsWalking(IInteractor* interactor) {
    ICharacterController* c = interactor ? interactor->characterController() : nullptr;
    return c && c->IsCharacterWalking();
}

// The pair lookup answers nothing for the single Hands point the characters
// wear, so the concrete point is asked as well.
bool HoldsInHands(CarryController* carry, int itemId) {
    if (!carry) return false;
    if (!carry->GetAllCarriedObjectById(CarryPointType::Hands, itemId).empty()) return true;
    CarryPoint* hands = carry->GetPoint(CarryPointType::Hands);
    return hands && hands->HoldsId(itemId);
}
}  // namespace

ContainerInteractable::ContainerInteractable() {
    objectDatas.reserve(16);
    dropScratch.reserve(2);
}

void ContainerInteractable::Reflect(Reflector& r) {
    Interactable::Reflect(r);
    r.Field("IsLimitless", isLimitless);
    r.Field("SpawnPoint", spawnPoint);
    r.Field("IsUseWaitSlot", isUseWaitSlot);
    r.Field("CapacityCanvas", capacityCanvas);
    r.Field("Fillers", Fillers);
    r.Field("Getters", Getters);
    r.Field("TakesOwnProduct", takesOwnProduct);
    r.Field("OwnedItemAmount", startingItemAmount);
    // Only reading copies the authored amount into the live count. When the fields are written
    // out, startingItemAmount is used, so stock gained or lost during play does not leak into the
    // authored value.
    if (r.IsReading()) ownedItemAmount = startingItemAmount;
    r.Field("StartingColor", startingColor);
    r.Field("StartingColorType", startingColorType);
    r.Field("ShelfAmountCanvasParticle", shelfAmountCanvasParticle);
}

// ---- lifecycle ----

void ContainerInteractable::OnEnable() {
    InteractableSaveService::Instance()->AddSaveable(this);
    Interactable::OnEnable();
}

void ContainerInteractable::OnDestroy() {
    // At shutdown the save service may already be gone, so it is asked for only while it is
    // available.
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RemoveSaveable(this);
    Interactable::OnDestroy();
}

void ContainerInteractable::CollectSlots() {
    // Both lists are rebuilt from scratch, so a second call leaves no duplicates. Inactive
    // children are searched too, and then only those whose own flag is on are kept.
    slots.clear();
    // Read while the container itself may still be activating: the slots'
    // own flags say which ones are authored as in use.
    std::vector<ContainerSlot*> found = gameObject()->GetComponentsInChildren<ContainerSlot>(true);
    slots.reserve(found.size());
    for (ContainerSlot* s : found)
        if (s->gameObject()->activeSelf()) slots.emplace_back(s);
    waitslots.clear();
    if (isUseWaitSlot) {
        for (WaitSlot* w : gameObject()->GetComponentsInChildren<WaitSlot>(true)) {
            if (!w->gameObject()->activeSelf()) continue;
            // Wait slots start out free whatever state they were authored with.
            w->slotState = SlotState::Empty;
            waitslots.emplace_back(w);
        }
    }
}

void ContainerInteractable::Initialize() {
    // Guards against a second run, which would gather the slots again and drop the references held
    // so far.
    if (isInitialize) return;
    if (!ignoreContainerInit) {
        // An endless source gets no slots and no wait slots, so the slot searches on it find
        // nothing.
        if (!isLimitless) CollectSlots();
        UpdateCapacityText();
        const InteractionData* data = interactionData();
        objectData =
            data ? CollectableObjectService::GetCollectableObjectData(data->CollectableObjectId) : nullptr;
        // Only logged: the station goes on with a null objectData, its pool types read Undefined
        // and LoadInteraction turns getters away.
        if (!objectData) Log::Error("{}: station '{}' names no catalogue product", name(), InteractionId);
    }
    // Runs even with ignoreContainerInit set, which skips just the container's own part.
    Interactable::Initialize();
}
// Resolved on first use and then kept, so changing startingColor or startingColorType afterwards
// has no effect. When the colour is UNDEFINED or the lookup finds nothing, the result carries just
// the authored colour group and type, and the lookup is not tried again.
const GMat& ContainerInteractable::StartingMat() const {
    if (!startingMatResolved) {
        startingMatResolved = true;
        startingMatCache = GMat{};
        startingMatCache.matColorGroup = startingColor;
        startingMatCache.matType = startingColorType;
        if (startingColor != MatColorGroup::UNDEFINED)
            if (const GMat* m = MatService::GetMat(startingColor, startingColorType)) startingMatCache = *m;
    }
    return startingMatCache;
}
// ---- stock ----

PoolType ContainerInteractable::StorageType() const {
    // Needs both the product and the station's data, because the showType of the station picks
    // which of the product's looks is pooled here. CarryType depends on the product alone.
    const InteractionData* data = interactionData();
    if (!objectData || !data) return PoolType::Undefined;
    return objectData->GetShowPoolType(data->showType);
}

PoolType ContainerInteractable::CarryType() const {
    return objectData ? objectData->CarryType : PoolType::Undefined;
}

int ContainerInteractable::GetCapacity() const {
    if (isLimitless) return LIMITLESS_CAPACITY;
    const InteractionData* data = interactionData();
    return data ? data->Capacity : 0;
}

bool ContainerInteractable::IsFull() {
    if (isLimitless) return false;
    // Compares with <= rather than == because the free count can drop below zero:
    // AddItemToObjectDatas raises the stock without looking at the capacity.
    return GetAvailableCount() <= 0;
}

// Free places left after landed items and those still flying in. With a capacity of 6, 3 items
// owned and 2 slots Filling, 6 - 2 - 3 leaves 1.
int ContainerInteractable::GetAvailableCount() const {
    return GetCapacity() - GetSlotCountByStateType(SlotState::Filling) - ownedItemAmount;
}

// An endless source is never empty, even with an ownedItemAmount of 0.
bool ContainerInteractable::IsEmpty() const {
    return !isLimitless && ownedItemAmount <= 0;
}

bool ContainerInteractable::CanCharacterInteract(CharacterType type) const {
    return Contains(Getters, type);
}

bool ContainerInteractable::IsFiller(CharacterType type) const {
    return Contains(Fillers, type);
}

// Without interaction data the supply id is returned, even when takesOwnProduct is set.
int ContainerInteractable::FillItemId() const {
    const InteractionData* data = interactionData();
    if (takesOwnProduct && data) return data->CollectableObjectId;
    return CollectableObjectService::SUPPLY_ID;
}

ContainerSlot* ContainerInteractable::GetSlotByStateType(SlotState state, bool inverse) {
    return FindSlotByStateType(state, inverse);
}

// Forward search stops at the first match; with inverse the loop runs to the end and keeps
// overwriting found, so the last match wins. References whose slot is gone are skipped.
ContainerSlot* ContainerInteractable::FindSlotByStateType(SlotState state, bool inverse) const {
    ContainerSlot* found = nullptr;
    for (const Ref<ContainerSlot>& r : slots) {
        ContainerSlot* s = r.Get();
        if (!s || s->slotState() != state) continue;
        if (!inverse) return s;
        found = s;
    }
    return found;
}

int ContainerInteractable::GetSlotCountByStateType(SlotState state) const {
    int n = 0;
    for (const Ref<ContainerSlot>& r : slots)
        if (ContainerSlot* s = r.Get(); s && s->slotState() == state) ++n;
    return n;
}

WaitSlot* ContainerInteractable::GetWaitSlotByStateType(SlotState state) const {
    for (const Ref<WaitSlot>& r : waitslots)
        if (WaitSlot* w = r.Get(); w && w->slotState == state) return w;
    return nullptr;
}

Transform* ContainerInteractable::SpawnPoint() const {
    Transform* t = spawnPoint.Get();
    return t ? t : transform();
}

// The reference is stored before the null check, so an item whose object could not be made is
// still valid stock, merely unshown.
void ContainerInteractable::PaintAndPlace(CollectableObject& item, GameObject* go, const Vec3& position) {
    item.ActiveGameObject = go;
    if (!go) return;
    MatService::PaintItem(go, item.ObjectMat);
    go->transform()->SetPosition(position);
}

CollectableObject ContainerInteractable::CreateObject(const Vec3& position) {
    // Falls back to id 0 when the product was not resolved.
    CollectableObject item(objectData ? objectData->Id : 0, StartingMat());
    PaintAndPlace(item, PoolingSystem::Instance()->Create(StorageType(), transform()), position);
    return item;
}

void ContainerInteractable::AddItem(const Vec3& position) {
    AddItem(CreateObject(position), nullptr);
}

// Lands one item. slot is the one it was flying to, or null to take the first Empty one.
void ContainerInteractable::AddItem(const CollectableObject& item, ContainerSlot* slot) {
    // Compares the landed count alone, not GetAvailableCount, which already counts this item's own
    // Filling slot. With capacity 6, 5 owned and 1 Filling, the free count is 0, yet 5 < 6 lets
    // the item land.
    if (ownedItemAmount < GetCapacity()) {
        ++ownedItemAmount;
        if (!slot) slot = GetSlotByStateType(SlotState::Empty);
        if (slot) {
            slot->FillSlot(item, PoolType::Empty, nullptr, true);
            // The slot's content is stored rather than the item passed in, so the list entry and
            // the slot name the same shown object; DeleteItem finds the slot by comparing those.
            objectDatas.push_back(slot->GetSlotContent());
        } else {
            // Room in the count but no slot to show it: the object goes back to its pool and a
            // copy without it is held.
            if (GameObject* go = item.ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(StorageType(), go);
            CollectableObject kept = item;
            kept.ActiveGameObject.Reset();
            HoldUnshown(kept);
        }
    } else {
        // No room at all: the shown object must not be stranded outside its pool,
        // nor the slot it was flying to left waiting.
        if (GameObject* go = item.ActiveGameObject.Get())
            PoolingSystem::Instance()->Destroy(StorageType(), go);
        if (slot && slot->slotState() == SlotState::Filling) slot->SetSlotState(SlotState::Empty);
    }
    UpdateCapacityText();
}

// Adds to the count and the list without checking capacity or filling a slot; both are up to the
// caller.
void ContainerInteractable::AddItemToObjectDatas(const CollectableObject& item) {
    ++ownedItemAmount;
    if (item.ActiveGameObject)
        objectDatas.push_back(item);
    else
        HoldUnshown(item);
    UpdateCapacityText();
}

// Once the list has reached RestCap, further unshown items of one kind are only counted. With a
// cap of 20 and 20 entries, the next such item sets restKind and makes heldRest 1, and another of
// that kind makes it 2. A negative cap means every item gets its own entry. ownedItemAmount is
// left to the caller.
void ContainerInteractable::HoldUnshown(const CollectableObject& item) {
    const int cap = RestCap();
    const bool atCap = cap >= 0 && objectDatas.size() >= static_cast<std::size_t>(cap);
    if (atCap && !item.ActiveGameObject && (heldRest == 0 || SameKind(item, restKind))) {
        if (heldRest == 0) restKind = CollectableObject(item.CollectableObjectId, item.ObjectMat);
        ++heldRest;
        return;
    }
    // Below the cap, or another kind than the counted one: an entry of its own.
    objectDatas.push_back(item);
}

// Takes from the counted rest before the list. The caller must know something is held, since
// back() on an empty list is undefined, and must lower ownedItemAmount itself.
CollectableObject ContainerInteractable::TakeTop() {
    if (heldRest > 0) {
        --heldRest;
        return restKind;
    }
    CollectableObject item = objectDatas.back();
    objectDatas.pop_back();
    return item;
}

std::optional<CollectableObject> ContainerInteractable::GetItemFromContainer() {
    if (IsEmpty()) {
        Log::Error("{}", NOT_ENOUGH_ITEMS_MESSAGE);
        return std::nullopt;
    }
    // The count can be above zero, or the source endless, while no entry is listed; there is then
    // nothing to copy.
    if (objectDatas.empty()) return std::nullopt;
    // Copied before DeleteItem, which removes the entry and returns its shown object to the pool.
    // The copy's stale reference is then cleared and a fresh object made at the spawn point.
    CollectableObject item = objectDatas.back();
    DeleteItem(1);
    item.ActiveGameObject.Reset();
    PaintAndPlace(item, PoolingSystem::Instance()->Create(StorageType(), transform()),
                  SpawnPoint()->Position());
    return item;
}

// Removes up to count items from the end of the list, stopping early when it runs out. An endless
// source is left untouched.
void ContainerInteractable::DeleteItem(int count) {
    if (isLimitless) return;
    const PoolType storage = StorageType();
    for (int n = 0; n < count && !objectDatas.empty(); ++n) {
        const CollectableObject& item = objectDatas.back();
        --ownedItemAmount;
        GameObject* shown = item.ActiveGameObject.Get();
        for (const Ref<ContainerSlot>& r : slots) {
            ContainerSlot* s = r.Get();
            if (!s || s->slotState() == SlotState::Empty) continue;
            // Entries are tied to slots only by their shown object, so an unshown item frees no
            // slot.
            if (shown && s->GetSlotContent().ActiveGameObject.Get() == shown) {
                s->EmptySlot(storage);
                break;
            }
        }
        if (shown) PoolingSystem::Instance()->Destroy(storage, shown);
        objectDatas.pop_back();
    }
    UpdateCapacityText();
}

// Puts a carried item back into stock. activeType must be the pool its current object came from,
// which can differ from StorageType, the look it gets again in the slot.
void ContainerInteractable::DropBackItem(const CollectableObject* item, PoolType activeType) {
    if (!item) return;
    if (GameObject* go = item->ActiveGameObject.Get()) PoolingSystem::Instance()->Destroy(activeType, go);
    // An endless source takes the item back by simply letting it vanish; neither count nor list
    // changes.
    if (isLimitless) return;
    ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
    if (!slot) return;  // no room: the item is lost
    // Built from id and material only, so the copy does not point at the object just returned to
    // its pool.
    CollectableObject copy(item->CollectableObjectId, item->ObjectMat);
    // An item without a colour of its own takes the station's starting material; otherwise null is
    // passed.
    const GMat* material =
        copy.ObjectMat.matColorGroup == MatColorGroup::UNDEFINED ? &StartingMat() : nullptr;
    slot->FillSlot(copy, StorageType(), material, true);
    ++ownedItemAmount;
    objectDatas.push_back(slot->GetSlotContent());
    UpdateCapacityText();
}

// ---- display ----

void ContainerInteractable::UpdateCapacityText() {
    CapacityCanvas* canvas = capacityCanvas.Get();
    if (!canvas) return;
    if (!isLimitless) {
        // IsFull also counts items in flight, so MAX can appear before the last one has landed.
        if (IsFull()) {
            canvas->ShowText();
            canvas->UpdateCapacityText("MAX", false);
        } else {
            canvas->HideText();
        }
        return;
    }
    // Room for "x", the longest int at 11 characters and the terminator. The limit of size minus
    // one keeps a place for the terminator, which format_to_n does not write.
    char buffer[24];
    auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "x{0}", ownedItemAmount).out;
    *end = '\0';
    // Tests the raw count because IsEmpty is always false for an endless source.
    const bool empty = ownedItemAmount <= 0;
    canvas->UpdateCapacityText(buffer, empty);
    if (empty)
        canvas->StartEmptyContainerIconEffect();
    else
        canvas->StopEmptyContainerIconEffect();
}

void ContainerInteractable::ShowCapacity() {
    CapacityCanvas* canvas = capacityCanvas.Get();
    // The flag lets the balloon effect start once per showing, and HideCapacity undoes it only if
    // it was started.
    if (!canvas || isShowingIndicator) return;
    canvas->ShowCapacityBalloonEnlargeEffect();
    isShowingIndicator = true;
}

void ContainerInteractable::HideCapacity() {
    CapacityCanvas* canvas = capacityCanvas.Get();
    if (!canvas || !isShowingIndicator) return;
    canvas->HideCapacityBalloonEnlargeEffect();
    isShowingIndicator = false;
}

void ContainerInteractable::ShowIcon(bool playParticle) {
    if (CapacityCanvas* canvas = capacityCanvas.Get(); canvas && objectData)
        canvas->ShowIcon(objectData->Icon, playParticle);
    if (GameObject* p = shelfAmountCanvasParticle.Get()) p->SetActive(true);
}

void ContainerInteractable::IconEffect() {
    if (CapacityCanvas* canvas = capacityCanvas.Get()) canvas->IconEffect();
}

void ContainerInteractable::SetContainerIcon() {
    if (CapacityCanvas* canvas = capacityCanvas.Get()) canvas->SetContainerIcon(GetIcon());
}

void ContainerInteractable::ShowText() {
    CapacityCanvas* canvas = capacityCanvas.Get();
    if (!canvas) return;
    if (isLimitless)
        canvas->HideText();
    else
        canvas->ShowText();
}

void ContainerInteractable::HideText() {
    if (CapacityCanvas* canvas = capacityCanvas.Get()) canvas->HideText();
}

// Null for no currency, for anyone but the player, and when there is no panel manager, so both
// enlarge effects then do nothing.
static GamePlayPanel* PanelFor(IInteractor* interactor, CurrencyType currency) {
    if (currency == CurrencyType::None || !IsPlayer(interactor) || !PanelManager::IsAvailable())
        return nullptr;
    return PanelManager::Instance()->GetGamePlayPanel();
}

void ContainerInteractable::ShowEnlargeEffectUI(IInteractor* interactor, CurrencyType currency) {
    if (GamePlayPanel* panel = PanelFor(interactor, currency)) panel->ShowEnlargeEffectByType(currency);
}

void ContainerInteractable::HideEnlargeEffectUI(IInteractor* interactor, CurrencyType currency) {
    if (GamePlayPanel* panel = PanelFor(interactor, currency)) panel->HideEnlargeEffectByType(currency);
}

const std::string& ContainerInteractable::GetIcon() const {
    if (objectData && !objectData->BagIcon.empty()) return objectData->BagIcon;
    return Interactable::GetIcon();
}

void ContainerInteractable::OnExpend() {
    Interactable::OnExpend();
    for (const CollectableObject& item : objectDatas)
        if (GameObject* go = item.ActiveGameObject.Get()) Tween::Scale(go->transform(), 1.0f, 0.1f);
}

// ---- protocol ----

bool ContainerInteractable::LoadInteraction(IInteractor* interactor) {
    if (!interactor || !IsAvailable()) return false;
    const CharacterType type = interactor->characterType();
    CarryController* carry = interactor->carryController();
    // Fillers are tested first, so a type in both lists is held to the filler's conditions here.
    if (IsFiller(type)) {
        if (!HoldsInHands(carry, FillItemId())) return false;
        if (IsFull() || IsWalking(interactor)) return false;
    } else if (CanCharacterInteract(type)) {
        if (IsEmpty() || !carry || !objectData) return false;
        if (carry->CheckIsFull(objectData->CarryPointsType)) {
            // The order matters: other characters never reach ReportFullOnce, and the player's
            // report is asked for even while another warning is on screen.
            if (IsPlayer(interactor) && carry->ReportFullOnce(objectData->CarryPointsType) &&
                !WarningText::IsWarningShowing)
                WarningText::ShowWarning(WarningTextType::DefaultWarning, WarningType::StorageFull, 125.0f,
                                         true, 125.0f, 3.0f, 3.0f);
            return false;
        }
    } else {
        return false;
    }
    // Reached only when every check has passed, so a refused interactor sees no beacon effect and
    // starts nothing.
    PlayBeaconInteractEffect(interactor);
    FinalLoadInteraction(interactor);
    return true;
}

void ContainerInteractable::EndInteraction(IInteractor* interactor, bool isCompleted,
                                           InteractionEndCheck checkOnEnd) {
    if (!interactor) return;
    const CharacterType type = interactor->characterType();
    if (isCompleted && IsFiller(type) && !IsWalking(interactor)) {
        // The routine gets Refs instead of raw pointers because it outlives this call, and the
        // station or the character may be destroyed meanwhile.
        StartCoroutine(FillRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor)));
    } else if (isCompleted && CanCharacterInteract(type)) {
        if (IsEmpty()) {
            // Stock may have run out since LoadInteraction; with nothing to give, the interaction
            // is closed at once instead of by a routine.
            FinalEndInteraction(interactor);
        } else if (isLimitless) {
            StartCoroutine(
                LimitlessGiveRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor)));
        } else {
            // Range is sampled now, at the end of the interaction, and handed to the routine as a
            // fixed answer.
            const bool inRange = interactor->CheckInRange(this);
            StartCoroutine(GiveRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor),
                                       std::move(checkOnEnd), inRange));
        }
    } else if (!isCompleted) {
        // A broken-off interaction starts no routine, so it has to be closed here.
        FinalEndInteraction(interactor);
    }
    // A filler that is still walking keeps its interaction until it leaves.
}

}  // namespace tt
