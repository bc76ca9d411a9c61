/*
 * Keeps carried items as a chain of jointed nodes, each linked to the one below it and the lowest
 * to startJointPoint. The chain list runs from bottom to top, and a change in it must relink the
 * neighbours. It can hold two kinds of node: those that show a carried record, and bare ones taken
 * from the node pool with no record behind them. Items fly in through CarryObjectAnimation and
 * join the chain in AddRepresentationalObject; they leave it in RemoveRepresentationalObject. For
 * the player, the Supply balance follows the records, not the nodes.
 */
#include "carry/joint_stack_carry_point.h"

#include "carry/carry_controller.h"
#include "carry/carry_pool.h"
#include "carry/collectable_object_service.h"
#include "characters/carrier_animation_controller.h"
#include "core/configuration_service.h"
#include "core/game_utility.h"
#include "economy/exchange_service.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_COMPONENT(JointStackCarryPoint);

namespace {
// Room taken once in Awake, so a pile of up to 32 nodes grows without reallocating; a taller one
// still works.
constexpr std::size_t RESERVED_NODES = 32;
}

void JointStackCarryPoint::Reflect(Reflector& r) {
    CarryPoint::Reflect(r);
    r.Field("StartJointPoint", startJointPoint);
    r.Field("AnimController", animController);
    r.Field("JointNodePoolType", jointNodePoolType);
    r.Field("Axis", axis);
    r.Field("LerpRatio", lerpRatio);
    r.Field("JointDistance", jointDistance);
    r.Field("Elasticity", elasticity);
    r.Field("Drag", drag);
    r.Field("WaveForce", waveForce);
    r.Field("Rotation", rotation);
    r.Field("Gravity", gravity);
}

void JointStackCarryPoint::Awake() {
    CarryPoint::Awake();
    jointStackNodesStack.reserve(RESERVED_NODES);
}

// Answers with the reflected field, which may be unset or dead, so callers here test the result
// before using it.
CarrierAnimationController* JointStackCarryPoint::animationController() {
    return animController.Get();
}

void JointStackCarryPoint::OnEnable() {
    CarryPoint::OnEnable();
    if (CarrierAnimationController* a = animationController())
        a->ChangeArmsState(CarryPointType::Hands, false);
}

void JointStackCarryPoint::OnDisable() {
    // Item nodes go home with their items (base); bare nodes go back to the node pool.
    for (Ref<JointStackNode>& n : jointStackNodesStack) {
        // Every live node loses its joint settings, but only one without a record is given back
        // here. FindByObject needs the records, so the base call has to stay last.
        JointStackNode* node = n.Get();
        if (!node) continue;
        node->ClearJointVariables();
        if (!FindByObject(node->gameObject())) {
            ForgetShown(node->gameObject());
            CarryPool::Give(jointNodePoolType, node->gameObject());
        }
    }
    jointStackNodesStack.clear();
    freshPileLog.Clear();
    CarryPoint::OnDisable();
}

void JointStackCarryPoint::Update() {
#ifndef NDEBUG
    // Test aid, on keys that neither walk (WASD, arrows) nor cheat.
    const InputState& input = World::Current().Input();
    // The grow key adds a bare node. The shrink key takes the top whatever it is, so it can also
    // remove a carried item.
    if (input.GetKeyDown(GROW_KEY)) AddToQueue();
    if (input.GetKeyDown(SHRINK_KEY)) RemoveFromQueue();
#endif
}

Transform* JointStackCarryPoint::bodyRoot() {
    // The character's root: the pile walks with her, whatever she is parented to.
    if (CarryController* cc = carryController()) return cc->transform();
    // Without a controller the pile hangs on this point's parent, or on the point itself when it
    // has none.
    Transform* t = transform();
    return t->parent() ? t->parent() : t;
}

// Null when the pile is empty and also when its last entry has died, so callers treat a dead top
// like an empty pile and start from the start joint.
JointStackNode* JointStackCarryPoint::Top() const {
    return jointStackNodesStack.empty() ? nullptr : jointStackNodesStack.back().Get();
}

bool JointStackCarryPoint::Holds(const JointStackNode* node) const {
    for (const Ref<JointStackNode>& n : jointStackNodesStack)
        if (n.Get() == node) return true;
    return false;
}

// Settings for the bottom node, the one that follows startJointPoint. They are built from the
// fields on each call, so a node that becomes the bottom later gets the current values.
JointStackNodeVariables JointStackCarryPoint::StartVariables() const {
    return JointStackNodeVariables(startJointPoint.Get(), axis, lerpRatio, jointDistance, elasticity, drag,
                                   waveForce, rotation, gravity);
}

// The next item aims at the top node, then at the start joint, then at this point. The local form
// is relative to the parent of whichever was chosen.
Vec3 JointStackCarryPoint::GetTargetPosition(bool isWorldPos) {
    Transform* t = nullptr;
    if (JointStackNode* top = Top()) t = top->transform();
    if (!t) t = startJointPoint.Get();
    if (!t) t = transform();
    return isWorldPos ? t->Position() : t->LocalPosition();
}

void JointStackCarryPoint::PlaceOnBody(JointStackNode* node) {
    if (GameObject* m = node->objectModel()) m->transform()->SetLocalEulerAngles(rotation);
    node->transform()->SetParent(bodyRoot(), true);
}

void JointStackCarryPoint::AddToQueue(JointStackNode* newJointNode, bool adjustJoint) {
    if (!newJointNode) {
        missingNodeLog.Error("jointStackNode is null");
        return;
    }
    missingNodeLog.Clear();
    // A node already in the pile is left alone; a second entry would make it its own neighbour or
    // break the order.
    if (Holds(newJointNode)) return;
    if (JointStackNode* top = Top()) {
        if (adjustJoint) {
            if (GameObject* m = newJointNode->objectModel()) m->transform()->SetLocalEulerAngles(rotation);
            newJointNode->transform()->SetLocalEulerAngles(rotation);
            newJointNode->transform()->SetParent(bodyRoot(), true);
            jointStackNodesStack.push_back(newJointNode);
        }
        // top was read before the push, so it is still the node below the new one. With
        // adjustJoint false the new node is linked but does not enter the list.
        top->SetOtherJointVariables(newJointNode);
        return;
    }
    PlaceOnBody(newJointNode);
    jointStackNodesStack.push_back(newJointNode);
    newJointNode->SetThisJointVariables(StartVariables());
    freshPileLog.Info("jointStackNodesStack count is zero");
}

void JointStackCarryPoint::AddToQueue() {
    GameObject* go = CarryPool::Take(jointNodePoolType, bodyRoot());
    JointStackNode* node = go ? go->GetComponent<JointStackNode>() : nullptr;
    if (!node) {
        if (go) CarryPool::Give(jointNodePoolType, go);
        missingNodeLog.Error("jointStackNode is null");
        return;
    }
    missingNodeLog.Clear();
    go->SetName("CloneSupply");
    if (JointStackNode* top = Top()) {
        top->SetOtherJointVariables(node);
    } else {
        node->SetThisJointVariables(StartVariables());
        freshPileLog.Info("jointStackNodesStack count is zero");
    }
    jointStackNodesStack.push_back(node);
}

void JointStackCarryPoint::RemoveFromQueue() {
    if (jointStackNodesStack.empty()) {
        emptyPopLog.Error("jointStackNodesStack must be at least 1");
        return;
    }
    emptyPopLog.Clear();
    JointStackNode* node = jointStackNodesStack.back().Get();
    // An item's node leaves only with its record, so no record is left without its object.
    if (node) {
        if (const CollectableObject* owner = FindByObject(node->gameObject())) {
            // Copied because owner points into the record list, which the removal changes. The
            // chain entry is not popped here: Unchain takes it out when the removal reaches
            // RemoveRepresentationalObject.
            const CollectableObject item = *owner;
            RemoveCarriedObject(item);
            return;
        }
    }
    // Popped before the null test, so a dead entry does not stay on top and block later removals.
    jointStackNodesStack.pop_back();
    if (!node) {
        lostNodeLog.Error("Removed joint is null");
        return;
    }
    lostNodeLog.Clear();
    node->ClearJointVariables();
    ForgetShown(node->gameObject());
    CarryPool::Give(jointNodePoolType, node->gameObject());
}

// Takes a node out from any height and closes the gap. In a pile A, B, C, removing B (i = 1) moves
// C to index 1 and links it to A; removing A makes B the bottom with the start settings; removing
// C relinks nothing. A node not in the pile is left untouched.
void JointStackCarryPoint::Unchain(JointStackNode* node) {
    for (std::size_t i = 0; i < jointStackNodesStack.size(); ++i) {
        if (jointStackNodesStack[i].Get() != node) continue;
        jointStackNodesStack.erase(jointStackNodesStack.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < jointStackNodesStack.size()) {
            if (JointStackNode* above = jointStackNodesStack[i].Get()) {
                if (i == 0)
                    above->SetThisJointVariables(StartVariables());
                else if (JointStackNode* below = jointStackNodesStack[i - 1].Get())
                    below->SetOtherJointVariables(above);
            }
        }
        node->ClearJointVariables();
        return;
    }
}

void JointStackCarryPoint::AddRepresentationalObject(PoolType poolType, GameObject* go) {
    CarryPoint::AddRepresentationalObject(poolType, go);
    // An object without a JointStackNode is logged and stays out of the chain, yet the arms still
    // go up.
    AddToQueue(go ? go->GetComponent<JointStackNode>() : nullptr, true);
    if (CarrierAnimationController* a = animationController())
        a->ChangeArmsState(CarryPointType::Hands, true);
}

bool JointStackCarryPoint::RemoveRepresentationalObject(PoolType poolType, GameObject* go) {
    if (!IsAlive(go)) {
        // Only a fault while the world and the floor live: as either goes, objects go in any order.
        const World* world = World::CurrentOrNull();
        if (!world || !world->DestroyingInBulk()) Log::Error("Failed to delete Representational Object");
        return false;
    }
    // The removed item's own node leaves, wherever it sits, so no other item loses its object.
    if (JointStackNode* node = go->GetComponent<JointStackNode>()) Unchain(node);
    // Runs after Unchain, so the object reaches its pool with its joint settings cleared and no
    // neighbour following it.
    CarryPoint::RemoveRepresentationalObject(poolType, go);
    StartArmsCheck();
    return true;
}

void JointStackCarryPoint::CarryObjectAnimation(const CollectableObject& item, float moveDuration,
                                                Action action) {
    // Read as a world point at launch, before the item joins the chain, so it marks the top of the
    // pile as it was then.
    const Vec3 target = GetTargetPosition(true);
    GameObject* go = item.ActiveGameObject.Get();
    Transform* root = bodyRoot();
    if (!IsAlive(go) || moveDuration <= 0.0f) {
        if (go) go->transform()->SetParent(root, true);
        Land(item, root->InverseTransformPoint(target));
        if (action) action();
        return;
    }
    Transform* t = go->transform();
    t->SetParent(root, true);
    Tween::Scale(t, 1.0f, moveDuration);
    Tween::Jump(t, target, GameUtility::GetJumpPowerLocal(t, target), 1, moveDuration)
        .SetEase(ConfigurationService::Configurations().TileUnlockAnimEase)
        .OnComplete([self = Ref<JointStackCarryPoint>(this),
                     ticket = StorePendingLanding(item, target, std::move(action))]() {
            JointStackCarryPoint* p = self.Get();
            PendingLanding landing;
            // The action is stored with the landing, so when the point is gone or the ticket is
            // stale it does not run either.
            if (!p || !p->TakePendingLanding(ticket, landing)) return;
            p->Land(landing.item, p->bodyRoot()->InverseTransformPoint(landing.target));
            if (landing.action) landing.action();
        });
}

// Adds one Supply per supply record, for the player only: three records joining give +3, and
// OnCarriedObjectRemoved takes one back for each that leaves. Both must keep the same condition,
// or the balance drifts from the pile. Bare nodes do not count.
void JointStackCarryPoint::OnCarriedObjectAdded(const CollectableObject& item) {
    if (item.CollectableObjectId == CollectableObjectService::SUPPLY_ID && IsPlayer())
        ExchangeService::DoExchange(CurrencyType::Supply, 1, ExchangeMethod::UnChecked);
}

void JointStackCarryPoint::OnCarriedObjectRemoved(const CollectableObject& item) {
    if (item.CollectableObjectId == CollectableObjectService::SUPPLY_ID && IsPlayer())
        ExchangeService::DoExchange(CurrencyType::Supply, -1, ExchangeMethod::UnChecked);
}

}  // namespace tt
