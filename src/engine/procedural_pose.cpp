/*
 * Turns a character's ground movement and Animator state into limb transforms. Each frame
 * LateUpdate blends fresh measurements into the stored inputs, EvaluatePose maps those to angles
 * and offsets, and Apply writes them to the limbs. Every write starts from the rest transforms
 * that Capture took once, before the first pose, so errors do not build up from frame to frame.
 * Restore puts the same rest values back on disable.
 */
#include "engine/procedural_pose.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace tt {

TT_REGISTER_COMPONENT(ProceduralPose)

namespace {
constexpr float TAU = 2.0f * math::PI;
// A pooled character moved across the floor in one frame is not running.
constexpr float MAX_TRACKED_SPEED = 20.0f;
constexpr float MIN_WALK_STRIDE = 0.35f;
// Order matters: LateUpdate reads slots 0 and 3 as both arms, 1 as left and 2 as right. The assert
// below checks the count only.
constexpr const char* CARRY_LAYERS[] = {"Arms", "LeftArm", "RightArm", "UpperBody"};
static_assert(std::size(CARRY_LAYERS) == ProceduralPose::CARRY_LAYER_COUNT);

const std::string& FootstepEvent() {
    static const std::string name = ProceduralPose::FOOTSTEP_EVENT;
    return name;
}

float Wrap01(float v) {
    return v - std::floor(v);
}

// A missing layer (index -1) counts as weight 0, so it never reaches the Animator.
float LayerWeight(const Animator& a, int index) {
    return index < 0 ? 0.0f : math::Clamp01(a.GetLayerWeight(index));
}

Quat Swing(float forwardDegrees) {
    // About +X a negative angle carries a hanging limb (-Y) towards +Z.
    return glm::angleAxis(-forwardDegrees * math::DEG2RAD, Vec3(1, 0, 0));
}
}  // namespace

// Example at full walk and stride, nothing carried: phase 0.25 puts the left leg at +32 degrees,
// the right at -32, the left arm at -24, the right at +24, and the bob at 0. At phase 0 the limbs
// hang straight and the bob peaks at 0.035.
PoseOutput EvaluatePose(const PoseInput& in) {
    const float walk = math::Clamp01(in.walkWeight);
    const float stride = math::Clamp01(in.stride) * walk;
    const float swing = std::sin(TAU * in.walkPhase);
    PoseOutput out;
    out.legLeftDegrees = ProceduralPose::LEG_SWING_DEGREES * stride * swing;
    out.legRightDegrees = -out.legLeftDegrees;
    // Arms counter-swing their own side's leg; a carrying arm holds still in front.
    const float armSwing = ProceduralPose::ARM_SWING_DEGREES * stride * swing;
    const float left = math::Clamp01(in.leftCarryWeight);
    const float right = math::Clamp01(in.rightCarryWeight);
    // Carry weight 1 gives 80 degrees whatever the swing; weight 0.5 against a swing of -24 gives
    // 28. The weights are clamped above, so the unclamped lerp stays between its ends.
    out.armLeftDegrees = math::LerpUnclamped(-armSwing, ProceduralPose::CARRY_ARM_DEGREES, left);
    out.armRightDegrees = math::LerpUnclamped(armSwing, ProceduralPose::CARRY_ARM_DEGREES, right);
    // Two bobs per cycle: the body is highest as each leg passes under it.
    out.bodyBobMeters =
        ProceduralPose::BOB_METERS * stride * 0.5f * (1.0f + std::cos(2.0f * TAU * in.walkPhase));
    // Breathing fades out as the walk weight rises.
    out.breathScale = 1.0f + ProceduralPose::BREATH_SCALE * (1.0f - walk) * std::sin(TAU * in.breathPhase);
    return out;
}

bool ProceduralPose::HasLimbs(const GameObject* skin) {
    if (!skin) return false;
    for (const Transform* child : skin->transform()->Children())
        for (const char* name : LIMB_NAMES)
            if (child->gameObject()->name() == name) return true;
    return false;
}

Animator* ProceduralPose::animator() {
    if (!cachedAnimator) cachedAnimator = GetComponent<Animator>();
    return cachedAnimator.Get();
}

void ProceduralPose::Awake() {
    // The carrier calls leave a skin without these layers unposed; a posed skin always has them.
    if (Animator* a = animator())
        for (const char* layer : CARRY_LAYERS)
            if (a->GetLayerIndex(layer) < 0) a->AddLayer(layer, 0.0f);
}

void ProceduralPose::FindCarryLayers(const Animator* a) {
    // Layers are only ever appended, so an index holds for the animator's life.
    layersOf = a->InstanceId();
    for (std::size_t i = 0; i < CARRY_LAYER_COUNT; ++i) carryLayers[i] = a->GetLayerIndex(CARRY_LAYERS[i]);
}

void ProceduralPose::OnEnable() {
    ++activeCount;
    // Without this, the distance moved while disabled would count as one frame's travel.
    hasLastPosition = false;
    smoothedSpeed = 0.0f;
}

void ProceduralPose::OnDisable() {
    --activeCount;
    // A pooled character comes back standing straight.
    Restore();
}

void ProceduralPose::Capture() {
    captured = true;
    for (Transform* child : transform()->Children()) {
        for (int i = 0; i < LIMB_COUNT; ++i) {
            // The first child with a given name keeps the slot; later namesakes are ignored. Only
            // direct children are looked at, and only once.
            if (limbs[i].object || child->gameObject()->name() != LIMB_NAMES[i]) continue;
            Rest& r = limbs[i];
            r.object = child->gameObject();
            r.position = child->LocalPosition();
            r.rotation = child->LocalRotation();
            r.scale = child->LocalScale();
            // Limbs are modelled hanging down their local Y axis; they turn about their top end.
            r.pivotToCenter = r.rotation * Vec3(0, -r.scale.y, 0);
        }
    }
}

void ProceduralPose::Restore() {
    for (Rest& r : limbs) {
        GameObject* go = r.object.Get();
        // Empty slots are skipped, which also makes this harmless when nothing has been captured
        // yet.
        if (!go) continue;
        Transform* t = go->transform();
        t->SetLocalPosition(r.position);
        t->SetLocalRotation(r.rotation);
        t->SetLocalScale(r.scale);
    }
}

void ProceduralPose::LateUpdate() {
    // Nobody sees the limbs: the pose picks up from standing once a renderer comes.
    if (!Graphics::HasRenderer()) {
        // Drops the old position, so the first drawn frame measures zero speed instead of the
        // whole distance covered unseen.
        hasLastPosition = false;
        return;
    }
    if (!captured) Capture();
    const float dt = Time::DeltaTime();
    const Vec3 position = transform()->Position();
    // A zero time step would divide by zero in the speed; the blends then hold and the last pose
    // is applied again.
    if (dt > 0.0f) {
        float measured = 0.0f;
        if (hasLastPosition) {
            const Vec3 d = position - lastPosition;
            measured = std::min(std::sqrt(d.x * d.x + d.z * d.z) / dt, MAX_TRACKED_SPEED);
            // A speed that hit the cap is taken as a jump and counts as standing still. Height is
            // left out of the measure.
            if (measured >= MAX_TRACKED_SPEED) measured = 0.0f;
        }
        // Exponential blend, so the result hardly depends on frame rate: a step of 0.12 s closes
        // about 63% of the gap, one of 1/60 s about 13%.
        const float k = 1.0f - std::exp(-dt / BLEND_SECONDS);
        smoothedSpeed += (measured - smoothedSpeed) * k;

        Animator* a = animator();
        const bool walking = a && a->enabled() && a->GetBool("Walk");
        // 1.75 m/s gives stride 0.5; below about 1.2 m/s the 0.35 minimum holds, so a walker
        // blocked in place still moves its legs.
        const float stride =
            walking ? std::max(MIN_WALK_STRIDE, math::Clamp01(smoothedSpeed / FULL_STRIDE_SPEED)) : 0.0f;
        current.walkWeight += ((walking ? 1.0f : 0.0f) - current.walkWeight) * k;
        // Walking out keeps its last stride length while the weight fades.
        if (walking) current.stride += (stride - current.stride) * k;
        const float cycles = std::max(MIN_CYCLES_PER_SECOND, smoothedSpeed / STRIDE_METERS);
        const float before = current.walkPhase;
        // Scaling by the walk weight slows the cycle to a halt as the walk fades. The unwrapped
        // value is kept for the footstep count below.
        const float advanced = before + dt * cycles * current.walkWeight;
        current.walkPhase = Wrap01(advanced);
        // A foot lands at the front of each swing: a quarter and three quarters of the cycle.
        if (a && walking && current.walkWeight > 0.5f) {
            // Counts crossings of 0.25 and 0.75: from 0.2 to 0.3 the floors go from -1 to 0, one
            // step; from 0.95 to 1.05 both are 1, none. A long frame raises at most two.
            const int steps = static_cast<int>(std::floor(advanced * 2.0f - 0.5f)) -
                              static_cast<int>(std::floor(before * 2.0f - 0.5f));
            for (int i = 0; i < steps && i < 2; ++i) a->RaiseAnimationEvent(FootstepEvent());
        }
        current.breathPhase = Wrap01(current.breathPhase + dt * BREATHS_PER_SECOND);

        float both = 0.0f, left = 0.0f, right = 0.0f;
        if (a) {
            // Looks the indices up again only when the animator is a different one.
            if (a->InstanceId() != layersOf) FindCarryLayers(a);
            both = std::max(LayerWeight(*a, carryLayers[0]), LayerWeight(*a, carryLayers[3]));
            left = std::max(both, LayerWeight(*a, carryLayers[1]));
            right = std::max(both, LayerWeight(*a, carryLayers[2]));
        }
        current.leftCarryWeight += (left - current.leftCarryWeight) * k;
        current.rightCarryWeight += (right - current.rightCarryWeight) * k;
    }
    lastPosition = position;
    hasLastPosition = true;
    pose = EvaluatePose(current);
    Apply();
}

void ProceduralPose::Apply() {
    const Vec3 bob(0, pose.bodyBobMeters, 0);
    for (int i = 0; i < LIMB_COUNT; ++i) {
        GameObject* go = limbs[i].object.Get();
        if (!go) continue;
        const Rest& r = limbs[i];
        Transform* t = go->transform();
        switch (i) {
            case BODY:
                t->SetLocalPosition(r.position + bob);
                t->SetLocalScale(Vec3(r.scale.x * pose.breathScale, r.scale.y, r.scale.z * pose.breathScale));
                break;
            case HEAD:
            case HAIR:
                t->SetLocalPosition(r.position + bob);
                break;
            default: {
                const bool arm = i == ARM_LEFT || i == ARM_RIGHT;
                const float degrees = i == ARM_LEFT    ? pose.armLeftDegrees
                                      : i == ARM_RIGHT ? pose.armRightDegrees
                                      : i == LEG_LEFT  ? pose.legLeftDegrees
                                                       : pose.legRightDegrees;
                const Quat swing = Swing(degrees);
                // The rest centre minus its offset gives the shoulder or hip. With the centre at
                // height 0.5 and a y scale of 0.3 the pivot sits at 0.8, and a 90 degree swing
                // moves the centre to 0.3 in front of it.
                const Vec3 pivot = r.position - r.pivotToCenter + (arm ? bob : Vec3(0));
                t->SetLocalPosition(pivot + swing * r.pivotToCenter);
                t->SetLocalRotation(swing * r.rotation);
                break;
            }
        }
    }
}

}  // namespace tt
