// JointStackCarryPoint: the tall, swaying pile carried in front. Every landed
// item's JointStackNode is chained to the node below it (the lowest to
// startJointPoint) and follows it on each physics tick. Supply items change
// the player's Supply balance like the supply stack. A carry point kind placed
// in character blueprints; debug builds add Q/E keys to grow the pile with a
// bare node and to take the top node off.
#pragma once
#include <vector>

#include "carry/carry_point.h"
#include "carry/joint_stack_node.h"
#include "engine/input.h"
#include "engine/log_once.h"

namespace tt {

class JointStackCarryPoint : public CarryPoint {
public:
    TT_COMPONENT(JointStackCarryPoint)
    static constexpr Key GROW_KEY = Key::Q;
    static constexpr Key SHRINK_KEY = Key::E;
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    CarrierAnimationController* animationController() override;
    void CarryObjectAnimation(const CollectableObject& item, float moveDuration, Action action) override;
    // The top node, or startJointPoint on an empty stack.
    Vec3 GetTargetPosition(bool isWorldPos) override;

    // Chains a node on top; adjustJoint also turns, re-parents and pushes it.
    void AddToQueue(JointStackNode* newJointNode, bool adjustJoint);
    // Debug aid: a bare node from the node pool on top.
    void AddToQueue();
    // Pops the top node and returns it to the node pool; the top item's node
    // leaves with its record (as RemoveCarriedObject), never without it.
    void RemoveFromQueue();

    int StackCount() const { return static_cast<int>(jointStackNodesStack.size()); }
    JointStackNode* NodeAt(int i) const { return jointStackNodesStack[static_cast<std::size_t>(i)].Get(); }

    Ref<Transform> startJointPoint;
    Ref<CarrierAnimationController> animController;
    PoolType jointNodePoolType = PoolType::SupplyTicket;
    tt::Axis axis = tt::Axis::Forward;
    float lerpRatio = 0.7f;
    float jointDistance = 0.1f;
    float elasticity = 0.1f;
    float drag = 0.1f;
    float waveForce = 0.001f;
    Vec3 rotation{0.0f};
    float gravity = 0.1f;

protected:
    void AddRepresentationalObject(PoolType poolType, GameObject* go) override;
    bool RemoveRepresentationalObject(PoolType poolType, GameObject* go) override;
    void OnCarriedObjectAdded(const CollectableObject& item) override;
    void OnCarriedObjectRemoved(const CollectableObject& item) override;

private:
    Transform* bodyRoot();
    JointStackNode* Top() const;
    JointStackNodeVariables StartVariables() const;
    bool Holds(const JointStackNode* node) const;
    void PlaceOnBody(JointStackNode* node);
    // Takes node out wherever it is and hangs the node above it from the one below.
    void Unchain(JointStackNode* node);

    std::vector<Ref<JointStackNode>> jointStackNodesStack;
    // A pile is started afresh every time she empties it: said once per life of the body.
    LogOnce freshPileLog;
    // Faults of the pile's content or of a caller: one line each until it works again.
    LogOnce missingNodeLog;
    LogOnce emptyPopLog;
    LogOnce lostNodeLog;
};

}  // namespace tt
