/*
 * Runs one reader's visit to an arcade machine as a state machine: Decide checks her seat,
 * MoveToReadingTable walks her to it, Reading uses up books and pays for them, and LeaveLibrary
 * takes her to an exit. SetReadingTable must come before OnSpawn, which claims the seat that
 * Decide later checks. The machine can vanish or be disabled at any time, so the walking and
 * reading updates test it first and leave if it is gone. OnDisable gives the seat back, however
 * the visit ended.
 */
#include "ai/customer_ai_controller.h"

#include <cmath>

#include "ai/arcade_machine.h"
#include "ai/destroy_point.h"
#include "characters/basic_character_controller.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "engine/game_object.h"
#include "engine/reflector.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/unlimited_slot_container_interactable.h"

namespace tt {

TT_REGISTER_COMPONENT(CustomerAIController)

void CustomerAIController::Reflect(Reflector& r) {
    r.Field("WishCanvas", wishCanvas);
    r.Field("WishImage", wishImage);
    r.Field("MaxWaitForBookSeconds", maxWaitForBookSeconds);
}

void CustomerAIController::Awake() {
    // The result of the content check is kept for OnSpawn, which turns an invalid reader away.
    InitStateMachine();
    BuildStates();
    contentValid = ValidateContent();
}

// A read time of 0 or less would read a book every tick, and a negative
// price would take money from the pile: such a reader is refused as she is made.
bool CustomerAIController::ValidateContent() {
    auto* cc = GetComponent<BasicCharacterController>();
    // Read from the asset: the controller may not have woken yet, and asking it
    // now would leave it on the built-in defaults for good.
    const CharacterData* asset = cc && !cc->CharacterDataPath().empty()
                                     ? Resources::Load<CharacterData>(cc->CharacterDataPath())
                                     : nullptr;
    // With no asset to inspect there is nothing to refuse, so the check passes.
    if (!asset) return true;
    const CharacterData& data = *asset;
    const std::string file = cc->CharacterDataPath().empty() ? std::string("(character data)")
                                                             : Resources::FileNameOf(cc->CharacterDataPath());
    bool ok = true;
    // The finite test also rejects NaN and infinity; an infinite read time would never run down.
    // Both checks run, so one pass reports both errors.
    if (!(std::isfinite(data.BookReadTime) && data.BookReadTime > 0.0f)) {
        Log::Error("{}: $.BookReadTime: a reader needs a read time above 0 (is {}); '{}' reads nothing", file,
                   data.BookReadTime, name());
        ok = false;
    }
    if (data.CashPerBook < 0) {
        Log::Error("{}: $.CashPerBook: must be 0 or more (is {}); '{}' reads nothing", file, data.CashPerBook,
                   name());
        ok = false;
    }
    return ok;
}

void CustomerAIController::BuildStates() {
    // Idle has neither an enter nor an update action, so a reader put there stays until something
    // else changes her state.
    fsm.Configure(CustomerAIState::Idle, {}, {});
    fsm.Configure(CustomerAIState::Decide, {}, [this] { DecideUpdate(); });
    fsm.Configure(
        CustomerAIState::MoveToReadingTable, [this] { MoveToTableEnter(); }, [this] { MoveToTableUpdate(); });
    fsm.Configure(CustomerAIState::Reading, {}, [this] { ReadingUpdate(); });
    fsm.Configure(
        CustomerAIState::LeaveLibrary, [this] { LeaveEnter(); }, [this] { LeaveUpdate(); });
}

// Pooled characters are enabled again and again, so the counters of the last visit are reset here.
// The seat is not examined until Decide ticks, which lets OnSpawn claim it after enabling.
void CustomerAIController::OnEnable() {
    booksRead = 0;
    noBookSeconds = 0.0f;
    fsm.ChangeState(CustomerAIState::Decide);
}

void CustomerAIController::OnDisable() {
    fsm.ChangeState(CustomerAIState::Idle);
    // Must run before the machine is forgotten, since FreeTable finds the seat through
    // selectedReadingTable.
    FreeTable();
    selectedReadingTable = nullptr;
}

bool CustomerAIController::OnSpawn() {
    ArcadeMachine* machine = selectedReadingTable.Get();
    // Order matters: contentValid comes first, so a refused reader never occupies the seat. On
    // failure the machine is forgotten before she goes back to the pool, leaving FreeTable nothing
    // to release.
    if (contentValid && machine && machine->Occupy(gameObject())) return true;
    selectedReadingTable = nullptr;
    ReturnToPool();
    return false;
}

void CustomerAIController::FreeTable() {
    if (ArcadeMachine* machine = selectedReadingTable.Get()) {
        // The machine's animation stops only if UnOccupy succeeds for this character, so a failed
        // release leaves the machine's animation alone.
        if (machine->UnOccupy(gameObject())) machine->ArcadeAnimation(false);
    }
}

bool CustomerAIController::IsWishShown() const {
    const GameObject* bubble = wishCanvas.Get();
    return bubble && bubble->activeSelf();
}

void CustomerAIController::ShowWish(bool show) {
    if (GameObject* bubble = wishCanvas.Get(); bubble && bubble->activeSelf() != show)
        bubble->SetActive(show);
}

void CustomerAIController::DecideUpdate() {
    ShowWish(false);
    ArcadeMachine* machine = selectedReadingTable.Get();
    if (!machine || machine->CurrentInteractor() != gameObject()) {
        tableLog.Info("'{}' has no arcade machine of her own; she stands idle", name());
        fsm.ChangeState(CustomerAIState::Idle);
        return;
    }
    tableLog.Clear();
    Transform* chair = machine->ChairTransform();
    // A machine without a chair is approached at its own position, and SitDown then leaves her
    // where she stopped.
    currentDestination = chair ? chair->Position() : machine->transform()->Position();
    fsm.ChangeState(CustomerAIState::MoveToReadingTable);
}

void CustomerAIController::MoveToTableEnter() {
    MoveTo(currentDestination);
}

void CustomerAIController::MoveToTableUpdate() {
    ArcadeMachine* machine = selectedReadingTable.Get();
    if (!machine || !machine->isActiveAndEnabled()) {
        Leave();
        return;
    }
    if (!Arrived(currentDestination, CHAIR_DISTANCE)) return;
    SitDown();
}

// Expects a live machine, which MoveToTableUpdate has just checked. The walk is stopped before she
// is placed on the chair. Arrived is also true for a stalled walk, so the placement can move her
// further than CHAIR_DISTANCE.
void CustomerAIController::SitDown() {
    ArcadeMachine* machine = selectedReadingTable.Get();
    StopWalking();
    PlayAnimation(AnimationType::Work);
    SetUpperBody(true);
    machine->ArcadeAnimation(true);
    if (Transform* chair = machine->ChairTransform()) {
        // Onto the seat itself, as a makeup-desk customer sits.
        transform()->SetPosition(chair->Position());
        // Characters stand upright: the chair's yaw is all there is to take.
        transform()->SetRotation(math::Euler(0.0f, math::Yaw(chair->Rotation() * math::Forward()), 0.0f));
    }
    waitTime = FloatValue(CharacterDataType::BookReadTime);
    readCount = IntValue(CharacterDataType::BookReadCount);
    // Decided once, before counting starts: a count of 3 reaches 0 after three books and would
    // otherwise look like no limit.
    unlimited = readCount <= 0;
    noBookSeconds = 0.0f;
    fsm.ChangeState(CustomerAIState::Reading);
    if (!machine->HasBook()) ShowWish(true);
}

void CustomerAIController::ReadingUpdate() {
    ArcadeMachine* machine = selectedReadingTable.Get();
    if (!machine || !machine->isActiveAndEnabled()) {
        Leave();
        return;
    }
    // Done with her count: she goes, whether or not a book is left.
    if (!unlimited && readCount <= 0) {
        Leave();
        return;
    }
    // waitTime is left untouched while there is no book, so a half-finished read resumes where it
    // stopped once one arrives.
    if (!machine->HasBook()) {
        PlayAnimation(AnimationType::Idle);
        SetUpperBody(false);
        machine->ArcadeAnimation(false);
        ShowWish(true);
        noBookSeconds += Time::FixedDeltaTime();
        if (noBookSeconds >= maxWaitForBookSeconds) Leave();
        return;
    }
    // Any book ends the wait, so only an unbroken stretch without one counts towards
    // maxWaitForBookSeconds.
    noBookSeconds = 0.0f;
    ShowWish(false);
    PlayAnimation(AnimationType::Work);
    SetUpperBody(true);
    machine->ArcadeAnimation(true);
    waitTime -= Time::FixedDeltaTime();
    if (waitTime > 0.0f) return;
    // Refilled in full, without carrying over the overshoot: with a read time of 0.05 and a step
    // of 0.02, a book takes three steps, or 0.06 s.
    waitTime = FloatValue(CharacterDataType::BookReadTime);
    ReadOneBook();
}

void CustomerAIController::ReadOneBook() {
    ArcadeMachine* machine = selectedReadingTable.Get();
    UnlimitedSlotContainerInteractable* books = machine->BookContainer();
    // Without a container nothing is removed, paid or counted.
    if (!books) return;
    const float seconds = FloatValue(CharacterDataType::TransportTime);
    books->DeleteItemWithAnimation(1, seconds);
    books->IconEffect();
    const int bales = IntValue(CharacterDataType::CashPerBook);
    // Payment and its event go together, and a price of 0 raises neither. With 2 bales per book
    // and 5 money per bale, the event carries 10.
    if (CashRegisterInteractable* cash = machine->CashContainer(); cash && bales > 0) {
        cash->AddCash(this, bales, seconds);
        EventService::Instance()->OnArcadeBookPaid.Invoke(
            bales * ConfigurationService::Configurations().MoneyPerOneBale);
    }
    ++booksRead;
    // The count reaching 0 does not end the visit here; the next ReadingUpdate sees it and calls
    // Leave.
    if (!unlimited) --readCount;
    if (!machine->HasBook()) ShowWish(true);
}

void CustomerAIController::Leave() {
    fsm.ChangeState(CustomerAIState::LeaveLibrary);
}

void CustomerAIController::LeaveEnter() {
    ShowWish(false);
    SetUpperBody(false);
    if (ArcadeMachine* machine = selectedReadingTable.Get()) machine->ArcadeAnimation(false);
    PlayAnimation(AnimationType::Walk);
    // Readers who gave up without finishing a book are not reported as served.
    if (booksRead > 0) EventService::Instance()->OnReaderServed.Invoke();
    // The door nearest her machine: the arcade's own, not the store's street exit.
    destroyPoint = DestroyPoint::NearestTo(transform()->Position());
    DestroyPoint* exit = destroyPoint.Get();
    if (!exit) {
        exitLog.Error("'{}' finds no despawn point (DestroyPoint) to leave by; she goes back to her pool",
                      name());
        ReturnToPool();
        return;
    }
    currentDestination = exit->transform()->Position();
    // The exit's position is taken once, so LeaveUpdate measures against the same spot the walk
    // was ordered to.
    MoveTo(currentDestination);
}

void CustomerAIController::LeaveUpdate() {
    DestroyPoint* exit = destroyPoint.Get();
    // The exit may disappear during the walk; the pool is then the way out, as when none was
    // found.
    if (!exit) {
        ReturnToPool();
        return;
    }
    if (!Arrived(currentDestination, LEAVE_DISTANCE)) return;
    // Leaving the state before the hand-over means a further tick cannot pass her to the exit
    // twice.
    fsm.ChangeState(CustomerAIState::Idle);
    exit->DestroyCharacter(gameObject());
}

}  // namespace tt
