/*
 * Carries supply items from a source container to the reading tables of its corner. Decide picks a
 * table with room and, if the hands are empty, a source; the two move states then walk there and
 * run one hand-over each through HandingOverAt. The selected container, the selected table and
 * currentDestination pass the plan from one state to the next, and must be set before the state
 * changes. When a plan falls through, the intern goes back to Decide and plans afresh.
 */
#include "ai/intern_ai_controller.h"

#include "ai/reading_table.h"
#include "carry/carry_controller.h"
#include "carry/collectable_object_service.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "interactables/unlimited_slot_container_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(InternAIController)

void InternAIController::Awake() {
    InitStateMachine();
    BuildStates();
}

void InternAIController::BuildStates() {
    fsm.Configure(InternAIState::Idle, {}, {});
    // Decide has no enter step: it is polled on each update until a plan can be made, which is
    // also how the intern waits.
    fsm.Configure(InternAIState::Decide, {}, [this] { DecideUpdate(); });
    fsm.Configure(
        InternAIState::MoveToContainer, [this] { MoveToContainerEnter(); },
        [this] { MoveToContainerUpdate(); });
    fsm.Configure(
        InternAIState::MoveToReadingTable, [this] { MoveToTableEnter(); }, [this] { MoveToTableUpdate(); });
}

void InternAIController::OnEnable() {
    handing = false;
    // Planning starts afresh on each activation, since OnDisable dropped the old selections.
    fsm.ChangeState(InternAIState::Decide);
}

// The intern never takes a seat, so there is none to free: it only forgets where it was going.
void InternAIController::OnDisable() {
    fsm.ChangeState(InternAIState::Idle);
    selectedContainerInteractable = nullptr;
    selectedReadingTable = nullptr;
}

int InternAIController::Carried() {
    CarryController* c = carryController();
    return c ? c->GetCountByCarryPointType(CarryPointType::Hands) : 0;
}

const std::vector<Ref<ReadingTable>>& InternAIController::Tables() {
    if (!tablesFound) {
        // Set before the search, so a corner without tables is not searched again. Tables added to
        // the corner later are not picked up.
        tablesFound = true;
        Transform* corner = transform()->parent();
        if (corner)
            for (ReadingTable* t : corner->gameObject()->GetComponentsInChildren<ReadingTable>(true))
                tables.emplace_back(t);
    }
    return tables;
}

ReadingTable* InternAIController::TableWithRoom() {
    ReadingTable* best = nullptr;
    int bestRoom = 0;
    for (const Ref<ReadingTable>& ref : Tables()) {
        ReadingTable* t = ref.Get();
        UnlimitedSlotContainerInteractable* books = t ? t->BookContainer() : nullptr;
        // Activity and availability are tested on each call because the table list is cached and
        // tables may be switched on or off afterwards.
        if (!t || !t->isActiveAndEnabled() || !books || !books->IsAvailable() || books->IsFull()) continue;
        const int room = books->GetCapacity() - books->ownedItemAmount;
        // With capacity 10, a table holding 7 has room 3 and loses to one holding 4 with room 6.
        // On a tie the first in the list stays.
        if (!best || room > bestRoom) {
            best = t;
            bestRoom = room;
        }
    }
    return best;
}

ContainerInteractable* InternAIController::FindSource() {
    auto* source =
        dynamic_cast<ContainerInteractable*>(InteractionManager::Instance()->GetAvailableContainerByProductId(
            characterType(), CollectableObjectService::SUPPLY_ID));
    // The container must also store supply books; a match by product id alone is not enough, and
    // an empty one is no use.
    if (!source || source->IsEmpty() || source->StorageType() != PoolType::SupplyBook) return nullptr;
    return source;
}

void InternAIController::GoToTable(ReadingTable* table) {
    selectedReadingTable = table;
    Transform* books = table->BookContainer() ? table->BookContainer()->transform() : table->transform();
    // Set before the state change because MoveToTableEnter walks to whatever currentDestination
    // holds. The book container is the goal where there is one, since the hand-over happens there.
    currentDestination = books->Position();
    fsm.ChangeState(InternAIState::MoveToReadingTable);
}

void InternAIController::DecideUpdate() {
    ReadingTable* table = TableWithRoom();
    // Every machine full: it waits (holding what it has) until a reader plays one.
    if (!table) return;
    // Items already in hand are delivered before more are fetched, so leftovers from an
    // interrupted trip are used first.
    if (Carried() > 0) {
        GoToTable(table);
        return;
    }
    CarryController* c = carryController();
    if (!c || c->CheckIsFull(CarryPointType::Hands)) return;
    ContainerInteractable* source = FindSource();
    if (!source) {
        sourceLog.Info("Intern '{}' finds no ticket source with tickets; it waits", name());
        return;
    }
    sourceLog.Clear();
    selectedContainerInteractable = source;
    // The table is chosen along with the source, so the intern can walk straight on after loading
    // without planning again.
    selectedReadingTable = table;
    currentDestination = source->transform()->Position();
    fsm.ChangeState(InternAIState::MoveToContainer);
}

void InternAIController::MoveToContainerEnter() {
    handing = false;
    MoveTo(currentDestination);
}

void InternAIController::MoveToContainerUpdate() {
    ContainerInteractable* source = selectedContainerInteractable.Get();
    if (!source) {
        fsm.ChangeState(InternAIState::Decide);
        return;
    }
    // False means that the hand-over has ended, whether or not it gave anything; the hands are
    // checked next.
    if (HandingOverAt(source)) return;
    ReadingTable* table = selectedReadingTable.Get();
    if (Carried() > 0 && table && table->isActiveAndEnabled())
        GoToTable(table);
    else
        fsm.ChangeState(InternAIState::Decide);
}

void InternAIController::MoveToTableEnter() {
    handing = false;
    MoveTo(currentDestination);
}

void InternAIController::MoveToTableUpdate() {
    ReadingTable* table = selectedReadingTable.Get();
    UnlimitedSlotContainerInteractable* books = table ? table->BookContainer() : nullptr;
    if (!books) {
        fsm.ChangeState(InternAIState::Decide);
        return;
    }
    // After one hand-over the intern plans again, even with items left: Decide then looks for the
    // table that has the most room now.
    if (HandingOverAt(books)) return;
    fsm.ChangeState(InternAIState::Decide);
}

bool InternAIController::HandingOverAt(Interactable* station) {
    // Once handing is set, the result follows isInteracting and turns false when the hand-over
    // ends. Both enter steps clear handing; otherwise the next station would be taken as already
    // served on arrival.
    if (handing) return isInteracting;
    if (Arrived(currentDestination, REACH_DISTANCE)) {
        StopWalking();
        PlayAnimation(AnimationType::Idle);
        handing = true;
        Interact(station);
    }
    // Also true on the update that starts the hand-over, so the caller looks at the outcome on a
    // later update at the earliest.
    return true;
}

}  // namespace tt
