// ProceduralPose: moves a primitive-built character like a person. Each frame
// (LateUpdate, so after the game has moved the character and set its
// Animator) it reads the skin's Animator - the "Walk" bool, the arm layers
// "Arms", "LeftArm", "RightArm", "UpperBody" - and the skin's own speed over
// the ground, and writes the local transforms of the limb children named
// Body, Head, Hair, ArmLeft, ArmRight, LegLeft, LegRight (any may be
// missing) and raises the Animator event "Footstep" as each foot lands.
// Lives on the skin object beside its Animator; allocation-free
// after Awake. Only while a renderer draws the scene (Graphics::HasRenderer):
// a headless run leaves the limbs at rest. EvaluatePose is the pure pose
// math, for tests and tools.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class Animator;
class Transform;

// Blended inputs of one pose: each weight 0..1, phases in cycles (wrap at 1).
struct PoseInput {
    float walkWeight = 0.0f;
    float walkPhase = 0.0f;
    float stride = 0.0f;  // 0..1 of the full swing: slow walking takes shorter steps
    float leftCarryWeight = 0.0f;
    float rightCarryWeight = 0.0f;
    float breathPhase = 0.0f;
};

// Angles in degrees about the limb's pivot (shoulder, hip), positive = the
// limb swings forward (+Z); offsets in metres.
struct PoseOutput {
    float legLeftDegrees = 0.0f;
    float legRightDegrees = 0.0f;
    float armLeftDegrees = 0.0f;
    float armRightDegrees = 0.0f;
    float bodyBobMeters = 0.0f;  // added to body, head and hair height
    float breathScale = 1.0f;    // body scale factor across (x, z)
};

PoseOutput EvaluatePose(const PoseInput& in);

class ProceduralPose : public Component {
public:
    TT_COMPONENT(ProceduralPose)

    static constexpr float LEG_SWING_DEGREES = 32.0f;
    static constexpr float ARM_SWING_DEGREES = 24.0f;
    static constexpr float CARRY_ARM_DEGREES = 80.0f;  // arms held out forward
    static constexpr float BOB_METERS = 0.035f;
    static constexpr float BREATH_SCALE = 0.025f;
    static constexpr float BREATHS_PER_SECOND = 0.3f;
    static constexpr float STRIDE_METERS = 1.1f;          // ground covered by one full cycle (two steps)
    static constexpr float FULL_STRIDE_SPEED = 3.5f;      // metres per second at which steps are full length
    static constexpr float MIN_CYCLES_PER_SECOND = 0.8f;  // walking on the spot still steps
    // Raised through the Animator each time a foot lands while walking.
    static constexpr const char* FOOTSTEP_EVENT = "Footstep";
    static constexpr float BLEND_SECONDS = 0.12f;  // time constant of every blend
    static constexpr std::size_t CARRY_LAYER_COUNT = 4;
    // Limb names a character blueprint uses under its skin object.
    enum Limb { BODY, HEAD, HAIR, ARM_LEFT, ARM_RIGHT, LEG_LEFT, LEG_RIGHT, LIMB_COUNT };
    static constexpr std::array<const char*, LIMB_COUNT> LIMB_NAMES{
        "Body", "Head", "Hair", "ArmLeft", "ArmRight", "LegLeft", "LegRight"};

    // True when the object has at least one child named like a limb.
    static bool HasLimbs(const GameObject* skin);

    // Poses enabled now (benchmark figures).
    static int ActiveCount() { return activeCount; }

    const PoseInput& input() const { return current; }
    const PoseOutput& output() const { return pose; }
    float speed() const { return smoothedSpeed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Rest {
        Ref<GameObject> object;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        Vec3 pivotToCenter{0, 0, 0};  // from the shoulder or hip to the limb's centre
    };
    void Capture();
    void Apply();
    void Restore();
    void FindCarryLayers(const Animator* a);
    Animator* animator();

    std::array<Rest, LIMB_COUNT> limbs{};
    Ref<Animator> cachedAnimator;
    // Animator layer indices of "Arms", "LeftArm", "RightArm", "UpperBody" (-1: none).
    std::array<int, CARRY_LAYER_COUNT> carryLayers{-1, -1, -1, -1};
    std::uint32_t layersOf = 0;  // instance id of the animator they were found on
    PoseInput current;
    PoseOutput pose;
    Vec3 lastPosition{0, 0, 0};
    bool hasLastPosition = false;
    float smoothedSpeed = 0.0f;
    bool captured = false;
    static inline int activeCount = 0;
};

}  // namespace tt
