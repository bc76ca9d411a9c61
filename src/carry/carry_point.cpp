/*
 * Keeps the records of what one body point carries, sorted by family, and takes their scene
 * objects through flight, stack and pool. A record joins its list before its object flies, so
 * counts and slot positions include it at once; AddCarriedObject therefore has to precede
 * CarryObjectAnimation. Landing paints and places the object, lists it as shown and raises the
 * arm. Removal erases the record first, then stops the object's tweens and gives it back to the
 * pool. Flights wait in reusable landing slots, and a ticket ties each callback to its own flight.
 */
#include "carry/carry_point.h"

#include <algorithm>

#include "carry/carry_controller.h"
#include "carry/carry_pool.h"
#include "carry/collectable_object_service.h"
#include "characters/carrier_animation_controller.h"
#include "characters/icharacter_controller.h"
#include "core/configuration_service.h"
#include "core/game_utility.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "presentation/mat_service.h"

namespace tt {

TT_REGISTER_COMPONENT(CarryPoint);

namespace {
// Enough for the deepest stack a character is given, so carrying never grows a list in play.
constexpr std::size_t RESERVED_ITEMS = 32;

// The scene object tells two items of one id apart. Once the objects have been reset, as OnDisable
// does, records with the same id and mat are interchangeable.
bool SameItem(const CollectableObject& a, const CollectableObject& b) {
    return a.CollectableObjectId == b.CollectableObjectId && a.ActiveGameObject == b.ActiveGameObject &&
           a.ObjectMat == b.ObjectMat;
}
}  // namespace

void CarryPoint::Reflect(Reflector& r) {
    r.Field("CarryPointType", pointType);
}

void CarryPoint::Awake() {
    // A reserve, not a limit: a 33rd record still fits, at the price of an allocation.
    for (auto& list : carried) list.reserve(RESERVED_ITEMS);
    shownObjects.reserve(RESERVED_ITEMS);
    pendingLandings.reserve(RESERVED_ITEMS);
    transform()->ReserveChildren(RESERVED_ITEMS);
}

void CarryPoint::OnEnable() {
    // A controller that has already gathered its points learns of this one here; if it has not,
    // the call does nothing.
    if (CarryController* cc = carryController()) cc->RegisterPoint(this);
    if (CarrierAnimationController* a = animationController()) a->ChangeArmState(pointType, false);
}

void CarryPoint::OnDisable() {
    // The records stay (a skin change hands them to the new body's points), but
    // their objects go home now: a record never keeps an object the pool may
    // give to someone else.
    for (auto& list : carried) {
        for (CollectableObject& o : list) {
            // Read the pointer before the reset below, which drops the record's only handle on the
            // object.
            GameObject* go = o.ActiveGameObject.Get();
            o.ActiveGameObject.Reset();
            if (!IsAlive(go)) continue;
            const CollectableObjectData* data = o.GetCollectableObjectData();
            // Has to happen before the object goes to the pool: what is still in shownObjects
            // after this loop gets destroyed, and that would hit an object the pool already owns.
            ForgetShown(go);
            CarryPool::Give(data ? data->CarryType : PoolType::Undefined, go);
        }
    }
    // What is left was shown without a record that names it, so there is no pool type to return it
    // under.
    for (Ref<GameObject>& go : shownObjects)
        if (GameObject* g = go.Get()) Object::Destroy(g);
    shownObjects.clear();
}

CarryController* CarryPoint::carryController() {
    if (!cachedController) cachedController = GetComponentInParent<CarryController>();
    return cachedController.Get();
}

ICharacterController* CarryPoint::characterController() {
    if (!cachedCharacter) cachedCharacter = GetComponentInParent<ICharacterController>();
    return cachedCharacter.Get();
}

// Cached only after a character was found, so an early call does not fix the starting value for
// good.
CharacterType CarryPoint::characterType() {
    if (!characterTypeCached) {
        if (ICharacterController* c = characterController()) {
            cachedCharacterType = c->GetCharacterValue<CharacterType>(CharacterDataType::CharacterType);
            characterTypeCached = true;
        }
    }
    return cachedCharacterType;
}

CarrierAnimationController* CarryPoint::animationController() {
    if (!cachedAnimation) cachedAnimation = GetComponentInParent<CarrierAnimationController>();
    return cachedAnimation.Get();
}

// Read anew on each call, so a changed capacity takes effect at once. Both elbows return the same
// figure because it covers the pair together, not each arm.
int CarryPoint::capacity() {
    CarryPointsCapacities caps;
    if (ICharacterController* c = characterController())
        caps = c->GetCharacterValue<CarryPointsCapacities>(CharacterDataType::CarryPointsCapacities);
    switch (pointType) {
        case CarryPointType::Back:
            return caps.BackCapacity;
        case CarryPointType::Hands:
            return caps.HandsCapacity;
        case CarryPointType::RightElbow:
        case CarryPointType::LeftElbow:
            return caps.ElbowsCapacity;
        default:
            return 0;
    }
}

// Compares the whole group's count with the shared capacity. With an elbow capacity of 4, left 3
// and right 1 make both elbows full, though the right one holds a single item. Without a
// controller the point can only count its own items.
bool CarryPoint::IsFull() {
    CarryController* cc = carryController();
    const int count = cc ? cc->GetCountByCarryPointType(CarryController::GroupOf(pointType)) : Count();
    return count >= capacity();
}

int CarryPoint::Count() const {
    int n = 0;
    for (const auto& list : carried) n += static_cast<int>(list.size());
    return n;
}

int CarryPoint::CountOfFamily(CollectableObjectType type) const {
    return static_cast<int>(ListOf(type).size());
}

bool CarryPoint::HoldsId(int objectId) const {
    for (const auto& list : carried)
        for (const CollectableObject& o : list)
            if (o.CollectableObjectId == objectId) return true;
    return false;
}

std::vector<CollectableObject>& CarryPoint::ListOf(CollectableObjectType type) {
    auto i = static_cast<std::size_t>(type);
    // The family must be in range. This check vanishes in builds with NDEBUG, so a caller with an
    // uncertain type has to test it first, as RemoveCarriedObject does.
    assert(i < carried.size());
    return carried[i];
}

const std::vector<CollectableObject>& CarryPoint::ListOf(CollectableObjectType type) const {
    auto i = static_cast<std::size_t>(type);
    assert(i < carried.size());
    return carried[i];
}

const std::vector<CollectableObject>& CarryPoint::GetCarriedObjects(CollectableObjectType type) const {
    return ListOf(type);
}

// Changes the records only; the scene object is not moved or shown until CarryObjectAnimation
// runs. On false the lists are untouched.
bool CarryPoint::AddCarriedObject(const CollectableObject& item) {
    const CollectableObjectData* data = item.GetCollectableObjectData();
    if (!data) {
        Log::Error("CarryPoint: item {} is not in the catalogue", item.CollectableObjectId);
        return false;
    }
    if (IsFull()) {
        Log::Error("Carry Point full");
        return false;
    }
    // New records go to the back, the end from which removal by type takes, so within a family the
    // last item in is the first out.
    ListOf(data->collectableObjectType).push_back(item);
    OnCarriedObjectAdded(item);
    return true;
}

void CarryPoint::AddRepresentationalObject(PoolType, GameObject* go) {
    // One entry per object at most: ForgetShown erases a single match, so a double entry would
    // leave a stale one behind for OnDisable to destroy.
    if (!IsShown(go)) shownObjects.push_back(go);
}

bool CarryPoint::IsShown(const GameObject* go) const {
    for (const Ref<GameObject>& g : shownObjects)
        if (g.Get() == go) return true;
    return false;
}

void CarryPoint::ForgetShown(const GameObject* go) {
    for (std::size_t i = 0; i < shownObjects.size(); ++i) {
        if (shownObjects[i].Get() == go) {
            shownObjects.erase(shownObjects.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

const CollectableObject* CarryPoint::FindByObject(const GameObject* go) const {
    // Without this, a null pointer would match any record whose object has been reset.
    if (!go) return nullptr;
    for (const auto& list : carried)
        for (const CollectableObject& o : list)
            if (o.ActiveGameObject.Get() == go) return &o;
    return nullptr;
}

bool CarryPoint::RemoveRepresentationalObject(PoolType poolType, GameObject* go) {
    if (!IsAlive(go)) {
        // Only a fault while the world and the floor live: as either goes, objects go in any order.
        const World* world = World::CurrentOrNull();
        if (!world || !world->DestroyingInBulk()) Log::Error("Failed to delete Representational Object");
        return false;
    }
    // An item still in flight is not shown yet; it goes back to the pool all the same.
    ForgetShown(go);
    // The flight's tweens run on this transform. Left alive, they would go on moving the object
    // after the pool has handed it out again.
    Tween::KillTarget(go->transform());
    CarryPool::Give(poolType, go);
    return true;
}

// Flies the object to its place and lands it there, or lands it at once when there is no live
// object or no duration. In the second case the action runs before this call returns, so a caller
// must have its own state ready beforehand.
void CarryPoint::CarryObjectAnimation(const CollectableObject& item, float moveDuration, Action action) {
    // The newest slot, since the record is already counted: a back stack that now holds 3 items
    // aims at slot 2.
    const Vec3 target = GetTargetPosition(false);
    GameObject* go = item.ActiveGameObject.Get();
    if (!IsAlive(go) || moveDuration <= 0.0f) {
        if (go) go->transform()->SetParent(transform(), true);
        Land(item, target);
        if (action) action();
        return;
    }
    Transform* t = go->transform();
    // Parent before measuring: the jump's target and power are both in this point's local space,
    // not that of the old parent.
    t->SetParent(transform(), true);
    const GameConfigurations& cfg = ConfigurationService::Configurations();
    Tween::Scale(t, 1.0f, moveDuration);
    Tween::LocalJump(t, target, GameUtility::GetJumpPowerLocal(t, target), 1, moveDuration)
        .SetEase(cfg.TileUnlockAnimEase)
        .OnComplete(
            [self = Ref<CarryPoint>(this), ticket = StorePendingLanding(item, target, std::move(action))]() {
                CarryPoint* p = self.Get();
                PendingLanding landing;
                // The point may be gone or the slot given to a later flight. Either way nothing
                // lands and the action is not run.
                if (!p || !p->TakePendingLanding(ticket, landing)) return;
                p->Land(landing.item, landing.target);
                if (landing.action) landing.action();
            });
}

// Keeps the landing's data in a slot so that the tween callback need carry only a Ref and a small
// ticket. Slots are reused but never erased, so an index stays valid even when the vector grows.
CarryPoint::LandingTicket CarryPoint::StorePendingLanding(const CollectableObject& item, const Vec3& target,
                                                          Action action) {
    // A flight that was cut short (its tweens killed) never completes: its slot is free again.
    for (PendingLanding& slot : pendingLandings)
        if (slot.used &&
            (!slot.item.ActiveGameObject || !Tween::IsTweening(slot.item.ActiveGameObject->transform()))) {
            slot.used = false;
            // Let go of the action now, along with whatever it captured, instead of holding it
            // until the slot is reused.
            slot.action.Reset();
        }
    std::size_t index = 0;
    while (index < pendingLandings.size() && pendingLandings[index].used) ++index;
    if (index == pendingLandings.size()) pendingLandings.emplace_back();
    PendingLanding& slot = pendingLandings[index];
    slot.item = item;
    slot.target = target;
    slot.action = std::move(action);
    slot.used = true;
    // Makes older tickets for this slot worthless. If a flight had generation 7 and the slot is
    // filled again as 8, a ticket with 7 no longer matches in TakePendingLanding.
    ++slot.generation;
    return {static_cast<std::uint32_t>(index), slot.generation};
}

// Hands a landing out at most once: the slot is freed here, so a second call with the same ticket
// returns false.
bool CarryPoint::TakePendingLanding(LandingTicket ticket, PendingLanding& out) {
    if (ticket.index >= pendingLandings.size()) return false;
    PendingLanding& slot = pendingLandings[ticket.index];
    if (!slot.used || slot.generation != ticket.generation) return false;
    // Moved out before anything runs: the action may start another flight, which can reuse this
    // slot or make the vector grow.
    out.item = slot.item;
    out.target = slot.target;
    out.action = std::move(slot.action);
    slot.used = false;
    slot.action.Reset();
    return true;
}

// Checks by scene object, not by id, because another item of the same id may still be carried.
void CarryPoint::Land(const CollectableObject& item, const Vec3& pos) {
    // The item may have been taken off again while it flew.
    if (item.ActiveGameObject && !FindByObject(item.ActiveGameObject.Get())) return;
    AdjustCarriedObject(item, pos);
}

// Finishes a landing. The overridable steps called from here let a point kind add its own touches,
// as the back does with its rotation and backpack.
void CarryPoint::AdjustCarriedObject(const CollectableObject& item, const Vec3& pos) {
    GameObject* go = item.ActiveGameObject.Get();
    if (!IsAlive(go)) return;
    MatService::PaintItem(go, item.ObjectMat);
    go->transform()->SetLocalPosition(pos);
    const CollectableObjectData* data = item.GetCollectableObjectData();
    AddRepresentationalObject(data ? data->CarryType : PoolType::Undefined, go);
    if (CarrierAnimationController* a = animationController()) a->ChangeArmState(pointType, true);
}

// Without checkObjectId the newest record of the family goes, whatever its id. With it, the newest
// record of that id goes, provided the catalogue puts the id in the family asked for.
std::optional<CollectableObject> CarryPoint::RemoveCarriedObject(CollectableObjectType type, int id,
                                                                 bool checkObjectId) {
    auto i = static_cast<std::size_t>(type);
    if (i >= carried.size()) return std::nullopt;
    const std::vector<CollectableObject>& list = carried[i];
    if (list.empty()) return std::nullopt;
    if (!checkObjectId) return RemoveCarriedObject(list.back());
    const CollectableObjectData* data = CollectableObjectService::GetCollectableObjectData(id);
    if (!data || data->collectableObjectType != type) return std::nullopt;
    // The index is tested and then lowered, so a list of 3 is visited as 2, 1, 0 and an empty one
    // not at all, without the unsigned index wrapping inside the loop.
    for (std::size_t k = list.size(); k-- > 0;)
        if (list[k].CollectableObjectId == id) return RemoveCarriedObject(list[k]);
    return std::nullopt;
}

// The argument may refer to an element of the very list being changed, as it does when called from
// the overload above. It must not be read after the erase.
std::optional<CollectableObject> CarryPoint::RemoveCarriedObject(const CollectableObject& carriedObject) {
    const CollectableObjectData* data = carriedObject.GetCollectableObjectData();
    if (!data) return std::nullopt;
    std::vector<CollectableObject>& list = ListOf(data->collectableObjectType);
    for (std::size_t k = list.size(); k-- > 0;) {
        if (!SameItem(list[k], carriedObject)) continue;
        // A copy, because the erase destroys the element while the steps below still need its
        // object.
        CollectableObject removed = list[k];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        // Tested after the erase, so taking the last item lowers the arm. Only this point's own
        // lists count, not the other side of a pair.
        if (IsEmpty())
            if (CarrierAnimationController* a = animationController()) a->ChangeArmState(pointType, false);
        if (GameObject* go = removed.ActiveGameObject.Get())
            RemoveRepresentationalObject(data->CarryType, go);
        // The object is the pool's again, so neither the hook below nor the caller gets a handle
        // to it.
        removed.ActiveGameObject.Reset();
        OnCarriedObjectRemoved(removed);
        return removed;
    }
    return std::nullopt;
}

// Empties family by family, appending to out and running the full removal for each record, so
// objects, arm and hooks are handled as in a single removal.
void CarryPoint::RemoveAllCarriedObjects(std::vector<CollectableObject>& out) {
    for (auto& list : carried) {
        // Oldest first; each removal takes the front record.
        while (!list.empty()) {
            // Copied, since the removal erases the element it came from.
            const CollectableObject front = list.front();
            if (auto removed = RemoveCarriedObject(front)) {
                out.push_back(*removed);
            } else {
                // A record without a catalogue entry cannot be removed the usual way. Erasing it
                // here keeps the loop from running forever; it does not appear in out.
                list.erase(list.begin());
            }
        }
    }
}

std::vector<CollectableObject> CarryPoint::RemoveAllCarriedObjects() {
    std::vector<CollectableObject> out;
    RemoveAllCarriedObjects(out);
    return out;
}

// All lets through even ids the catalogue does not know. Any other type must equal the item's
// folded or hanged type, so an item with both passes either filter.
bool CarryPoint::PassesCarryFilter(int objectId, PoolType carryType) {
    if (carryType == PoolType::All) return true;
    const CollectableObjectData* d = CollectableObjectService::GetCollectableObjectData(objectId);
    return d && (d->FoldedType == carryType || d->HangedType == carryType);
}

// Appends family by family, oldest first within each, and leaves what is already in out.
void CarryPoint::GetAllCarriedObjects(PoolType carryType, std::vector<CollectableObject>& out) const {
    for (const auto& list : carried)
        for (const CollectableObject& o : list)
            if (PassesCarryFilter(o.CollectableObjectId, carryType)) out.push_back(o);
}

void CarryPoint::GetAllCarriedObjectsById(int objectId, std::vector<CollectableObject>& out) const {
    for (const auto& list : carried)
        for (const CollectableObject& o : list)
            if (o.CollectableObjectId == objectId) out.push_back(o);
}

Vec3 CarryPoint::GetTargetRotation(bool) {
    return Vec3(0.0f);
}

// The plain point has one spot for all its items, its own origin; stacking kinds override this to
// spread them out.
Vec3 CarryPoint::GetTargetPosition(bool isWorldPos) {
    return isWorldPos ? transform()->Position() : Vec3(0.0f);
}

void CarryPoint::SetArmState(bool putItUp) {
    if (CarrierAnimationController* a = animationController()) a->ChangeArmState(pointType, putItUp);
}

bool CarryPoint::GetArmState() {
    CarrierAnimationController* a = animationController();
    return a && a->GetArmState(pointType);
}

// An inactive point starts no check, so its arms stay as they are.
void CarryPoint::StartArmsCheck() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(ArmsCheck(this));
}

// Decides after the wait, from the count at that moment: an item picked up in between keeps the
// arms raised. The Ref covers a point that is destroyed while waiting.
Routine CarryPoint::ArmsCheck(Ref<CarryPoint> self) {
    co_await WaitForSeconds(ARM_CHECK_DELAY_SECONDS);
    CarryPoint* p = self.Get();
    if (!p) co_return;
    if (CarrierAnimationController* a = p->animationController())
        a->ChangeArmsState(CarryPointType::Hands, !p->IsEmpty());
}

}  // namespace tt
