// CarryPoint: one place on a character's body that holds carried items (the
// back, an elbow, the hands...). It keeps the carried records by family in
// arrival order, shows their pooled scene objects, flies new items in and
// returns removed items' objects to their pools. The base of every kind of
// carry point; lives on a bone or anchor under a CarryController and is driven
// by it from game-logic phases (Update, fixed steps, routines, tween callbacks).
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "carry/collectable_object.h"
#include "core/character_types.h"
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/function.h"
#include "engine/math.h"

namespace tt {

class CarryController;
class CarrierAnimationController;
class ICharacterController;

class CarryPoint : public Component {
public:
    TT_COMPONENT(CarryPoint)
    static constexpr int FAMILY_COUNT = 5;  // CollectableObjectType members
    static constexpr float ARM_CHECK_DELAY_SECONDS = 0.5f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    CarryPointType carryPointType() const { return pointType; }
    void SetCarryPointType(CarryPointType t) { pointType = t; }
    // From the character's capacities (so upgrades apply); 0 for shoulders.
    int capacity();
    virtual CarrierAnimationController* animationController();

    // Registers the item on this point (no flight). False when full.
    virtual bool AddCarriedObject(const CollectableObject& item);
    // Flies the item's scene object to its slot; action runs once it has landed.
    // A non-positive duration lands it at once.
    virtual void CarryObjectAnimation(const CollectableObject& item, float moveDuration, Action action);
    // The most recent item of the family (with checkObjectId: the most recent with that id).
    virtual std::optional<CollectableObject> RemoveCarriedObject(CollectableObjectType type, int id,
                                                                 bool checkObjectId);
    std::optional<CollectableObject> RemoveCarriedObject(const CollectableObject& carriedObject);
    // Appends the removed records to out, in list order.
    void RemoveAllCarriedObjects(std::vector<CollectableObject>& out);
    std::vector<CollectableObject> RemoveAllCarriedObjects();

    // Appends the items passing the carry filter (PoolType::All passes everything).
    void GetAllCarriedObjects(PoolType carryType, std::vector<CollectableObject>& out) const;
    void GetAllCarriedObjectsById(int objectId, std::vector<CollectableObject>& out) const;
    const std::vector<CollectableObject>& GetCarriedObjects(CollectableObjectType type) const;

    virtual Vec3 GetTargetRotation(bool isAdded);
    virtual Vec3 GetTargetPosition(bool isWorldPos);
    // Landing: look, position, registration of the shown object, arm up.
    virtual void AdjustCarriedObject(const CollectableObject& item, const Vec3& pos);

    void SetArmState(bool putItUp);
    bool GetArmState();
    bool IsFull();
    bool IsEmpty() const { return Count() == 0; }
    int Count() const;
    bool HoldsId(int objectId) const;
    int ShownCount() const { return static_cast<int>(shownObjects.size()); }

    static bool PassesCarryFilter(int objectId, PoolType carryType);

protected:
    // Items in flight to this point wait here for their landing, so the tween's
    // completion captures only a slot number and carrying allocates nothing.
    struct PendingLanding {
        CollectableObject item;
        Vec3 target{0.0f};
        Action action;
        std::uint32_t generation = 0;
        bool used = false;
    };
    struct LandingTicket {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };
    LandingTicket StorePendingLanding(const CollectableObject& item, const Vec3& target, Action action);
    // False when the ticket is stale (the flight was cut short and its slot reused).
    bool TakePendingLanding(LandingTicket ticket, PendingLanding& out);
    virtual void AddRepresentationalObject(PoolType poolType, GameObject* go);
    // Takes the object off the point and back to its pool; false (logged) when it is gone.
    virtual bool RemoveRepresentationalObject(PoolType poolType, GameObject* go);
    // Balance-keeping kinds hear every record that joins or leaves, whatever the path.
    virtual void OnCarriedObjectAdded(const CollectableObject&) {}
    virtual void OnCarriedObjectRemoved(const CollectableObject&) {}

    CarryController* carryController();
    ICharacterController* characterController();
    CharacterType characterType();
    bool IsPlayer() { return characterType() == CharacterType::Saler; }
    // Landing after a flight; skipped when the item left the point meanwhile.
    void Land(const CollectableObject& item, const Vec3& pos);
    bool IsShown(const GameObject* go) const;
    void ForgetShown(const GameObject* go);
    // The record of the item whose scene object is go (null when none).
    const CollectableObject* FindByObject(const GameObject* go) const;
    int CountOfFamily(CollectableObjectType type) const;
    // Re-checks an arm layer 0.5 s later (supply, jointed stack).
    void StartArmsCheck();

private:
    std::vector<PendingLanding> pendingLandings;
    static Routine ArmsCheck(Ref<CarryPoint> self);
    std::vector<CollectableObject>& ListOf(CollectableObjectType type);
    const std::vector<CollectableObject>& ListOf(CollectableObjectType type) const;

    CarryPointType pointType = CarryPointType::Back;
    std::array<std::vector<CollectableObject>, FAMILY_COUNT> carried;
    std::vector<Ref<GameObject>> shownObjects;
    Ref<CarryController> cachedController;
    Ref<ICharacterController> cachedCharacter;
    Ref<CarrierAnimationController> cachedAnimation;
    bool characterTypeCached = false;
    CharacterType cachedCharacterType = CharacterType::Customer;
};

}  // namespace tt
