// CarryController: the one door through which items join and leave a
// character's body. Picks the carry point of an item's group (back,
// shoulders, elbows, hands), enforces the shared capacities, removes items
// on request (one per group per pass, the fuller side of a pair first),
// counts what was collected and dropped and reports raw-item progress to the
// tutorial. Lives on the character's root; stations, agents and expansion
// payments call it from game-logic phases.
#pragma once
#include <array>
#include <vector>

#include "carry/collectable_object.h"
#include "core/character_types.h"
#include "core/progress_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/event.h"
#include "engine/function.h"

namespace tt {

class CarryPoint;
class ICharacterController;

class CarryController : public Component {
public:
    TT_COMPONENT(CarryController)
    static constexpr int POINT_TYPE_COUNT = 10;
    static constexpr int FAMILY_COUNT = 5;
    static constexpr std::array<CarryPointType, 4> carryPointTypes = {
        CarryPointType::Back, CarryPointType::Shoulders, CarryPointType::Elbows, CarryPointType::Hands};

    void Awake() override;

    // Collects the active carry points below this object (after skin changes too).
    void Initialize();
    bool IsInitialize() const { return initialized; }
    // A point enabled after the controller looked for its points (a body that
    // woke before its children were live) takes its empty slot now.
    void RegisterPoint(CarryPoint* point);

    // False when the item's group has no point or that point is full; the
    // caller then keeps the item and its scene object untouched.
    bool CarryObject(const CollectableObject& carriedObject, float moveDuration, Action action = {});
    // Removes up to count items (fewer when not enough match), appending them to out.
    void DropObject(CollectableObjectType type, int objectId, int count, bool checkObjectId,
                    std::vector<CollectableObject>& out);
    std::vector<CollectableObject> DropObject(CollectableObjectType type, int objectId, int count,
                                              bool checkObjectId);
    // Counts are left alone.
    void DropAllCarriedObjects();

    void GetAllCarriedObjects(PoolType carryType, std::vector<CollectableObject>& out);
    std::vector<CollectableObject> GetAllCarriedObjects(PoolType carryType = PoolType::All);
    // One concrete point (empty when absent).
    std::vector<CollectableObject> GetAllCarriedObjects(CarryPointType carryPointType, PoolType carryType);
    // A group (both points of a pair).
    std::vector<CollectableObject> GetAllObjectsByCarryPointType(CarryPointType group, PoolType carryType);
    std::vector<CollectableObject> GetAllCarriedObjectById(CarryPointType group, int objectId);

    // getMin: the point that should take the next item, else the one that should give.
    CarryPoint* GetCarryPoint(CarryPointType group, bool getMin);
    CarryPoint* GetPoint(CarryPointType concrete) const;
    int GetCountByCarryPointType(CarryPointType group);
    bool CheckIsFull(CarryPointType group);
    bool CheckIsEmpty(CarryPointType group);
    int GetCollectedObjectCount(CollectableObjectType type) const;
    int GetDroppedObjectCount(CollectableObjectType type) const;
    // True the first time a full group is reported since the last pick-up or
    // drop: one "capacity full" per cause, however often a source asks.
    bool ReportFullOnce(CarryPointType group);

    // The group a concrete point type belongs to ("Undefined Carry Point Type" and Back otherwise).
    static CarryPointType GroupOf(CarryPointType concrete);
    CharacterType characterType();
    ICharacterController* characterController();

    // Raw items collected (CollectSourceTutorial) or dropped (DropSourceTutorial)
    // by the player while that step is not done; the tutorial steps listen.
    static Event<TutorialType, int>& OnTutorialProgress();

private:
    void CheckTutorialState(bool isCarried);

    std::array<int, FAMILY_COUNT> collectedObjectCounts{};
    std::array<int, FAMILY_COUNT> droppedObjectCounts{};
    // The pick-ups and drops counted when a full group was last reported, and which group.
    int fullReportedStamp = -1;
    CarryPointType fullReportedGroup = CarryPointType::Back;
    bool initialized = false;
    bool characterTypeCached = false;
    CharacterType cachedCharacterType = CharacterType::Customer;
    Ref<ICharacterController> cachedCharacter;
    std::array<Ref<CarryPoint>, POINT_TYPE_COUNT> carryPointsDictionary{};
    static constexpr std::size_t RESERVED_DROPS = 32;
    std::vector<CollectableObject> droppedScratch;  // DropAllCarriedObjects' removed records, reused
};

}  // namespace tt
