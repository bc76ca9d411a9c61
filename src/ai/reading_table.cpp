/*
 * Tracks who sits at the table as a flag plus a reference, and asks the book container for stock
 * each time, so no count is stored here. A visitor must first succeed with Occupy; Interact and
 * UnOccupy then accept only that same object. Enabling starts a delayed registration with
 * ReadingTableManager, and disabling cancels or undoes it. The sitting time comes from a data
 * asset loaded on first use.
 */
#include "ai/reading_table.h"

#include <fmt/format.h>

#include <iterator>

#include "ai/reading_table_data.h"
#include "ai/reading_table_manager.h"
#include "core/interactable_save_service.h"
#include "engine/reflector.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/unlimited_slot_container_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(ReadingTable)
TT_REGISTER_ASSET(ReadingTableData, "Interactions/MakeupDesk");

void ReadingTable::Reflect(Reflector& r) {
    r.Field("InteractableID", interactableID);
    r.Field("ReadingTableData", readingTableDataPath);
    r.Field("CashContainer", cashContainer);
    r.Field("BookContainer", bookContainer);
    r.Field("ChairTransform", chairTransform);
}

// The stock lives in the book container, which keeps its own record; the
// table's record is read so a save made later can be told apart, not applied.
void ReadingTable::Awake() {
    (void)InteractableSaveService::Instance()->GetSerializedData(this);
    loaded = true;
}

void ReadingTable::OnEnable() {
    InteractableSaveService::Instance()->AddSaveable(this);
    registering = StartCoroutine(RegisterLater(this));
}

void ReadingTable::OnDisable() {
    // Without this, a table switched off and on again within the delay would have two waits
    // running, and the older one would pass the enabled check and join early.
    StopCoroutine(registering);
    registering = {};
    if (InteractableSaveService::IsAvailable()) InteractableSaveService::Instance()->RemoveSaveable(this);
    ReadingTableManager::RemoveReadingTable(this);
}

// Static with a Ref, because the table may be destroyed during the wait; self is tested before
// use.
Routine ReadingTable::RegisterLater(Ref<ReadingTable> self) {
    co_await WaitForSeconds(REGISTER_DELAY_SECONDS);
    // Switched off (a locked tile) before the second was up: it never joins.
    if (!self || !self->isActiveAndEnabled()) co_return;
    ReadingTableManager::AddReadingTable(self.Get());
}

bool ReadingTable::Occupy(GameObject* interactor) {
    // Tests IsOccupied() rather than the flag, which stays true after an occupant is destroyed;
    // the next visitor then simply overwrites the stale reference.
    if (!interactor || IsOccupied()) return false;
    currentInteractor = interactor;
    isOccupied = true;
    return true;
}

bool ReadingTable::UnOccupy(GameObject* occupant) {
    // The null test matters: a destroyed occupant also reads as null and would otherwise match a
    // null argument.
    if (!isOccupied || !occupant || currentInteractor.Get() != occupant) return false;
    currentInteractor = nullptr;
    isOccupied = false;
    return true;
}

void ReadingTable::Interact(GameObject* interactor) {
    if (!interactor || currentInteractor.Get() != interactor) return;
    StartCoroutine(UpdateUILater(this));
}

Routine ReadingTable::UpdateUILater(Ref<ReadingTable> self) {
    co_await WaitForFrames(1);
    if (self) self->UpdateUI();
}

bool ReadingTable::IsAvailable() const {
    const UnlimitedSlotContainerInteractable* books = bookContainer.Get();
    return books && books->IsAvailable();
}

bool ReadingTable::HasBook() const {
    const UnlimitedSlotContainerInteractable* books = bookContainer.Get();
    return books && !books->IsEmpty();
}

int ReadingTable::BookCount() const {
    const UnlimitedSlotContainerInteractable* books = bookContainer.Get();
    return books ? books->ownedItemAmount : 0;
}

const ReadingTableData* ReadingTable::Data() const {
    if (!dataCache && !dataLoadTried && !readingTableDataPath.empty()) {
        // Set before loading, so a failed load is not repeated on every call. An empty path leaves
        // it unset, so a path filled in later still loads.
        dataLoadTried = true;
        dataCache = Resources::Load<ReadingTableData>(readingTableDataPath);
    }
    return dataCache;
}

float ReadingTable::InteractionTime() const {
    const ReadingTableData* data = Data();
    return data ? data->readingTime : ReadingTableData::DEFAULT_READING_SECONDS;
}

// The live stock, for whoever reads the save; the book container restores itself.
std::string ReadingTable::GetSerializedData() const {
    std::string out;
    WriteSerializedData(out);
    return out;
}

void ReadingTable::WriteSerializedData(std::string& out) const {
    out.clear();
    // Doubled braces print as single ones: three books give {"currentBookCount":3}, and a missing
    // container gives 0.
    fmt::format_to(std::back_inserter(out), R"({{"currentBookCount":{}}})", BookCount());
}

}  // namespace tt
