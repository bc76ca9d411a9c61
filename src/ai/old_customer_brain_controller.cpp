/*
 * Drives a store customer through a visit: an optional makeup desk, a random wish list, the
 * shelves, perhaps a vending machine, the till and the way out. DoCurrentState runs one step of
 * currentState, and the steps move on by IncreaseCustomerState or by naming a state. Walks finish
 * in callbacks and hand-overs in EndInteraction, so both check the state before they advance it.
 * closestInteractable is the current station, shared by shelves, vending machine and till. Desk
 * and queue places are held across steps and must be released on each way out, which OnDisable
 * also ensures for pooled reuse.
 */
#include "ai/old_customer_brain_controller.h"

#include <algorithm>
#include <cmath>

#include "ai/destroy_point.h"
#include "ai/reading_table.h"
#include "ai/reading_table_manager.h"
#include "ai/wish_canvas.h"
#include "carry/carry_controller.h"
#include "carry/carry_point.h"
#include "carry/collectable_object_service.h"
#include "characters/ianimation_controller.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/event_service.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/reflector.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "interactables/cash_register_interactable.h"
#include "interactables/container_interactable.h"
#include "interactables/interaction_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(OldCustomerBrainController)

namespace {

constexpr float PERCENT = 100.0f;
// The kit flies from the desk into her hands this fast.
constexpr float MAKEUP_FLIGHT_SECONDS = 0.2f;

float FlatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// A random point of the unit ball (rejection keeps it uniform and takes few draws).
Vec3 RandomInUnitSphere() {
    for (;;) {
        const Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        // The ball fills about 52% of the cube the draws come from, so on average fewer than two
        // tries are needed.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

bool IsVendingMachine(const Interactable* it) {
    return it && it->interactableType() == InteractableType::VendingMachine;
}

// Null in gives null out, as does an interactable that is no container, so callers can pass a
// lookup result straight in.
ContainerInteractable* AsOpenContainer(Interactable* it) {
    auto* container = dynamic_cast<ContainerInteractable*>(it);
    return container && container->isActiveAndEnabled() && container->IsAvailable() ? container : nullptr;
}

ContainerInteractable* AsStockedContainer(Interactable* it) {
    ContainerInteractable* container = AsOpenContainer(it);
    return container && !container->IsEmpty() ? container : nullptr;
}

const GameConfigurations& Config() {
    return ConfigurationService::Configurations();
}

}  // namespace

// Fills wishes with product ids and amounts, and uses up products as it goes: a chosen id is
// erased when several kinds are drawn. Callers must pass a list they can lose. An empty products
// list leaves wishes empty.
void OldCustomerBrainController::MakeWishList(std::vector<int>& products, const WishRules& rules,
                                              WishDictionary& wishes) {
    wishes.Clear();
    if (products.empty()) return;
    const int most = std::max(1, rules.maxProductCount);
    // The upper bound of the integer draw is exclusive, hence the plus one: with most at 3 the
    // amount is 1, 2 or 3.
    auto quantity = [most] { return Random::Range(1, most + 1); };
    // The draw lies between 0 and 100, so a oneProductPercentage of 40 gives a single-product list
    // in about 40 of 100 visits.
    if (Random::Range(0.0f, PERCENT) < rules.oneProductPercentage) {
        const int count = static_cast<int>(products.size());
        const int index = count >= 2 ? Random::Range(0, count) : 0;
        wishes.Set(products[static_cast<std::size_t>(index)], quantity());
        return;
    }
    // At least one kind and no more than there are products or than MAX_WISHED_PRODUCTS. With two
    // products on offer, and a limit no lower than that, the draw is between 1 and 2.
    const int kinds = Random::Range(1, std::min(static_cast<int>(products.size()), MAX_WISHED_PRODUCTS) + 1);
    for (int k = 0; k < kinds; ++k) {
        const int count = static_cast<int>(products.size());
        const int index = count >= 2 ? Random::Range(0, count) : 0;
        wishes.Set(products[static_cast<std::size_t>(index)], quantity());
        // Without the erase the same product could be drawn twice, and the list would end up with
        // fewer kinds than were drawn.
        products.erase(products.begin() + index);
    }
}

OldCustomerBrainController::OldCustomerBrainController() {
    // Room is made once, so that the searches and counts repeated during a visit need not allocate
    // while they stay within it.
    productsScratch.reserve(SCRATCH_CAPACITY);
    carriedScratch.reserve(SCRATCH_CAPACITY);
}

void OldCustomerBrainController::Reflect(Reflector& r) {
    CarrierBrainController::Reflect(r);
    r.Field("WaitAtDoorTime", waitAtDoorTime);
    r.Field("MaxWaitForPayTime", maxWaitForPayTime);
}

void OldCustomerBrainController::OnEnable() {
    // Every visit makes a new list: its room is made once per pooled customer.
    wishList.Reserve(MAX_WISHED_PRODUCTS);
    destroyPoint = nullptr;
    CarrierBrainController::OnEnable();
    lastClosestInteractable = nullptr;
    // Minus one stands for not set in the times and the product id here. The character is pooled,
    // so whatever is not reset would carry over from the previous visit.
    waitStartTime = -1.0f;
    lastProductId = -1;
    isFirstEntry = true;
    emptyShelfSince = -1.0f;
    wishList.Clear();
    selectedMakeupDesk = nullptr;
    queuedRegister = nullptr;
    waitTimer = 0.0f;
    if (WishCanvas* canvas = GetWishCanvas()) canvas->HideAll();
}

void OldCustomerBrainController::OnDisable() {
    // Back to the pool: the desk and the queue must not wait for her.
    LeaveMakeupDesk();
    LeaveQueue();
    CarrierBrainController::OnDisable();
}

void OldCustomerBrainController::Initialize(ICharacterController* cc) {
    CarrierBrainController::Initialize(cc);
    // Initialize may come while the tutorial step already runs, so the pace is applied here as
    // well as on each walk.
    ApplyTutorialPace();
}

bool OldCustomerBrainController::TutorialPaceWanted() const {
    if (!TutorialManager::IsAvailable()) return false;
    const TutorialManager* tutorial = TutorialManager::Instance();
    // Completion is checked first, so a finished step no longer speeds her up even if it is still
    // named as the active one.
    if (tutorial->IsTutorialCompleted(TutorialType::DropSourceTutorial)) return false;
    return tutorial->CheckTutorialPlaying(TutorialType::DropSourceTutorial) ||
           tutorial->ActiveTutorialType == TutorialType::DropSourceTutorial;
}

// While the last tutorial step runs, the shop should fill quickly: every walk
// she starts then goes at the raised pace (a move order resets the speed).
void OldCustomerBrainController::ApplyTutorialPace() {
    ICharacterController* cc = CharacterController();
    if (!cc || !TutorialPaceWanted()) return;
    // Computed from the character's base MoveSpeed, not from the current speed, so repeated calls
    // do not add up.
    cc->SetSpeed(TUTORIAL_SPEED_FACTOR * cc->GetCharacterValue<float>(CharacterDataType::MoveSpeed));
}

// Walks in this class start here rather than through WalkTo directly, otherwise they would miss
// the tutorial pace.
void OldCustomerBrainController::Walk(const Vec3& destination, Action callback) {
    WalkTo(destination, std::move(callback));
    ApplyTutorialPace();
}

WishCanvas* OldCustomerBrainController::GetWishCanvas() {
    if (!wishCanvasLooked) {
        // The flag remembers that the search was made, so a customer without a canvas is not
        // searched again on each call. Callers must expect null.
        wishCanvasLooked = true;
        wishCanvas = gameObject()->GetComponentInChildren<WishCanvas>(true);
    }
    return wishCanvas.Get();
}

ReadingTable* OldCustomerBrainController::SelectedMakeupDesk() const {
    return selectedMakeupDesk.Get();
}

Vec3 OldCustomerBrainController::HandsPosition() {
    if (CarryController* carry = GetCarryController())
        if (CarryPoint* hands = carry->GetPoint(CarryPointType::Hands)) return hands->transform()->Position();
    return transform()->Position();
}

int OldCustomerBrainController::CountInHands(int collectableId) {
    CarryController* carry = GetCarryController();
    if (!carry) return 0;
    // The scratch list is cleared before and after use: before, so that old entries are not
    // counted; after, so that it keeps no reference to items which may soon be dropped or returned
    // to a pool.
    carriedScratch.clear();
    carry->GetAllCarriedObjects(PoolType::All, carriedScratch);
    int count = 0;
    for (const CollectableObject& item : carriedScratch)
        if (item.CollectableObjectId == collectableId) ++count;
    carriedScratch.clear();
    return count;
}

// Guards against late callbacks: a walk that ends after she was moved to another state must not
// push that state forward.
void OldCustomerBrainController::AdvanceFrom(CustomerState state) {
    if (currentState == static_cast<int>(state)) IncreaseCustomerState();
}

// ---- the machine ----

void OldCustomerBrainController::DoCurrentState() {
    // Runs one step of the current state; most steps return early until their condition is met and
    // are called again. A number with no case of its own resets the state machine.
    switch (static_cast<CustomerState>(currentState)) {
        case CustomerState::WaitingAtDoor:
            WaitingAtSomewhere(waitAtDoorTime);
            break;
        case CustomerState::SearchMakeupDesk:
            SearchMakeupDesk();
            break;
        case CustomerState::GoToMakeupDesk:
            GoToMakeupDesk();
            break;
        case CustomerState::WaitAtMakeupDesk:
            WaitAtMakeupDesk();
            break;
        case CustomerState::PayToMakeupDesk:
            PayToMakeupDesk();
            break;
        case CustomerState::SetWishList:
            SetWishList();
            break;
        case CustomerState::SearchingProduct:
            SearchingProduct();
            break;
        case CustomerState::ReceivingProduct:
            ReceivingProduct();
            break;
        case CustomerState::SearchVendingMachine:
            SearchVendingMachine();
            break;
        case CustomerState::GoToVendingMachine:
            GoToVendingMachine();
            break;
        case CustomerState::PayToVendingMachine:
            PayToVendingMachine();
            break;
        case CustomerState::GoingToCashRegister:
            GoingToCashRegister();
            break;
        case CustomerState::WaitAtCashRegister:
            WaitAtCashRegister();
            break;
        case CustomerState::PayToCashRegister:
            PayToCashRegister();
            break;
        case CustomerState::GettingOutDoor:
            GettingOutDoor();
            break;
        default:
            ResetAIState();
            break;
    }
}

void OldCustomerBrainController::DoTimeoutState() {
    const auto state = static_cast<CustomerState>(currentState);
    // Waiting in the queue may rightly take long, so a timeout there changes nothing and the state
    // simply runs on.
    if (state != CustomerState::WaitAtCashRegister) {
        // The base tick never times out a running hand-over; this only drops a stale flag.
        if (!IsInteractionRunning()) isInteracting = false;
        if (state == CustomerState::SearchingProduct || state == CustomerState::ReceivingProduct) {
            // Items already in hand are settled first, then wishes without a container are
            // dropped. CheckWishList can move her to another state, and ReplanWishes tests for
            // that.
            CheckWishList(lastProductId);
            ReplanWishes();
        } else if (state == CustomerState::SetWishList) {
            // Nothing on any shelf she may take from: she gives up on the store.
            InteractionManager::Instance()->GetAvailableProductsInto(GetCharacterType(), productsScratch);
            if (productsScratch.empty()) currentState = static_cast<int>(CustomerState::GettingOutDoor);
        }
    }
    DoCurrentState();
}

void OldCustomerBrainController::GiveUpStuckState() {
    // Relies on the numeric order of the states: from GettingOutDoor onwards she is already
    // leaving, and starting the exit over would set her back.
    if (currentState >= static_cast<int>(CustomerState::GettingOutDoor)) return;
    // Desk, queue place and kit are given up before the jump, because the states that would
    // normally release them are skipped.
    LeaveMakeupDesk();
    LeaveQueue();
    DropMakeup();
    currentState = static_cast<int>(CustomerState::GettingOutDoor);
    lastStateChangeTime = Now();
}

void OldCustomerBrainController::WaitingAtSomewhere(float waitTimeSeconds) {
    // With a wait of 2 seconds and a state entered at 10, she stays until 12. A walk still under
    // way holds her beyond that.
    if (walking || Now() < lastStateChangeTime + waitTimeSeconds) return;
    if (Random::Range(0.0f, PERCENT) < Config().goToTablePercentage)
        IncreaseCustomerState();
    else
        currentState = static_cast<int>(CustomerState::SetWishList);
}

// ---- makeup desk ----

void OldCustomerBrainController::SearchMakeupDesk() {
    ReadingTable* desk = ReadingTableManager::GetRandomAvailableReadingTable();
    // Occupy has the last word: a desk that was offered as available may still refuse her, and
    // then she goes shopping without one.
    if (!desk || !desk->Occupy(gameObject())) {
        currentState = static_cast<int>(CustomerState::SetWishList);
        return;
    }
    selectedMakeupDesk = desk;
    // The desk's time is read once here, so a later change to the desk does not alter a sitting
    // already begun.
    waitAmount = desk->InteractionTime();
    waitTimer = 0.0f;
    IncreaseCustomerState();
}

// May be called with no desk selected or with one that no longer exists, which lets the failure
// paths and OnDisable call it without checking.
void OldCustomerBrainController::LeaveMakeupDesk() {
    ReadingTable* desk = selectedMakeupDesk.Get();
    if (desk) desk->UnOccupy(gameObject());
    selectedMakeupDesk = nullptr;
}

void OldCustomerBrainController::TakeSeat() {
    ReadingTable* desk = selectedMakeupDesk.Get();
    Transform* chair = desk ? desk->ChairTransform() : nullptr;
    // Without a chair she stays where she stopped, and the sitting goes on there.
    if (!chair) return;
    transform()->SetPosition(chair->Position());
    transform()->SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void OldCustomerBrainController::GoToMakeupDesk() {
    ReadingTable* desk = selectedMakeupDesk.Get();
    // A desk locked or taken away meanwhile: she shops without it.
    if (!desk || !desk->isActiveAndEnabled()) {
        LeaveMakeupDesk();
        currentState = static_cast<int>(CustomerState::SetWishList);
        return;
    }
    Transform* chairTransform = desk->ChairTransform();
    const Vec3 chair = chairTransform ? chairTransform->Position() : desk->transform()->Position();
    // The walk is ordered again on each step of this state, so she follows a chair that has been
    // moved.
    Walk(chair);
    // The chair itself, or the walkable spot nearest to it when furniture crowds it.
    const Vec3 at = transform()->Position();
    if (FlatDistance(at, chair) > stoppingDistance && FlatDistance(at, destinationPos) > stoppingDistance)
        return;
    StopWalking();
    if (IAnimationController* anim = AnimationController()) anim->PlayAnimation(AnimationType::Work, 0.0f);
    // The state advances before the desk is told, so anything the desk triggers from Interact
    // already finds her waiting at it.
    IncreaseCustomerState();
    desk->Interact(gameObject());
    TakeSeat();
}

void OldCustomerBrainController::WaitAtMakeupDesk() {
    if (!selectedMakeupDesk || !selectedMakeupDesk->isActiveAndEnabled()) {
        LeaveMakeupDesk();
        currentState = static_cast<int>(CustomerState::SetWishList);
        return;
    }
    // She is put back on the chair on each step, so nothing that shifts her meanwhile leaves her
    // beside it.
    TakeSeat();
    // Counts fixed steps: at 0.02 seconds a step, a wait of 3 seconds takes about 150 of them.
    waitTimer += Time::FixedDeltaTime();
    if (waitTimer < waitAmount) return;
    IncreaseCustomerState();
    waitTimer = 0.0f;
}

void OldCustomerBrainController::PayToMakeupDesk() {
    if (isInteracting) return;
    ReadingTable* desk = selectedMakeupDesk.Get();
    // The till must be read before LeaveMakeupDesk, which clears the selected desk. The seat is
    // free for the next customer while she pays.
    CashRegisterInteractable* cash = desk ? desk->CashContainer() : nullptr;
    LeaveMakeupDesk();
    // Also the way out after a payment that did not start: if she is still in this state with no
    // hand-over running, the desk is no longer selected, so she drops the kit and goes shopping.
    if (!cash) {
        DropMakeup();
        currentState = static_cast<int>(CustomerState::SetWishList);
        return;
    }
    // The kit she was made up with is what she pays for: it rides in her hands to the desk's till.
    const CollectableObjectData* kit =
        CollectableObjectService::GetFirstOfType(CollectableObjectType::Makeup);
    CarryController* carry = GetCarryController();
    // She gets a kit only if she holds none, so there is never a second one to clear away.
    if (kit && carry && CountInHands(kit->Id) == 0)
        if (GameObject* look = PoolingSystem::Instance()->Create(kit->CarryType, nullptr)) {
            look->transform()->SetPosition(cash->transform()->Position());
            CollectableObject item(kit->Id, GMat{}, look);
            // When the carry controller refuses the item nobody else holds the new object, so it
            // goes back to its pool here.
            if (!carry->CarryObject(item, MAKEUP_FLIGHT_SECONDS))
                PoolingSystem::Instance()->Destroy(kit->CarryType, look);
        }
    Interact(cash);
}

void OldCustomerBrainController::DropMakeup() {
    const CollectableObjectData* kit =
        CollectableObjectService::GetFirstOfType(CollectableObjectType::Makeup);
    CarryController* carry = GetCarryController();
    if (!kit || !carry) return;
    carriedScratch.clear();
    // SCRATCH_CAPACITY serves as the upper limit on how many are dropped, which makes this a drop
    // of whatever kits she has up to that number.
    carry->DropObject(CollectableObjectType::Makeup, kit->Id, SCRATCH_CAPACITY, true, carriedScratch);
    carriedScratch.clear();
}

// ---- wishes and shelves ----

void OldCustomerBrainController::SetWishList() {
    InteractionManager::Instance()->GetAvailableProductsInto(GetCharacterType(), productsScratch);
    const GameConfigurations& c = Config();
    MakeWishList(productsScratch,
                 WishRules{static_cast<float>(c.oneProductPercentage), std::max(1, c.maxProductCount)},
                 wishList);
    // With nothing on offer she stays in this state and tries again; DoTimeoutState sends her home
    // if that lasts.
    if (wishList.Empty()) return;
    if (WishCanvas* canvas = GetWishCanvas()) canvas->SetWishList(wishList);
    IncreaseCustomerState();
}

// Hands her a ready list in place of a drawn one and jumps straight to the search. The state's
// clock is restarted, so time spent in the earlier state does not count towards a timeout.
void OldCustomerBrainController::GiveWishes(const WishDictionary& wishes) {
    wishList = wishes;
    if (WishCanvas* canvas = GetWishCanvas()) canvas->SetWishList(wishList);
    currentState = SearchingState();
    lastStateChangeTime = Now();
}

// Takes the first wish, in list order, whose container has stock, so a wish further down can be
// fetched while an earlier shelf is empty. Returns -1 when none can be fetched.
int OldCustomerBrainController::GetProductToFetch() {
    InteractionManager* im = InteractionManager::Instance();
    for (const auto& [id, wanted] : wishList)
        if (AsStockedContainer(im->GetAvailableContainerByProductId(GetCharacterType(), id))) return id;
    return -1;
}

// Picks a wish and a shelf, then either starts the walk there or treats her as arrived. While she
// walks it only looks for the arrival, so the random spot is not drawn anew on each step.
void OldCustomerBrainController::SearchingProduct() {
    if (walking) {
        if (CheckDestinationReached(stoppingDistance)) StopWalking();
        return;
    }
    if (wishList.Empty()) {
        wishListLog.Error("wish list error");
        return;
    }
    wishListLog.Clear();
    int id = GetProductToFetch();
    const bool fetchable = id != -1;
    // With no stock anywhere she goes by the first wish, which gives her a shelf to wait at.
    if (!fetchable) id = wishList.begin()->first;
    Interactable* target = nullptr;
    // With nothing of it on any shelf she keeps to the shelf she came to and
    // waits there for it to be refilled, rather than touring the empty ones.
    if (id == lastProductId && (fetchable ? AsStockedContainer(lastClosestInteractable.Get())
                                          : AsOpenContainer(lastClosestInteractable.Get())))
        target = lastClosestInteractable.Get();
    else
        target = InteractionManager::Instance()->GetAvailableContainerByProductId(GetCharacterType(), id);
    if (!target) return;
    // True means that wishes were given up and the state may have changed, so nothing more may be
    // planned in this step.
    if (WaitedTooLongForStock(fetchable)) return;
    closestInteractable = target;
    const float range = InteractionRangeOf(target);
    Vec3 spot = InteractionPoint(target);
    // The height is dropped and only x and z of the random offset are used, so the spot stays at
    // floor level. With a range of 1.5 it lies at most 1.5 metres from the interaction point
    // before it is moved to walkable ground.
    spot.y = 0.0f;
    const Vec3 offset = RandomInUnitSphere() * range;
    spot.x += offset.x;
    spot.z += offset.z;
    destinationPos = SnapToWalkable(spot);
    isCallbackInvoked = false;
    // Within reach of the shelf counts as there wherever the random spot fell
    // (behind the shelf, across a wall): she takes from where she stands, or
    // waits there while it is empty.
    if (math::Distance(transform()->Position(), destinationPos) < range || InReachOf(target)) {
        // Already there: the hand-over and the wish check still need to know what she came for.
        lastProductId = id;
        lastClosestInteractable = target;
        StopWalking();
        SearchingDestinationReached();
        return;
    }
    // Out of reach of the shelf she walks again, even to the same one: a walk
    // that stalled short of it must not leave her waiting away from it.
    isFirstEntry = false;
    lastProductId = id;
    lastClosestInteractable = target;
    Ref<OldCustomerBrainController> self = this;
    // The callback holds a Ref, since she may be gone by the time the walk ends.
    Walk(destinationPos, [self] {
        if (self) self->SearchingDestinationReached();
    });
}

void OldCustomerBrainController::ReceivingProduct() {
    if (isInteracting) return;
    Interactable* target = closestInteractable.Get();
    // The shelf has gone, or was cleared below for being out of reach; either way she searches
    // again.
    if (!target) {
        currentState = SearchingState();
        return;
    }
    if (InReachOf(target)) {
        Interact(target);
        return;
    }
    // Clearing the target defers the return to searching to the next step, where a new walk is
    // planned.
    closestInteractable = nullptr;
}

bool OldCustomerBrainController::InReachOf(Interactable* station) {
    const float reach = InteractionRangeOf(station) + HANDS_REACH_METERS;
    // Measured from the hands rather than the feet, with an extra allowance on top of the
    // station's own range.
    return math::Distance(station->transform()->Position(), HandsPosition()) < reach;
}

// True while she holds fewer of the station's product than she wishes for: wanting 3 and holding 2
// gives true, holding 3 gives false. A product that is not on her list gives false. If the station
// names no product, the one she last came for is used.
bool OldCustomerBrainController::CheckOnEnd() {
    const Interactable* station = interactingWith.Get();
    const InteractionData* data = station ? station->interactionData() : nullptr;
    const int product = data ? data->CollectableObjectId : lastProductId;
    const int* wanted = wishList.Find(product);
    return wanted && CountInHands(product) < *wanted;
}

// Keeps the time since which no wish could be fetched. The first call without stock starts it, and
// a single fetchable wish resets it, so separate short shortages do not add up.
bool OldCustomerBrainController::WaitedTooLongForStock(bool fetchable) {
    if (fetchable) {
        emptyShelfSince = -1.0f;
        return false;
    }
    if (emptyShelfSince < 0.0f) emptyShelfSince = Now();
    if (Now() - emptyShelfSince < EMPTY_SHELF_PATIENCE_SECONDS) return false;
    // Nothing she wants has come back on a shelf: she gives those wishes up.
    emptyShelfSince = -1.0f;
    InteractionManager* im = InteractionManager::Instance();
    // Removing an entry invalidates the running loop, so the scan starts over after each removal.
    // For wishes A, B and C with A and C out of stock, the first pass removes A, the second C, and
    // the third finds nothing and ends.
    for (bool again = true; again;) {
        again = false;
        for (const auto& [id, wanted] : wishList)
            if (!AsStockedContainer(im->GetAvailableContainerByProductId(GetCharacterType(), id))) {
                wishList.Remove(id);
                again = true;
                break;
            }
    }
    FinishWithWhatSheHas();
    return true;
}

// Does nothing while wishes remain. With an empty list she goes to the till if her hands hold
// something, and otherwise leaves the store without paying.
void OldCustomerBrainController::FinishWithWhatSheHas() {
    if (!wishList.Empty()) return;
    CarryController* carry = GetCarryController();
    if (carry && !carry->CheckIsEmpty(CarryPointType::Hands)) {
        GoToRegisterWithCash();
        return;
    }
    if (WishCanvas* canvas = GetWishCanvas()) canvas->HideAll();
    currentState = static_cast<int>(CustomerState::GettingOutDoor);
}

// Settles one product after a hand-over or a timeout. Wanting 3 and carrying 2 leaves 1 missing,
// so she searches on. When the count is met the wish is removed, and the last removal sends her on
// to pay or to a vending machine.
void OldCustomerBrainController::CheckWishList(int productId) {
    if (const int* wanted = wishList.Find(productId)) {
        const int carried = CountInHands(productId);
        // Carrying more than she wished for counts as nothing missing, so the canvas is never
        // given a negative number.
        const int missing = std::max(0, *wanted - carried);
        if (WishCanvas* canvas = GetWishCanvas()) canvas->UpdateWishCount(productId, missing);
        if (missing > 0) {
            currentState = SearchingState();
            return;
        }
        wishList.Remove(productId);
        if (!wishList.Empty()) {
            currentState = SearchingState();
            return;
        }
    } else if (!wishList.Empty()) {
        // The product is not on her list but others are: the state is left as it is, so the search
        // goes on.
        return;
    }
    const bool machine = InteractionManager::Instance()->GetVendingMachine() != nullptr;
    // Chance is tried only if the store has a vending machine; without one she goes directly to
    // the till.
    if (machine && Random::Range(0.0f, PERCENT) < Config().GoToVendingMachinePercentage) {
        IncreaseCustomerState();
        return;
    }
    GoToRegisterWithCash();
}

void OldCustomerBrainController::GoToRegisterWithCash() {
    currentState = static_cast<int>(CustomerState::GoingToCashRegister);
    if (WishCanvas* canvas = GetWishCanvas()) canvas->SetCashWish();
}

void OldCustomerBrainController::ReplanWishes() {
    // CheckWishList runs just before this on a timeout and may already have sent her to pay; then
    // her wishes must not be touched.
    if (currentState != SearchingState() && currentState != static_cast<int>(CustomerState::ReceivingProduct))
        return;
    InteractionManager* im = InteractionManager::Instance();
    bool dropped = false;
    for (bool again = true; again;) {
        again = false;
        for (const auto& [id, wanted] : wishList)
            if (!im->GetAvailableContainerByProductId(GetCharacterType(), id)) {
                wishList.Remove(id);
                dropped = again = true;
                break;
            }
    }
    // Called only after a removal, so a replan that changes nothing cannot move her out of her
    // state.
    if (dropped) FinishWithWhatSheHas();
}

// ---- vending machines ----

void OldCustomerBrainController::SearchVendingMachine() {
    if (Interactable* machine = InteractionManager::Instance()->GetVendingMachine()) {
        closestInteractable = machine;
        currentState = static_cast<int>(CustomerState::GoToVendingMachine);
        return;
    }
    IncreaseCustomerState();
}

void OldCustomerBrainController::GoToVendingMachine() {
    if (walking) {
        // The machine vanished during the walk. Clearing the flag lets the next step look for
        // another one and set out again.
        if (!IsVendingMachine(closestInteractable.Get()))
            walking = false;
        else if (CheckDestinationReached(-1.0f))
            StopWalking();
        return;
    }
    if (!IsVendingMachine(closestInteractable.Get()))
        closestInteractable = InteractionManager::Instance()->GetVendingMachine();
    Interactable* machine = closestInteractable.Get();
    if (!machine) return;
    Ref<OldCustomerBrainController> self = this;
    Walk(InteractionPoint(machine), [self] {
        // AdvanceFrom rather than a plain increase, so that an arrival reported after a timeout
        // has moved her on is ignored.
        if (self) self->AdvanceFrom(CustomerState::GoToVendingMachine);
    });
}

void OldCustomerBrainController::PayToVendingMachine() {
    StopWalking();
    if (isInteracting) return;
    // closestInteractable decides: while it points to a vending machine she starts a hand-over
    // with it, and once it no longer does she moves on and shows the till as her next goal.
    if (IsVendingMachine(closestInteractable.Get())) {
        Interact(closestInteractable.Get());
        return;
    }
    IncreaseCustomerState();
    if (WishCanvas* canvas = GetWishCanvas()) canvas->SetCashWish();
}

// ---- the till ----

CashRegisterInteractable* OldCustomerBrainController::EnsureCashRegister() {
    // Keeps the till she already has while it is available, so she does not switch queues from
    // step to step.
    if (auto* kept = dynamic_cast<CashRegisterInteractable*>(closestInteractable.Get());
        kept && kept->IsAvailable())
        return kept;
    tmpInteractables.clear();
    InteractionManager::Instance()->GetAllAvailableInteractablesInto(InteractableType::CashRegister, {},
                                                                     tmpInteractables);
    for (Interactable* it : tmpInteractables)
        if (auto* till = dynamic_cast<CashRegisterInteractable*>(it); till && till->IsMainRegister) {
            closestInteractable = till;
            // The shared list is emptied on each path after the search, so it keeps no raw
            // pointers to stations between calls.
            tmpInteractables.clear();
            return till;
        }
    tmpInteractables.clear();
    // No main register is available: she stays with a till she already had even if it is closed at
    // the moment, and gets null if she had none.
    return dynamic_cast<CashRegisterInteractable*>(closestInteractable.Get());
}

void OldCustomerBrainController::GoingToCashRegister() {
    Ref<OldCustomerBrainController> self = this;
    auto arrived = [self] {
        if (self) self->AdvanceFrom(CustomerState::GoingToCashRegister);
    };
    if (!walking) {
        if (CashRegisterInteractable* till = EnsureCashRegister())
            Walk(till->GetNextCustomerWaitPoint(), arrived);
        return;
    }
    CashRegisterInteractable* till = dynamic_cast<CashRegisterInteractable*>(closestInteractable.Get());
    if (!till) {
        EnsureCashRegister();
        return;
    }
    // Her place depends on the queue and can move while she walks, so it is asked for on each
    // step.
    const Vec3 place = till->GetCustomerWaitPoint(this);
    // A new walk is ordered only when the place has moved noticeably. With a stopping distance of
    // 0.5, a shift of 0.2 metres is ignored and one of 1.2 metres turns her towards the new place.
    if (FlatDistance(place, destinationPos) > stoppingDistance) {
        destinationPos = place;
        // She already stands at the new place, so the state advances here without another walk.
        if (CheckDestinationReached(-1.0f)) {
            StopWalking();
            AdvanceFrom(CustomerState::GoingToCashRegister);
            return;
        }
        Walk(place, arrived);
    }
    if (walking && CheckDestinationReached(-1.0f)) StopWalking();
}

void OldCustomerBrainController::WaitAtCashRegister() {
    CashRegisterInteractable* till = EnsureCashRegister();
    if (!till) {
        // The till went away under her: she looks for one again.
        currentState = static_cast<int>(CustomerState::GoingToCashRegister);
        return;
    }
    // Runs on each step of this state, so it counts on the till to keep a customer who is already
    // queued in her place.
    till->EnqueueCustomerToQueue(this);
    // Remembered apart from closestInteractable, which may change, so LeaveQueue reaches the till
    // that actually holds her.
    queuedRegister = till;
    const Vec3 place = till->GetCustomerWaitPoint(this);
    // As the queue moves up, her place moves away from her and she follows it.
    if (FlatDistance(place, transform()->Position()) > stoppingDistance) Walk(place);
    if (walking && CheckDestinationReached(-1.0f)) StopWalking();
    if (!walking) {
        const Vec3 to = till->transform()->Position() - transform()->Position();
        // Below about a millimetre the direction is meaningless, so she keeps her rotation.
        // Otherwise she turns about the vertical axis: a till straight along x gives atan2(1, 0),
        // a quarter turn from facing along z.
        if (to.x * to.x + to.z * to.z > 1e-6f)
            transform()->SetRotation(glm::angleAxis(std::atan2(to.x, to.z), Vec3(0.0f, 1.0f, 0.0f)));
    }
    // Her turn alone is not enough: until she can also reach the till she keeps walking up, since
    // payment would start from too far away.
    if (till->CheckCustomerTurn(this) && InReachOf(till)) IncreaseCustomerState();
}

void OldCustomerBrainController::PayToCashRegister() {
    StopWalking();
    if (isInteracting) return;
    CashRegisterInteractable* till = EnsureCashRegister();
    if (!till) {
        currentState = static_cast<int>(CustomerState::GoingToCashRegister);
        return;
    }
    // Reached again whenever no hand-over is running, which is how she retries after a full till
    // has turned her away.
    Interact(till);
}

// Harmless when she is in no queue, so the timeout, exit and disable paths can all call it.
void OldCustomerBrainController::LeaveQueue() {
    if (CashRegisterInteractable* till = queuedRegister.Get())
        till->DequeueCustomerFromQueueWithCheck(this, false);
    queuedRegister = nullptr;
}

void OldCustomerBrainController::GettingOutDoor() {
    if (walking) {
        if (CheckDestinationReached(-1.0f)) StopWalking();
        return;
    }
    // Looked up once and kept for the visit; it is searched for again only if the point is gone.
    if (!destroyPoint) destroyPoint = FindObjectOfType<DestroyPoint>();
    DestroyPoint* exit = destroyPoint.Get();
    if (!exit) {
        despawnLog.Error("'{}' has no despawn point (DestroyPoint) to leave by; she waits in the store",
                         name());
        return;
    }
    despawnLog.Clear();
    // Points closestInteractable at a till again if there is one, so that the release below covers
    // that till too, should it differ from the one remembered in queuedRegister.
    EnsureCashRegister();
    LeaveQueue();
    if (auto* till = dynamic_cast<CashRegisterInteractable*>(closestInteractable.Get()))
        till->DequeueCustomerFromQueueWithCheck(this, false);
    Ref<OldCustomerBrainController> self = this;
    Walk(exit->transform()->Position(), [self] {
        OldCustomerBrainController* me = self.Get();
        // She may be gone or in another state by now. Advancing the state right after this check
        // also makes a second call of the same callback do nothing.
        if (!me || me->currentState != static_cast<int>(CustomerState::GettingOutDoor)) return;
        me->IncreaseCustomerState();
        // Carried objects are cleared before she goes to her pool, so the next visit does not
        // start with them.
        me->ResetCarryingObjects();
        if (DestroyPoint* point = me->destroyPoint.Get()) point->DestroyCharacter(me->gameObject());
    });
}

// ---- station callbacks ----

void OldCustomerBrainController::EndInteraction(Interactable* interactable) {
    // A station that refused the load hands her back before anything was loaded.
    const bool loaded = interactable && interactingWith.Get() == interactable;
    switch (static_cast<CustomerState>(currentState)) {
        case CustomerState::ReceivingProduct: {
            const InteractionData* data = interactable ? interactable->interactionData() : nullptr;
            const CollectableObjectData* item =
                data ? CollectableObjectService::GetCollectableObjectData(data->CollectableObjectId)
                     : nullptr;
            CarryController* carry = GetCarryController();
            // Wishes are checked only if something arrived at the carry points this product uses.
            // Otherwise the state stays at receiving, and she tries the shelf again or returns to
            // searching.
            if (item && carry && !carry->CheckIsEmpty(CarryController::GroupOf(item->CarryPointsType)))
                CheckWishList(lastProductId);
            break;
        }
        case CustomerState::PayToMakeupDesk:
            StopWalking();
            // The kit only stood for the payment, so it leaves her hands here and does not count
            // as goods at the store's till.
            DropMakeup();
            IncreaseCustomerState();
            break;
        case CustomerState::PayToCashRegister:
            // A full till turns her away: she keeps her place and tries again.
            if (!loaded) break;
            if (WishCanvas* canvas = GetWishCanvas()) canvas->SetDoneWish();
            // The served event reports how many items are in her hands at this moment, before the
            // base class finishes the hand-over.
            if (CarryController* carry = GetCarryController())
                EventService::Instance()->OnCustomerServed.Invoke(
                    carry->GetCountByCarryPointType(CarryPointType::Hands));
            IncreaseCustomerState();
            break;
        default:
            break;
    }
    // The base class comes last, so the cases above still see the hand-over's fields as the
    // station left them.
    CarrierBrainController::EndInteraction(interactable);
}

}  // namespace tt
