/*
 * Moves one link of a carried pile on each physics tick. FixedUpdate reads the anchor and tuning
 * in jointStackNodeVariables, bends the path to a rest point beside the anchor, adds the velocity
 * kept from earlier ticks, and then turns the node towards the anchor. SetOtherJointVariables
 * passes the tuning up the pile with a new anchor, and ClearJointVariables stops the motion by
 * dropping it.
 */
#include "carry/joint_stack_node.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(JointStackNode);

namespace {
Vec3 AxisDirection(const Transform* t, Axis axis) {
    switch (axis) {
        case Axis::Up:
            return t->Up();
        case Axis::Back:
            return -t->Forward();
        case Axis::Left:
            return -t->Right();
        case Axis::Right:
            return t->Right();
        case Axis::Forward:
        default:
            return t->Forward();
    }
}

Vec3 InsideUnitSphere() {
    // Rejection sampling: uniform in the ball, a handful of draws on average.
    for (;;) {
        // The ball fills about 52% of the cube, so roughly two draws are needed on average.
        const Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

// Gives zero for a vector too short to have a direction, where a plain division could yield NaN.
Vec3 SafeNormalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0.0f);
}
}  // namespace

void JointStackNode::Reflect(Reflector& r) {
    r.Field("ObjectModel", ObjectModel);
    r.Field("InnerJointPoint", InnerJointPoint);
}

Transform* JointStackNode::innerJointPoint() const {
    if (Transform* t = InnerJointPoint.Get()) return t;
    return transform();
}

GameObject* JointStackNode::objectModel() const {
    return ObjectModel.Get();
}

void JointStackNode::OnEnable() {
    // A node fresh from the pool would flash at its parked position for a tick.
    if (GameObject* m = ObjectModel.Get()) {
        // Only the model is hidden, not the node itself; Appear shows it again after the delay.
        m->SetActive(false);
        StartCoroutine(Appear(this));
    }
}

Routine JointStackNode::Appear(Ref<JointStackNode> self) {
    co_await WaitForSeconds(APPEAR_DELAY_SECONDS);
    // The node may have gone during the wait, so it is looked up again through the Ref.
    if (JointStackNode* n = self.Get())
        if (GameObject* m = n->ObjectModel.Get()) m->SetActive(true);
}

void JointStackNode::SetOtherJointVariables(JointStackNode* newJointStackNode) const {
    if (!newJointStackNode) return;
    // Gravity is copied already negated, so its sign is not flipped again on the way up the pile.
    JointStackNodeVariables v = jointStackNodeVariables;
    v.JointPoint = innerJointPoint();
    newJointStackNode->jointStackNodeVariables = v;
}

void JointStackNode::ClearJointVariables() {
    jointStackNodeVariables.JointPoint.Reset();
    if (GameObject* m = ObjectModel.Get()) m->transform()->SetLocalRotation(Quat(1, 0, 0, 0));
}

void JointStackNode::FixedUpdate() {
    const JointStackNodeVariables& v = jointStackNodeVariables;
    Transform* joint = v.JointPoint.Get();
    if (!joint) return;
    Transform* self = transform();
    const Vec3 p = self->Position();
    const Vec3 j = joint->Position();
    const float a = v.JointDistance;
    const Vec3 axis = AxisDirection(joint, v.Axis);
    Transform* inner = innerJointPoint();
    // The gap between pivot and inner joint point also serves as the lowest world height for the
    // node.
    const float h = glm::distance(p, inner->Position());
    const float t = v.LerpRatio;

    const Vec3 rest(j.x + a * axis.x, std::max(j.y + a * axis.y, h), j.z + a * axis.z);
    const Vec3 mid = (p + rest) * 0.5f;
    const float k = std::min(glm::distance(j, p), 1.0f);
    const Vec3 control = mid + (mid - j) * k;
    const float u = 1.0f - t;
    // Quadratic Bezier point at t: with t = 0.7 the weights are 0.09 for the current position,
    // 0.42 for the control point and 0.49 for rest.
    const Vec3 bezier = u * u * p + 2.0f * t * u * control + t * t * rest;

    const Vec3 n = SafeNormalize(rest - p);
    const Vec3 bp = bezier - p;
    const Vec3 across = bp - n * glm::dot(rest - p, bp);

    Vec3 vel = (nodeVelocity + across * v.Elasticity) * (1.0f - v.Drag);
    vel += InsideUnitSphere() * v.WaveForce;
    const float speed = glm::length(vel);
    if (speed > MAX_SPEED_PER_TICK) vel *= MAX_SPEED_PER_TICK / speed;
    // Added after the speed cap, so the final speed can exceed the cap by the gravity step.
    vel.y += v.Gravity;
    nodeVelocity = vel;

    Vec3 q = bezier + vel;
    q.y = std::max(bezier.y + vel.y, h);
    // Puts the node exactly JointDistance from rest, or on rest itself if q coincides with it.
    const Vec3 newPos = rest + a * SafeNormalize(q - rest);
    self->SetPosition(newPos);

    const Vec3 look = j - newPos;
    if (glm::dot(look, look) > 1e-10f) {
        const Quat from = self->Rotation();
        Quat to = math::LookRotation(glm::normalize(look), math::Up());
        // A quaternion and its negative are the same rotation; flipping the sign makes the blend
        // below take the shorter way.
        if (glm::dot(from, to) < 0.0f) to = -to;
        self->SetRotation(glm::normalize(from * (1.0f - t) + to * t));
    }
}

}  // namespace tt
