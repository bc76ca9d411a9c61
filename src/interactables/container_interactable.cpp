/*
 * Keeps a station's stock of products and moves items one by one between it and the characters who
 * fill it or take from it. LoadInteraction decides whether a character may start; once the
 * interaction completes, EndInteraction starts a fill, give or limitless-give coroutine, which
 * ends the interaction itself when its last item has landed. The stock lives in objectDatas, with
 * ownedItemAmount as its count and the slots as its visible part, so code that changes one has to
 * keep the others in step. Initialize must collect the slots before LoadData runs, because
 * LoadData zeroes the stock of a station that has none. Stock is saved as a small JSON array and
 * read back all or nothing.
 */
#include "interactables/container_interactable.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object_service.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/game_utility.h"
#include "core/interactable_save_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "interactables/capacity_canvas.h"
#include "interactables/container_slot.h"
#include "presentation/audio_service.h"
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

// The player is recognised by the Saler type. A null interactor answers false, so callers can pass
// one whose character has already gone.
bool IsPlayer(IInteractor* interactor) {
    return interactor && interactor->characterType() == CharacterType::Saler;
}

// A character without a controller counts as standing still, so it can still fill a station.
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

// A hand-over needs both sides and a product; a station left without one
// still ends the interaction so the character is not held.
bool CanHandOver(ContainerInteractable* c, IInteractor* who) {
    if (c && who && c->objectData) return true;
    if (c && who) c->FinalEndInteraction(who);
    return false;
}
}  // namespace

// Reserving up front avoids early regrowth. The scratch list stays tiny because FillRoutine drops
// a single item per DropObject call and clears the list around it.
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
    // This is the authored starting stock. LoadData uses it only when there is no usable saved
    // record, and afterwards the same field is the live count.
    r.Field("OwnedItemAmount", ownedItemAmount);
    r.Field("StartingColor", startingColor);
    r.Field("StartingColorType", startingColorType);
    r.Field("ShelfAmountCanvasParticle", shelfAmountCanvasParticle);
}

// ---- lifecycle ----

void ContainerInteractable::OnEnable() {
    InteractableSaveService::Instance()->AddSaveable(this);
    Interactable::OnEnable();
}

// The service is asked for only while it reports itself available, since it may already be gone
// when objects are torn down at shutdown.
void ContainerInteractable::OnDestroy() {
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RemoveSaveable(this);
    Interactable::OnDestroy();
}

// The list order matters later: items go into the first Empty slot and are taken from the last
// Filled one, so the station empties in the reverse of its filling order. Calling this again
// rebuilds both lists from scratch.
void ContainerInteractable::CollectSlots() {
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
            // Wait slots start out free whatever state they held before, so a repeated collection
            // also drops old reservations.
            w->slotState = SlotState::Empty;
            waitslots.emplace_back(w);
        }
    }
}

// Runs its body once. With ignoreContainerInit set, the slots, capacity text and product lookup
// are all skipped and only the base initialization happens. A missing product is logged but not
// fatal: StorageType then answers Undefined and CanHandOver ends interactions without moving
// anything.
void ContainerInteractable::Initialize() {
    if (isInitialize) return;
    if (!ignoreContainerInit) {
        if (!isLimitless) CollectSlots();
        UpdateCapacityText();
        const InteractionData* data = interactionData();
        objectData =
            data ? CollectableObjectService::GetCollectableObjectData(data->CollectableObjectId) : nullptr;
        if (!objectData) Log::Error("{}: station '{}' names no catalogue product", name(), InteractionId);
    }
    Interactable::Initialize();
}

// ---- saving ----

// Written straight into one string (the record is stored on every hand-over,
// so no JSON tree is built for it); the same compact text a JSON dump gives.
std::string ContainerInteractable::GetSerializedData() const {
    std::string out;
    WriteSerializedData(out);
    return out;
}

// Replaces the contents of out but keeps its buffer, so a caller that passes the same string again
// avoids most allocations. Two items give text such as
// [{"Id":3,"MatColorGroup":1,"MatType":0},{"Id":3,"MatColorGroup":2,"MatType":0}], and an empty
// station gives []. The colour and type are written as enum numbers, so renumbering those enums
// changes what old records mean.
void ContainerInteractable::WriteSerializedData(std::string& out) const {
    out.clear();
    // Room for a full container at once, so a pile that grows keeps its
    // buffer; a limitless one grows it by doubling, not bale by bale.
    const std::size_t room = isLimitless ? 0 : static_cast<std::size_t>(std::max(GetCapacity(), 0));
    // The 2 is for the brackets. An item's fixed text with its comma takes 36 characters, so 44
    // leaves 8 for its three numbers; longer ones only make the string grow. A capacity of 10 asks
    // for 2 + 10 * 44 = 442 bytes.
    const std::size_t need = 2 + std::max(objectDatas.size(), room) * 44;
    if (out.capacity() < need) out.reserve(isLimitless ? need * 2 : need);
    out += '[';
    for (std::size_t i = 0; i < objectDatas.size(); ++i) {
        const CollectableObject& item = objectDatas[i];
        fmt::format_to(std::back_inserter(out), R"({}{{"Id":{},"MatColorGroup":{},"MatType":{}}})",
                       i ? "," : "", item.CollectableObjectId, static_cast<int>(item.ObjectMat.matColorGroup),
                       static_cast<int>(item.ObjectMat.matType));
    }
    out += ']';
}

// Trims stock that exceeds the capacity and reports what it did; an empty string means nothing had
// to change. With 12 items and a capacity of 10 it deletes the newest 2 and returns "12 items,
// room for 10". The count is copied first because DeleteItem lowers it.
std::string ContainerInteractable::ClampToValidRange() {
    const int capacity = GetCapacity();
    if (isLimitless || ownedItemAmount <= capacity) return {};
    const int held = ownedItemAmount;
    DeleteItem(held - capacity);
    return fmt::format("{} items, room for {}", held, capacity);
}

// Turns a saved record into items, or gives nullopt if any part of it is unusable, so a half-read
// record never replaces the authored stock. An empty array is a valid record: it returns an empty
// list, and LoadData then leaves the station empty instead of restocking it.
std::optional<std::vector<ContainerSaveData>> ContainerInteractable::ParseRecord(
    const std::string& text, const std::string& stationId) {
    Json doc;
    std::string reason;
    if (!ParseJson(text, doc, reason) || !doc.is_array()) {
        Log::Error("Container '{}': saved record is not a JSON array ({}); the authored stock is kept",
                   stationId, reason.empty() ? std::string("got ") + JsonKindName(doc) : reason);
        return std::nullopt;
    }
    std::vector<ContainerSaveData> items;
    items.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const Json& e = doc[i];
        ContainerSaveData d;
        int group = 0, type = 0;
        // The size test also rejects items with extra fields. The checks run left to right, so a
        // field is only read once it is known to exist.
        const bool shaped =
            e.is_object() && e.size() == 3 && e.contains("Id") && e.contains("MatColorGroup") &&
            e.contains("MatType") && JsonToNumber(e["Id"], d.Id, reason) &&
            JsonToNumber(e["MatColorGroup"], group, reason) && JsonToNumber(e["MatType"], type, reason);
        if (!shaped) {
            Log::Error(
                "Container '{}': saved item [{}] is not {{Id, MatColorGroup, MatType}}; the authored stock "
                "is kept",
                stationId, i);
            return std::nullopt;
        }
        d.matColorGroup = static_cast<MatColorGroup>(group);
        d.matType = static_cast<MatType>(type);
        // An id that has left the catalogue fails the whole record, not just this item.
        if (!CollectableObjectService::GetCollectableObjectData(d.Id)) {
            Log::Error("Container '{}': saved item [{}] names unknown item id {}; the authored stock is kept",
                       stationId, i, d.Id);
            return std::nullopt;
        }
        items.push_back(d);
    }
    return items;
}

// Looks the material up on first use and keeps it, including when the lookup finds nothing; the
// bare colour and type are then the result. Changing startingColor or startingColorType after the
// first call has no effect. The returned reference points at the cached member, so callers may
// pass its address on.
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

// Rebuilds a look from its two saved values. If the material service does not know the pair, the
// values themselves are kept, so the next save writes back the same numbers.
static GMat LookOf(MatColorGroup group, MatType type) {
    GMat look;
    look.matColorGroup = group;
    look.matType = type;
    if (group != MatColorGroup::UNDEFINED)
        if (const GMat* m = MatService::GetMat(group, type)) look = *m;
    return look;
}

// Restores the stock from the saved record, or from the authored amount if there is none.
// Initialize collects no slots for a limitless station, so such a station takes the early exit and
// starts at zero.
void ContainerInteractable::LoadData() {
    loaded = true;
    std::optional<std::string> saved = InteractableSaveService::Instance()->GetSerializedData(this);
    if (slots.empty()) {
        ownedItemAmount = 0;
        return;
    }
    if (!isLimitless) {
        std::optional<std::vector<ContainerSaveData>> records;
        if (saved) records = ParseRecord(*saved, InteractionId);
        const PoolType storage = StorageType();
        objectDatas.clear();
        if (records) {
            for (const ContainerSaveData& r : *records)
                objectDatas.emplace_back(r.Id, LookOf(r.matColorGroup, r.matType));
            ownedItemAmount = static_cast<int>(objectDatas.size());
            // Items beyond the last Empty slot stay in stock without a shown object. With 4 slots
            // and 6 saved items, 4 are displayed and 2 exist only as records, which GiveRoutine
            // hands out first.
            for (CollectableObject& item : objectDatas) {
                ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
                if (!slot) break;
                slot->FillSlot(item, storage, &StartingMat(), true);
                // The slot's copy is read back because it refers to the object on display.
                // DeleteItem and GiveRoutine later match list entries to slots by that object.
                item = slot->GetSlotContent();
            }
        } else {
            // The authored amount is cut to the capacity, so 6 authored items in a station with
            // room for 4 become 4.
            ownedItemAmount = std::min(ownedItemAmount, GetCapacity());
            const int id = objectData ? objectData->Id : 0;
            for (int i = 0; i < ownedItemAmount; ++i) {
                CollectableObject item(id, StartingMat());
                if (ContainerSlot* slot = GetSlotByStateType(SlotState::Empty)) {
                    slot->FillSlot(item, storage, &StartingMat(), true);
                    item = slot->GetSlotContent();
                }
                objectDatas.push_back(item);
            }
        }
    }
    UpdateCapacityText();
}

// ---- stock ----

PoolType ContainerInteractable::StorageType() const {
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

// Counts items still in flight as well as those in stock, which stops a filler from sending more
// than will fit. With a capacity of 8, 5 items in stock and 3 slots Filling, 8 - 3 - 5 = 0 and the
// station is full.
bool ContainerInteractable::IsFull() {
    if (isLimitless) return false;
    return GetAvailableCount() <= 0;
}

// Stays the same when an item lands in a slot: one fewer Filling slot is offset by one more owned
// item. It can go below zero if the stock exceeds the capacity, so compare it with <= 0.
int ContainerInteractable::GetAvailableCount() const {
    return GetCapacity() - GetSlotCountByStateType(SlotState::Filling) - ownedItemAmount;
}

bool ContainerInteractable::IsEmpty() const {
    return !isLimitless && ownedItemAmount <= 0;
}

bool ContainerInteractable::CanCharacterInteract(CharacterType type) const {
    return Contains(Getters, type);
}

bool ContainerInteractable::IsFiller(CharacterType type) const {
    return Contains(Fillers, type);
}

// The item a filler has to bring: the station's own finished product, or the general supply item,
// which FillRoutine swaps for a new product.
int ContainerInteractable::FillItemId() const {
    const InteractionData* data = interactionData();
    if (takesOwnProduct && data) return data->CollectableObjectId;
    return CollectableObjectService::SUPPLY_ID;
}

ContainerSlot* ContainerInteractable::GetSlotByStateType(SlotState state, bool inverse) {
    return FindSlotByStateType(state, inverse);
}

// Returns the first slot in the given state, or the last one when inverse is set, and null if none
// matches. Slots that have been destroyed are skipped.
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

// Accepts a null object: the item then simply has nothing to show and still counts as stock.
void ContainerInteractable::PaintAndPlace(CollectableObject& item, GameObject* go, const Vec3& position) {
    item.ActiveGameObject = go;
    if (!go) return;
    MatService::PaintItem(go, item.ObjectMat);
    go->transform()->SetPosition(position);
}

CollectableObject ContainerInteractable::CreateObject(const Vec3& position) {
    CollectableObject item(objectData ? objectData->Id : 0, StartingMat());
    PaintAndPlace(item, PoolingSystem::Instance()->Create(StorageType(), transform()), position);
    return item;
}

void ContainerInteractable::AddItem(const Vec3& position) {
    AddItem(CreateObject(position), nullptr);
}

// Stores one item, in the given slot or in the first Empty one. With room in the capacity but no
// slot left, the shown object goes back to its pool and only the record is kept: a station with 4
// slots and a capacity of 10 displays the first 4 and just counts the fifth.
void ContainerInteractable::AddItem(const CollectableObject& item, ContainerSlot* slot) {
    if (ownedItemAmount < GetCapacity()) {
        ++ownedItemAmount;
        if (!slot) slot = GetSlotByStateType(SlotState::Empty);
        if (slot) {
            slot->FillSlot(item, PoolType::Empty, nullptr, true);
            objectDatas.push_back(slot->GetSlotContent());
        } else {
            if (GameObject* go = item.ActiveGameObject.Get())
                PoolingSystem::Instance()->Destroy(StorageType(), go);
            CollectableObject kept = item;
            kept.ActiveGameObject.Reset();
            objectDatas.push_back(kept);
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

// Adds to the count and the list with no capacity check, so room must be settled before the call.
// The flight methods use it at landing, after FillRoutine has tested IsFull at launch.
void ContainerInteractable::AddItemToObjectDatas(const CollectableObject& item) {
    ++ownedItemAmount;
    objectDatas.push_back(item);
    UpdateCapacityText();
}

// Takes the newest item and returns it with a fresh object at the spawn point; nullopt means there
// was nothing to give. The item is copied before DeleteItem removes its entry and pools the old
// object, so the copy's reference to that object has to be reset before a new one is assigned.
std::optional<CollectableObject> ContainerInteractable::GetItemFromContainer() {
    if (IsEmpty()) {
        Log::Error("{}", NOT_ENOUGH_ITEMS_MESSAGE);
        return std::nullopt;
    }
    if (objectDatas.empty()) return std::nullopt;
    CollectableObject item = objectDatas.back();
    DeleteItem(1);
    item.ActiveGameObject.Reset();
    PaintAndPlace(item, PoolingSystem::Instance()->Create(StorageType(), transform()),
                  SpawnPoint()->Position());
    return item;
}

// Removes up to count items, newest first, and stops early when the list runs out. A limitless
// station ignores the call. An item with no shown object leaves the slots alone.
void ContainerInteractable::DeleteItem(int count) {
    if (isLimitless) return;
    const PoolType storage = StorageType();
    for (int n = 0; n < count && !objectDatas.empty(); ++n) {
        const CollectableObject& item = objectDatas.back();
        --ownedItemAmount;
        // Fetched before the slot is emptied and the entry popped, because item refers into the
        // list and is invalid after pop_back.
        GameObject* shown = item.ActiveGameObject.Get();
        for (const Ref<ContainerSlot>& r : slots) {
            ContainerSlot* s = r.Get();
            if (!s || s->slotState() == SlotState::Empty) continue;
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

// Takes back an item a character was carrying. Its object returns to activeType, the pool it was
// carried from, and a copy without an object goes into a slot so that it is shown from the storage
// pool instead. A limitless station only pools the object and does not count the item.
void ContainerInteractable::DropBackItem(const CollectableObject* item, PoolType activeType) {
    if (!item) return;
    if (GameObject* go = item->ActiveGameObject.Get()) PoolingSystem::Instance()->Destroy(activeType, go);
    if (isLimitless) return;
    ContainerSlot* slot = GetSlotByStateType(SlotState::Empty);
    if (!slot) return;  // no room: the item is lost
    CollectableObject copy(item->CollectableObjectId, item->ObjectMat);
    // An item without a colour of its own is given the station's starting material; a coloured one
    // keeps its look.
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
        if (IsFull()) {
            canvas->ShowText();
            canvas->UpdateCapacityText("MAX", false);
        } else {
            canvas->HideText();
        }
        return;
    }
    // The longest int takes 11 characters, so with the x it fits easily. One byte is held back for
    // the terminator, which format_to_n does not write.
    char buffer[24];
    auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "x{0}", ownedItemAmount).out;
    *end = '\0';
    const bool empty = ownedItemAmount <= 0;
    canvas->UpdateCapacityText(buffer, empty);
    if (empty)
        canvas->StartEmptyContainerIconEffect();
    else
        canvas->StopEmptyContainerIconEffect();
}

// The flag pairs this with HideCapacity, so repeated calls do not restart the enlarge effect and a
// hide without a show does nothing.
void ContainerInteractable::ShowCapacity() {
    CapacityCanvas* canvas = capacityCanvas.Get();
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

// Gives the panel only for the player and a real currency, so other characters' hand-overs do not
// animate the screen. A null interactor gives null as well.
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
    if (IsFiller(type)) {
        if (!HoldsInHands(carry, FillItemId())) return false;
        // Waiting for the character to stop keeps someone merely passing by from unloading;
        // FillRoutine repeats this test before each item.
        if (IsFull() || IsWalking(interactor)) return false;
    } else if (CanCharacterInteract(type)) {
        if (IsEmpty() || !carry || !objectData) return false;
        if (carry->CheckIsFull(objectData->CarryPointsType)) {
            // Only the player is told, and only if no warning is already up, so standing at the
            // station with a full load does not stack messages.
            if (IsPlayer(interactor) && !WarningText::IsWarningShowing)
                WarningText::ShowWarning(WarningTextType::DefaultWarning, WarningType::StorageFull, 125.0f,
                                         true, 125.0f, 3.0f, 3.0f);
            return false;
        }
    } else {
        return false;
    }
    PlayBeaconInteractEffect(interactor);
    FinalLoadInteraction(interactor);
    return true;
}

// Picks what follows the waiting phase. An interaction that was cut short ends at once, while a
// completed one is left to its coroutine, which calls FinalEndInteraction after its items have
// landed. Ending it here too would release the character in the middle of the hand-over.
void ContainerInteractable::EndInteraction(IInteractor* interactor, bool isCompleted,
                                           InteractionEndCheck checkOnEnd) {
    if (!interactor) return;
    const CharacterType type = interactor->characterType();
    if (isCompleted && IsFiller(type) && !IsWalking(interactor)) {
        StartCoroutine(FillRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor)));
    } else if (isCompleted && CanCharacterInteract(type)) {
        if (IsEmpty()) {
            FinalEndInteraction(interactor);
        } else if (isLimitless) {
            StartCoroutine(
                LimitlessGiveRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor)));
        } else {
            // Range is sampled once, here. If the character has already left, GiveRoutine skips
            // its loop and goes straight to its closing steps, so the interaction still ends.
            const bool inRange = interactor->CheckInRange(this);
            StartCoroutine(GiveRoutine(Ref<ContainerInteractable>(this), Ref<IInteractor>(interactor),
                                       std::move(checkOnEnd), inRange));
        }
    } else if (!isCompleted) {
        FinalEndInteraction(interactor);
    }
    // A filler that is still walking keeps its interaction until it leaves.
}

// ---- hand-overs ----

int ContainerInteractable::AcquireFlightCounter() {
    for (int i = 0; i < MAX_ROUTINES; ++i)
        if (!flightCounterUsed[i]) {
            flightCounterUsed[i] = true;
            flightCounters[i] = 0;
            return i;
        }
    return -1;  // more hand-overs than tracked: they just do not wait for landings
}

// Call this only after the hand-over's own items have landed. The index can be reused at once, and
// a late landing would then lower another hand-over's count.
void ContainerInteractable::ReleaseFlightCounter(int index) {
    if (index < 0) return;
    flightCounterUsed[index] = false;
    flightCounters[index] = 0;
}

// Counts only hand-overs that hold a counter; those that got -1 are not included.
int ContainerInteractable::RunningRoutines() const {
    int n = 0;
    for (bool used : flightCounterUsed) n += used ? 1 : 0;
    return n;
}

// Pair this with EndHandOver, which frees the counter and hides the currency effect. The pace has
// to be carried through the routine because it holds the counter's index.
HandOverPace ContainerInteractable::BeginHandOver(IInteractor* interactor) {
    HandOverPace pace = HandOverPace::Of(interactor, objectData);
    pace.Flight = AcquireFlightCounter();
    ShowEnlargeEffectUI(interactor, pace.Currency);
    return pace;
}

void ContainerInteractable::EndHandOver(const HandOverPace& pace, IInteractor* interactor) {
    ReleaseFlightCounter(pace.Flight);
    HideEnlargeEffectUI(interactor, pace.Currency);
}

// Also finishes when the station is gone, since nothing would lower the counter any more; the
// routine then wakes, finds no station and returns.
WaitUntil ContainerInteractable::AllLanded(Ref<ContainerInteractable> self, int flight) {
    return WaitUntil([self, flight] {
        ContainerInteractable* s = self.Get();
        return !s || s->FlightsInAir(flight) <= 0;
    });
}

// The pitch advances for other characters too, though only the player's hand-overs make a sound.
// The pace is passed by reference so that this progress carries over to the next item.
void ContainerInteractable::PlayHandOverCue(IInteractor* interactor, AudioType sound, HandOverPace& pace) {
    const float pitch = pace.NextPitch();
    if (IsPlayer(interactor)) AudioService::Play(sound, pitch);
    PlayHaptic(interactor);
}

// Sends a product to a slot that has already been given its content. The item enters the stock
// when it lands, not at launch, and the counter raised here must be lowered exactly once by
// LandOne on either path.
void ContainerInteractable::FlyIntoSlot(GameObject* shown, ContainerSlot* slot, float seconds, int flight) {
    if (flight >= 0) ++flightCounters[flight];
    Ref<ContainerInteractable> self(this);
    Ref<ContainerSlot> target(slot);
    if (!shown) {
        // Nothing to animate: it lands at once.
        slot->SetSlotState(SlotState::Filled);
        AddItemToObjectDatas(slot->GetSlotContent());
        LandOne(flight);
        return;
    }
    Transform* t = shown->transform();
    const Vec3 to = slot->transform()->Position();
    Tween::Jump(t, to, GameUtility::GetJumpPower(t, to), 1, seconds);
    t->SetParent(slot->transform(), true);
    Tween::Scale(t, 1.0f, seconds);
    // The jump, scale and rotation share one duration, so the end of the rotation serves as the
    // landing. The callback holds Refs because the station or slot may be destroyed during the
    // flight.
    Tween::LocalRotate(t, Quat(1, 0, 0, 0), seconds).OnComplete([self, target, flight] {
        ContainerInteractable* c = self.Get();
        ContainerSlot* s = target.Get();
        if (!c) return;
        if (s) {
            s->SetSlotState(SlotState::Filled);
            if (GameObject* go = s->GetSlotContent().ActiveGameObject.Get())
                go->transform()->SetLocalPosition(Vec3(0.0f));
            c->AddItemToObjectDatas(s->GetSlotContent());
        }
        // Runs even if the slot is gone, otherwise AllLanded would wait forever for this item.
        c->LandOne(flight);
    });
}

// Used when no slot is Empty. The object flies to the spawn point and returns to its pool there,
// leaving only a record in the stock. If the object vanishes on the way, the item is still
// counted.
void ContainerInteractable::FlyToSpawnPoint(GameObject* shown, float seconds, int flight) {
    if (flight >= 0) ++flightCounters[flight];
    Ref<ContainerInteractable> self(this);
    if (!shown) {
        AddItemToObjectDatas(CollectableObject(objectData ? objectData->Id : 0, StartingMat()));
        LandOne(flight);
        return;
    }
    Ref<GameObject> object(shown);
    Transform* t = shown->transform();
    Tween::Jump(
        t, SpawnPoint()->Position(),
        GameUtility::FitJumpOnScreen(t->Position(), SpawnPoint()->Position(), glm::length(t->LocalScale())),
        1, seconds)
        .OnComplete([self, object, flight] {
            ContainerInteractable* c = self.Get();
            if (!c) return;
            if (GameObject* go = object.Get()) PoolingSystem::Instance()->Destroy(c->StorageType(), go);
            c->AddItemToObjectDatas(
                CollectableObject(c->objectData ? c->objectData->Id : 0, c->StartingMat()));
            c->LandOne(flight);
        });
}

// Moves items from the character into the station until the hands are empty, the station is full,
// or the character walks off or leaves range. These cases break out of the loop, so the closing
// steps after it still run.
Routine ContainerInteractable::FillRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor) {
    ContainerInteractable* c = self.Get();
    IInteractor* who = interactor.Get();
    if (!CanHandOver(c, who)) co_return;
    HandOverPace pace = c->BeginHandOver(who);
    const int fillId = c->FillItemId();
    const CollectableObjectData* fillData = CollectableObjectService::GetCollectableObjectData(fillId);
    const CollectableObjectType fillType =
        fillData ? fillData->collectableObjectType : CollectableObjectType::Raw;
    for (;;) {
        // Both pointers are fetched again on each pass, because the station or the character may
        // have been destroyed while the routine was suspended.
        c = self.Get();
        who = interactor.Get();
        if (!c || !who) co_return;
        CarryController* carry = who->carryController();
        CarryPoint* point = carry ? carry->GetCarryPoint(pace.Group, false) : nullptr;
        if (!point || point->IsEmpty()) break;
        if (!c->isLimitless && c->IsFull()) break;
        if (!who->CheckInRange(c) || IsWalking(who)) break;
        c->PlayHandOverCue(who, AudioType::SupplyDropSound, pace);
        // Taken while the item is still held, so the product starts its flight from where the
        // character carried it.
        const Vec3 from = point->GetTargetPosition(true);
        c->dropScratch.clear();
        carry->DropObject(fillType, fillId, 1, true, c->dropScratch);
        // Nothing came off the character: making a product anyway would stock it for free.
        if (c->dropScratch.empty()) break;
        CollectableObject product;
        if (c->takesOwnProduct) {
            // Finished goods keep their look (the colour of the roll they were sewn from).
            product = c->dropScratch.front();
            c->PaintAndPlace(product, PoolingSystem::Instance()->Create(c->StorageType(), c->transform()),
                             from);
        } else {
            product = c->CreateObject(from);
        }
        c->dropScratch.clear();
        if (ContainerSlot* slot = c->GetSlotByStateType(SlotState::Empty)) {
            // The slot is reserved at launch, so the next pass picks another one even though this
            // product is still in the air. With a flight of 0.5 seconds and an interval of 0.1,
            // about five products fly at once.
            slot->FillSlot(product, PoolType::Empty, nullptr, false);
            c->FlyIntoSlot(product.ActiveGameObject.Get(), slot, pace.TransportSeconds, pace.Flight);
        } else {
            c->FlyToSpawnPoint(product.ActiveGameObject.Get(), pace.TransportSeconds, pace.Flight);
        }
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    co_await AllLanded(self, pace.Flight);
    c = self.Get();
    if (!c) co_return;
    who = interactor.Get();
    c->EndHandOver(pace, who);
    if (who) c->FinalEndInteraction(who);
}

// Hands items to the character until the stock or the carry point's room runs out, or checkOnEnd
// answers false; an empty checkOnEnd is allowed. Each item leaves the stock before it flies, the
// opposite of filling.
Routine ContainerInteractable::GiveRoutine(Ref<ContainerInteractable> self, Ref<IInteractor> interactor,
                                           InteractionEndCheck checkOnEnd, bool checkInRange) {
    ContainerInteractable* c = self.Get();
    IInteractor* who = interactor.Get();
    if (!CanHandOver(c, who)) co_return;
    HandOverPace pace = c->BeginHandOver(who);
    while (checkInRange) {
        c = self.Get();
        who = interactor.Get();
        if (!c || !who) co_return;
        CarryController* carry = who->carryController();
        CarryPoint* point = carry ? carry->GetCarryPoint(pace.Group, true) : nullptr;
        if (c->objectDatas.empty() || !point || point->IsFull()) break;
        if (checkOnEnd && !checkOnEnd()) break;
        c->PlayHandOverCue(who, AudioType::MoneyGetterSound, pace);
        const PoolType storage = c->StorageType();
        const int shownSlots = static_cast<int>(c->slots.size());
        CollectableObject item;
        // Items without a slot go first, so the display stays full as long as possible. With 4
        // slots and 6 items, the first two come from the end of the list with newly created
        // objects; at 4 the slots start to empty. The second condition covers stock that no Filled
        // slot shows.
        if (c->ownedItemAmount > shownSlots ||
            (c->ownedItemAmount > 0 && !c->FindSlotByStateType(SlotState::Filled))) {
            item = c->objectDatas.back();
            c->objectDatas.pop_back();
            GameObject* go = PoolingSystem::Instance()->Create(storage, c->SpawnPoint());
            item.ActiveGameObject = go;
            if (go) {
                go->transform()->SetLocalPosition(Vec3(0.0f));
                MatService::PaintItem(go, item.ObjectMat);
            }
        } else {
            ContainerSlot* slot = c->GetSlotByStateType(SlotState::Filled, true);
            if (!slot) break;
            item = slot->EmptySlot(storage);
            GameObject* shown = item.ActiveGameObject.Get();
            // Finds the list entry that shows the same object as the slot.
            auto it = c->objectDatas.end();
            for (auto i = c->objectDatas.begin(); i != c->objectDatas.end(); ++i)
                if (shown && i->ActiveGameObject.Get() == shown) it = i;
            // If no entry matches, the last one is removed, so the list still shrinks along with
            // the count. The list cannot be empty here, as the loop checked that above.
            if (it == c->objectDatas.end()) it = c->objectDatas.end() - 1;
            c->objectDatas.erase(it);
        }
        --c->ownedItemAmount;
        c->UpdateCapacityText();
        if (!carry->CarryObject(item, pace.TransportSeconds)) {
            if (GameObject* go = item.ActiveGameObject.Get()) PoolingSystem::Instance()->Destroy(storage, go);
            break;
        }
        pace.Launched(Time::TimeSinceStart());
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    // Carried items have no landing callback, so the time of the last launch decides the wait.
    // With a flight of 0.4 seconds and a loop that ends 0.1 after the last launch, 0.3 seconds
    // remain.
    if (const float left = pace.SecondsToLastLanding(Time::TimeSinceStart()); left > 0.0f)
        co_await WaitForSeconds(left);
    c = self.Get();
    if (!c) co_return;
    who = interactor.Get();
    c->EndHandOver(pace, who);
    if (!c->FindSlotByStateType(SlotState::Filled)) c->ReturnLeftovers();
    // An emptied station is written at once, so a crash now cannot bring its stock back.
    if (c->ownedItemAmount <= 0 && InteractableSaveService::IsAvailable())
        InteractableSaveService::Instance()->UpdateAndSave(c);
    if (who) c->FinalEndInteraction(who);
}

// Pools objects still parented under Empty slots. Filling slots are skipped because FlyIntoSlot
// parents a product to its slot at launch, and clearing those would take items out of the air. Any
// child of an Empty slot is treated as a stored product, so do not put other objects there.
void ContainerInteractable::ReturnLeftovers() {
    const PoolType storage = StorageType();
    for (const Ref<ContainerSlot>& r : slots) {
        ContainerSlot* s = r.Get();
        if (!s || s->slotState() != SlotState::Empty) continue;
        const std::vector<Transform*>& children = s->transform()->Children();
        if (children.empty()) continue;
        Log::Info("Container check3");
        // Returning reparents the child, so take them from the back.
        while (!s->transform()->Children().empty()) {
            Transform* child = s->transform()->Children().back();
            Log::Info("Container check4");
            PoolingSystem::Instance()->Destroy(storage, child->gameObject());
        }
    }
}

// Creates a product for each step until the carry point is full or refuses one. Neither
// objectDatas nor ownedItemAmount is touched, so the shown count does not drop. The items carry a
// default material and are not painted.
Routine ContainerInteractable::LimitlessGiveRoutine(Ref<ContainerInteractable> self,
                                                    Ref<IInteractor> interactor) {
    ContainerInteractable* c = self.Get();
    IInteractor* who = interactor.Get();
    if (!CanHandOver(c, who)) co_return;
    const int productId = c->interactionData() ? c->interactionData()->CollectableObjectId : 0;
    HandOverPace pace = c->BeginHandOver(who);
    for (;;) {
        c = self.Get();
        who = interactor.Get();
        if (!c || !who) co_return;
        CarryController* carry = who->carryController();
        CarryPoint* point = carry ? carry->GetCarryPoint(pace.Group, true) : nullptr;
        if (!point || point->IsFull()) break;
        c->PlayHandOverCue(who, AudioType::SupplyGetterSound, pace);
        const PoolType storage = c->StorageType();
        CollectableObject item(productId, GMat{});
        GameObject* go = PoolingSystem::Instance()->Create(storage, c->SpawnPoint());
        item.ActiveGameObject = go;
        if (go) go->transform()->SetLocalPosition(Vec3(0.0f));
        if (!carry->CarryObject(item, pace.TransportSeconds)) {
            // A refused object was never taken over by the character, so it goes back to its pool
            // here.
            if (go) PoolingSystem::Instance()->Destroy(storage, go);
            break;
        }
        pace.Launched(Time::TimeSinceStart());
        co_await WaitForSeconds(pace.IntervalSeconds);
    }
    // A hand-over lands exactly its flight time later; waiting for that time
    // keeps the carry call free of a landing callback.
    if (const float left = pace.SecondsToLastLanding(Time::TimeSinceStart()); left > 0.0f)
        co_await WaitForSeconds(left);
    c = self.Get();
    if (!c) co_return;
    who = interactor.Get();
    c->EndHandOver(pace, who);
    if (who) c->FinalEndInteraction(who);
}

}  // namespace tt
