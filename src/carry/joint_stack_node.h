// JointStackNode: one link of a swaying carried pile. Each physics tick it
// follows its anchor (the node below, or the carry point's start joint) with
// a damped, slightly noisy spring along a short Bezier curve, keeping its
// distance and looking at the anchor. Sits on the pooled scene object of a
// stackable item; JointStackCarryPoint chains and unchains it. A node without
// an anchor stands still.
#pragma once
#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflector.h"

namespace tt {

class GameObject;
class Transform;

enum class Axis : int { Up = 0, Forward = 1, Back = 2, Left = 3, Right = 4 };
TT_ENUM_NAMES(Axis, {0, "Up"}, {1, "Forward"}, {2, "Back"}, {3, "Left"}, {4, "Right"});

struct JointStackNodeVariables {
    Ref<Transform> JointPoint;
    tt::Axis Axis = tt::Axis::Forward;
    float LerpRatio = 0.7f;
    float JointDistance = 0.1f;
    float Elasticity = 0.1f;
    float Drag = 0.1f;
    float WaveForce = 0.001f;
    Vec3 Rotation{0.0f};
    float Gravity = 0.0f;  // stored negated: a positive authored gravity pulls down

    JointStackNodeVariables() = default;
    JointStackNodeVariables(Transform* jointPoint, tt::Axis axis, float lerpRatio, float jointDistance,
                            float elasticity, float drag, float waveForce, const Vec3& rotation,
                            float gravity)
        : JointPoint(jointPoint),
          Axis(axis),
          LerpRatio(lerpRatio),
          JointDistance(jointDistance),
          Elasticity(elasticity),
          Drag(drag),
          WaveForce(waveForce),
          Rotation(rotation),
          Gravity(-gravity) {}
};

class JointStackNode : public Component {
public:
    TT_COMPONENT(JointStackNode)
    static constexpr float MAX_SPEED_PER_TICK = 0.1f;
    static constexpr float APPEAR_DELAY_SECONDS = 0.1f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void FixedUpdate() override;

    void SetThisJointVariables(const JointStackNodeVariables& variables) {
        jointStackNodeVariables = variables;
    }
    // The new node hangs from this node's inner joint point with the same tuning.
    void SetOtherJointVariables(JointStackNode* newJointStackNode) const;
    void ClearJointVariables();
    void SetJointPoint(Transform* t) { jointStackNodeVariables.JointPoint = t; }

    const JointStackNodeVariables& variables() const { return jointStackNodeVariables; }
    const Vec3& velocity() const { return nodeVelocity; }
    void SetVelocity(const Vec3& v) { nodeVelocity = v; }
    Transform* innerJointPoint() const;
    GameObject* objectModel() const;

    Ref<GameObject> ObjectModel;
    Ref<Transform> InnerJointPoint;

private:
    static Routine Appear(Ref<JointStackNode> self);
    JointStackNodeVariables jointStackNodeVariables;
    Vec3 nodeVelocity{0.0f};
};

}  // namespace tt
