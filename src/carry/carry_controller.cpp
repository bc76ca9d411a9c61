/*
 * Sends each item to one carry point below the character and keeps the running totals the tutorial
 * hears about. In CarryObject the catalogue entry names a group, GetCarryPoint turns the group
 * into one point, the point stores the record, and only then does the flight start, whose landing
 * reports progress. DropObject goes the other way, starting from the fuller side of a pair. All of
 * this rests on the table of points that Initialize fills, which the group queries run themselves
 * if Awake has not come yet. The two count arrays also tell ReportFullOnce whether anything has
 * moved.
 */
#include "carry/carry_controller.h"

#include "carry/carry_point.h"
#include "characters/icharacter_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "tutorial/tutorial_manager.h"

namespace tt {

TT_REGISTER_COMPONENT(CarryController);

namespace {
std::size_t PointSlot(CarryPointType t) {
    return static_cast<std::size_t>(t);
}
std::size_t Family(CollectableObjectType t) {
    return static_cast<std::size_t>(t);
}
}  // namespace

Event<TutorialType, int>& CarryController::OnTutorialProgress() {
    static Event<TutorialType, int> e;
    return e;
}

void CarryController::Awake() {
    if (!initialized) Initialize();
    // A customer leaving drops everything she holds, mid-frame.
    droppedScratch.reserve(RESERVED_DROPS);
}

ICharacterController* CarryController::characterController() {
    if (!cachedCharacter) cachedCharacter = GetComponentInParent<ICharacterController>();
    return cachedCharacter.Get();
}

// The type is cached only once a character has been found. Until then the call returns Customer
// and looks again next time; afterwards a change of type on the character is not noticed.
CharacterType CarryController::characterType() {
    if (!characterTypeCached) {
        if (ICharacterController* c = characterController()) {
            cachedCharacterType = c->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType);
            characterTypeCached = true;
        }
    }
    return cachedCharacterType;
}

void CarryController::Initialize() {
    // Clear the whole table first: after a body change, a point type the new body lacks must not
    // keep pointing at the old body's point.
    for (Ref<CarryPoint>& p : carryPointsDictionary) p.Reset();
    for (CarryPoint* p : gameObject()->GetComponentsInChildren<CarryPoint>(false)) {
        const std::size_t i = PointSlot(p->carryPointType());
        // If two active points share a type, the later one wins here, whereas RegisterPoint leaves
        // a filled slot alone.
        if (i < carryPointsDictionary.size()) carryPointsDictionary[i] = p;
    }
    initialized = true;
}

void CarryController::RegisterPoint(CarryPoint* point) {
    // Before the first Initialize there is nothing to patch, since that call gathers the active
    // points itself. Afterwards only an empty slot is filled, so a point that is enabled again
    // does not push out the one in use.
    if (!initialized || !point) return;
    const std::size_t i = PointSlot(point->carryPointType());
    if (i < carryPointsDictionary.size() && !carryPointsDictionary[i]) carryPointsDictionary[i] = point;
}

CarryPoint* CarryController::GetPoint(CarryPointType concrete) const {
    const std::size_t i = PointSlot(concrete);
    return i < carryPointsDictionary.size() ? carryPointsDictionary[i].Get() : nullptr;
}

CarryPointType CarryController::GroupOf(CarryPointType concrete) {
    switch (concrete) {
        case CarryPointType::Back:
            return CarryPointType::Back;
        case CarryPointType::Hands:
            return CarryPointType::Hands;
        case CarryPointType::RightShoulder:
        case CarryPointType::LeftShoulder:
            return CarryPointType::Shoulders;
        case CarryPointType::RightElbow:
        case CarryPointType::LeftElbow:
            return CarryPointType::Elbows;
        default:
            Log::Error("Undefined Carry Point Type");
            return CarryPointType::Back;
    }
}

namespace {
struct Pair {
    CarryPointType left = CarryPointType::LeftElbow;
    CarryPointType right = CarryPointType::RightElbow;
};
// Tells pairs from single points: false means the group has no left and right side, and out is
// then left as it was.
bool PairOf(CarryPointType group, Pair& out) {
    if (group == CarryPointType::Shoulders) {
        out = {CarryPointType::LeftShoulder, CarryPointType::RightShoulder};
        return true;
    }
    if (group == CarryPointType::Elbows) {
        out = {CarryPointType::LeftElbow, CarryPointType::RightElbow};
        return true;
    }
    return false;
}
}  // namespace

// Picks one point for a group. With 3 on the left and 2 on the right, getMin gives the right and
// its opposite the left. On a tie of 2 and 2, getMin gives the left and its opposite the right, so
// when both sides exist the two calls name different points, which DropObject relies on to reach
// the other side.
CarryPoint* CarryController::GetCarryPoint(CarryPointType group, bool getMin) {
    if (!initialized) Initialize();
    if (group == CarryPointType::Back || group == CarryPointType::Hands) return GetPoint(group);
    Pair pair;
    if (!PairOf(group, pair)) return nullptr;
    CarryPoint* l = GetPoint(pair.left);
    CarryPoint* r = GetPoint(pair.right);
    // With one side missing, the other both takes and gives, whatever getMin says; with neither,
    // the result is null.
    if (!l || !r) return l ? l : r;
    const int cl = l->Count();
    const int cr = r->Count();
    if (getMin) return cl <= cr ? l : r;
    return cl > cr ? l : r;
}

// For a pair this is the sum of both sides, and CarryPoint::IsFull compares that sum with the
// capacity. A missing point adds nothing.
int CarryController::GetCountByCarryPointType(CarryPointType group) {
    if (!initialized) Initialize();
    if (group == CarryPointType::Back || group == CarryPointType::Hands) {
        CarryPoint* p = GetPoint(group);
        return p ? p->Count() : 0;
    }
    Pair pair;
    if (!PairOf(group, pair)) return 0;
    int n = 0;
    if (CarryPoint* p = GetPoint(pair.left)) n += p->Count();
    if (CarryPoint* p = GetPoint(pair.right)) n += p->Count();
    return n;
}

bool CarryController::CheckIsFull(CarryPointType group) {
    if (!initialized) Initialize();
    if (group == CarryPointType::Back || group == CarryPointType::Hands) {
        CarryPoint* p = GetPoint(group);
        // A missing point counts as full here and as empty in CheckIsEmpty, so a group without
        // points can neither take nor give.
        return !p || p->IsFull();
    }
    Pair pair;
    if (!PairOf(group, pair)) return true;
    CarryPoint* l = GetPoint(pair.left);
    CarryPoint* r = GetPoint(pair.right);
    return (!l || l->IsFull()) && (!r || r->IsFull());
}

bool CarryController::CheckIsEmpty(CarryPointType group) {
    if (!initialized) Initialize();
    if (group == CarryPointType::Back || group == CarryPointType::Hands) {
        CarryPoint* p = GetPoint(group);
        return !p || p->IsEmpty();
    }
    Pair pair;
    if (!PairOf(group, pair)) return true;
    CarryPoint* l = GetPoint(pair.left);
    CarryPoint* r = GetPoint(pair.right);
    return (!l || l->IsEmpty()) && (!r || r->IsEmpty());
}

// Moves the item in two steps, record first and flight second. The order matters because the point
// works out the landing spot from a count that must already include this item.
bool CarryController::CarryObject(const CollectableObject& carriedObject, float moveDuration, Action action) {
    const CollectableObjectData* data = carriedObject.GetCollectableObjectData();
    if (!data) {
        Log::Error("CarryController: item {} is not in the catalogue", carriedObject.CollectableObjectId);
        return false;
    }
    CarryPoint* point = GetCarryPoint(data->CarryPointsType, true);
    // Testing for a full point here makes it a quiet refusal; AddCarriedObject would log the same
    // case as an error.
    if (!point || point->IsFull()) return false;
    if (!point->AddCarriedObject(carriedObject)) return false;
    // Counted before the flight starts, because a zero duration lands inside the call below and
    // its report must include this item. It also means that two raw items in the air at once both
    // report 2 when they land.
    ++collectedObjectCounts[Family(data->collectableObjectType)];
    // Without a caller's action the landing callback stays inside Func's inline buffer.
    if (!action) {
        // The flight can outlive the controller, so the callback holds a Ref and skips the report
        // when the controller is gone.
        point->CarryObjectAnimation(carriedObject, moveDuration, [self = Ref<CarryController>(this)]() {
            if (CarryController* c = self.Get()) c->CheckTutorialState(true);
        });
        return true;
    }
    point->CarryObjectAnimation(carriedObject, moveDuration,
                                [self = Ref<CarryController>(this), action = std::move(action)]() {
                                    // The report comes before the caller's action, and the action
                                    // runs even if the controller is gone by then.
                                    if (CarryController* c = self.Get()) c->CheckTutorialState(true);
                                    action();
                                });
    return true;
}

// Takes one item per group in each pass, in the order of carryPointTypes, until count is reached
// or a whole pass finds nothing. Left 3 and right 2 with count 2 and nothing elsewhere: the first
// pass takes from the left, leaving 2 and 2, and the second takes from the right because ties give
// from there. A count of zero or less removes nothing.
void CarryController::DropObject(CollectableObjectType type, int objectId, int count, bool checkObjectId,
                                 std::vector<CollectableObject>& out) {
    int taken = 0;
    for (int pass = 0; pass < count; ++pass) {
        bool any = false;
        for (CarryPointType group : carryPointTypes) {
            CarryPoint* point = GetCarryPoint(group, false);
            if (!point) continue;
            // The fuller side may lack the wanted id while the other has it, so the search moves
            // across. If the group has one point, this returns the same point again and the
            // removal below finds nothing.
            if (checkObjectId && !point->HoldsId(objectId)) point = GetCarryPoint(group, true);
            if (!point) continue;
            std::optional<CollectableObject> removed =
                point->RemoveCarriedObject(type, objectId, checkObjectId);
            if (!removed) continue;
            any = true;
            const CollectableObjectData* data = removed->GetCollectableObjectData();
            out.push_back(*removed);
            // Must come before the tutorial report, which reads this total: dropping three raw
            // items reports three rising numbers, not one sum.
            if (data) ++droppedObjectCounts[Family(data->collectableObjectType)];
            CheckTutorialState(false);
            if (++taken >= count) return;
        }
        // Nothing left to give: further passes would find nothing either.
        if (!any) return;
    }
}

std::vector<CollectableObject> CarryController::DropObject(CollectableObjectType type, int objectId,
                                                           int count, bool checkObjectId) {
    std::vector<CollectableObject> out;
    DropObject(type, objectId, count, checkObjectId, out);
    return out;
}

// Empties the points one after another and throws the records away; their scene objects have gone
// back to the pool during removal. As the counts stay, no tutorial progress is reported and
// ReportFullOnce does not see it as a change.
void CarryController::DropAllCarriedObjects() {
    for (Ref<CarryPoint>& p : carryPointsDictionary) {
        if (CarryPoint* point = p.Get()) {
            droppedScratch.clear();
            point->RemoveAllCarriedObjects(droppedScratch);
        }
    }
    droppedScratch.clear();
}

// Appends to out without clearing it, so a caller that reuses a list must empty it first.
void CarryController::GetAllCarriedObjects(PoolType carryType, std::vector<CollectableObject>& out) {
    if (!initialized) Initialize();
    for (CarryPointType group : carryPointTypes) {
        if (group == CarryPointType::Back || group == CarryPointType::Hands) {
            if (CarryPoint* p = GetPoint(group)) p->GetAllCarriedObjects(carryType, out);
            continue;
        }
        Pair pair;
        // The result can be ignored: Back and Hands were dealt with above, and the two groups left
        // in carryPointTypes are both pairs.
        PairOf(group, pair);
        // Shoulders list left first, elbows right first.
        const bool leftFirst = group == CarryPointType::Shoulders;
        CarryPoint* first = GetPoint(leftFirst ? pair.left : pair.right);
        CarryPoint* second = GetPoint(leftFirst ? pair.right : pair.left);
        if (first) first->GetAllCarriedObjects(carryType, out);
        if (second) second->GetAllCarriedObjects(carryType, out);
    }
}

std::vector<CollectableObject> CarryController::GetAllCarriedObjects(PoolType carryType) {
    std::vector<CollectableObject> out;
    GetAllCarriedObjects(carryType, out);
    return out;
}

std::vector<CollectableObject> CarryController::GetAllCarriedObjects(CarryPointType carryPointType,
                                                                     PoolType carryType) {
    if (!initialized) Initialize();
    std::vector<CollectableObject> out;
    if (CarryPoint* p = GetPoint(carryPointType)) p->GetAllCarriedObjects(carryType, out);
    return out;
}

// Answers for pairs only: Back and Hands give an empty list even when they hold items, and are
// read through the overload that takes a concrete point.
std::vector<CollectableObject> CarryController::GetAllObjectsByCarryPointType(CarryPointType group,
                                                                              PoolType carryType) {
    if (!initialized) Initialize();
    std::vector<CollectableObject> out;
    if (group == CarryPointType::Back || group == CarryPointType::Hands) return out;
    Pair pair;
    if (!PairOf(group, pair)) return out;
    const bool leftFirst = group == CarryPointType::Shoulders;
    if (CarryPoint* p = GetPoint(leftFirst ? pair.left : pair.right)) p->GetAllCarriedObjects(carryType, out);
    if (CarryPoint* p = GetPoint(leftFirst ? pair.right : pair.left)) p->GetAllCarriedObjects(carryType, out);
    return out;
}

// Pairs only, as above, and in the same side order; the match is by item id alone, with no pool
// type filter.
std::vector<CollectableObject> CarryController::GetAllCarriedObjectById(CarryPointType group, int objectId) {
    if (!initialized) Initialize();
    std::vector<CollectableObject> out;
    Pair pair;
    if (!PairOf(group, pair)) return out;
    const bool leftFirst = group == CarryPointType::Shoulders;
    if (CarryPoint* p = GetPoint(leftFirst ? pair.left : pair.right))
        p->GetAllCarriedObjectsById(objectId, out);
    if (CarryPoint* p = GetPoint(leftFirst ? pair.right : pair.left))
        p->GetAllCarriedObjectsById(objectId, out);
    return out;
}

int CarryController::GetCollectedObjectCount(CollectableObjectType type) const {
    const std::size_t i = Family(type);
    return i < collectedObjectCounts.size() ? collectedObjectCounts[i] : 0;
}

int CarryController::GetDroppedObjectCount(CollectableObjectType type) const {
    const std::size_t i = Family(type);
    return i < droppedObjectCounts.size() ? droppedObjectCounts[i] : 0;
}

// Uses the number of pick-ups and drops so far as a clock. After 4 pick-ups and 1 drop the stamp
// is 5: the first report returns true, a repeat for the same group false, and one more drop makes
// it 6 and opens it again. The stored stamp starts at -1 so that a report at 0 still gets through.
// Only the latest group is remembered, so a report for another group also returns true and takes
// its place.
bool CarryController::ReportFullOnce(CarryPointType group) {
    int stamp = 0;
    for (int n : collectedObjectCounts) stamp += n;
    for (int n : droppedObjectCounts) stamp += n;
    if (stamp == fullReportedStamp && group == fullReportedGroup) return false;
    fullReportedStamp = stamp;
    fullReportedGroup = group;
    return true;
}

// Raises the event with the running raw total, not the item that just moved: moving an item of
// another family sends the same number again, so listeners must accept repeats. Other character
// types leave at the first test.
void CarryController::CheckTutorialState(bool isCarried) {
    if (characterType() != CharacterType::Saler) return;
    if (!TutorialManager::IsAvailable()) return;
    TutorialManager* tm = TutorialManager::Instance();
    const TutorialType step =
        isCarried ? TutorialType::CollectSourceTutorial : TutorialType::DropSourceTutorial;
    if (tm->IsTutorialCompleted(step)) return;
    const int count = isCarried ? GetCollectedObjectCount(CollectableObjectType::Raw)
                                : GetDroppedObjectCount(CollectableObjectType::Raw);
    OnTutorialProgress().Invoke(step, count);
}

}  // namespace tt
