// Procedural poses: the pure pose math and the component driving a skin
// built from named limbs through its Animator, posed only while a renderer
// draws the scene.
#include "engine/procedural_pose.h"

#include <cmath>
#include <optional>

#include "engine/animator.h"
#include "engine/graphics.h"
#include "harness.h"

namespace tt {
namespace {

// NaN and infinity both fail the check, so one bad angle or scale is enough to reject the pose.
bool Finite(const PoseOutput& p) {
    return std::isfinite(p.legLeftDegrees) && std::isfinite(p.legRightDegrees) &&
           std::isfinite(p.armLeftDegrees) && std::isfinite(p.armRightDegrees) &&
           std::isfinite(p.bodyBobMeters) && std::isfinite(p.breathScale);
}

TEST(PoseMath, WalkCycleSwingsLegsInOppositePhaseAndArmsAgainstTheirLeg) {
    PoseInput in;
    in.walkWeight = 1.0f;
    in.stride = 1.0f;
    // A leg passes through zero twice a cycle, and there the signs say nothing. The samples must
    // therefore sit at phases with a clear swing, which the 5 degree check enforces.
    for (float phase : {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        in.walkPhase = phase;
        const PoseOutput p = EvaluatePose(in);
        SCOPED_TRACE(phase);
        EXPECT_GT(std::abs(p.legLeftDegrees), 5.0f);
        EXPECT_FLOAT_EQ(p.legLeftDegrees, -p.legRightDegrees);
        // A negative product means opposite signs: an arm goes back while the leg on its own side
        // goes forward.
        EXPECT_LT(p.armLeftDegrees * p.legLeftDegrees, 0.0f);
        EXPECT_LT(p.armRightDegrees * p.legRightDegrees, 0.0f);
    }
    // Half a cycle later each leg is where the other was.
    in.walkPhase = 0.2f;
    // 0.2 and 0.7 are half a cycle apart, as the phase counts a full cycle as 1.
    const PoseOutput a = EvaluatePose(in);
    in.walkPhase = 0.7f;
    const PoseOutput b = EvaluatePose(in);
    EXPECT_NEAR(a.legLeftDegrees, b.legRightDegrees, 1e-3f);
}

TEST(PoseMath, StandingStillOnlyBreathesAndCarryingHoldsArmsForward) {
    struct Case {
        // Left and right are carry weights and walk is the walk weight, from 0 for off to 1 for
        // full. An arm counts as up beyond 60 degrees.
        float left, right, walk;
        bool leftUp, rightUp;
    } cases[] = {{0, 0, 0, false, false},
                 {1, 1, 0, true, true},
                 {1, 0, 0, true, false},
                 {0, 1, 1, false, true},
                 {1, 1, 1, true, true}};
    for (const Case& c : cases) {
        PoseInput in;
        in.leftCarryWeight = c.left;
        in.rightCarryWeight = c.right;
        in.walkWeight = c.walk;
        in.stride = 1.0f;
        // The legs swing clearly at this phase when walking, so a zero leg angle below comes from
        // the walk weight and not from the choice of phase.
        in.walkPhase = 0.3f;
        in.breathPhase = 0.25f;
        const PoseOutput p = EvaluatePose(in);
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " walk " << c.walk);
        // Comparing the two bools checks both directions. With weights 0, 1 and walk 1, the left
        // arm may swing but must stay under 60 degrees while the right one is held up.
        EXPECT_EQ(p.armLeftDegrees > 60.0f, c.leftUp);
        EXPECT_EQ(p.armRightDegrees > 60.0f, c.rightUp);
        if (c.walk == 0) {
            EXPECT_FLOAT_EQ(p.legLeftDegrees, 0.0f);
            EXPECT_FLOAT_EQ(p.bodyBobMeters, 0.0f);
            EXPECT_GT(p.breathScale, 1.0f);
        }
    }
}

class ProceduralPoseTest : public test::EngineTest {
protected:
    // A skin like the player's: limbs hanging from shoulders and hips.
    GameObject* MakeSkin() {
        // Limb() looks for children of "Model" below this object, so the names and the nesting
        // have to match its path.
        GameObject* character = GameObject::Create("Character");
        GameObject* skin = GameObject::Create("Model");
        skin->transform()->SetParent(character->transform(), false);
        animator = skin->AddComponent<Animator>();
        // A position is the limb's centre. A leg is centred at 0.2 and reaches 0.2 up from there,
        // so its hip sits at 0.4, the height the walking test expects.
        struct Limb {
            const char* name;
            Vec3 position, scale;
        } limbs[] = {{"Body", {0, 0.62f, 0}, {0.56f, 0.34f, 0.46f}},
                     {"Head", {0, 1.22f, 0}, {0.36f, 0.36f, 0.36f}},
                     {"ArmLeft", {-0.33f, 0.72f, 0}, {0.13f, 0.2f, 0.13f}},
                     {"ArmRight", {0.33f, 0.72f, 0}, {0.13f, 0.2f, 0.13f}},
                     {"LegLeft", {-0.12f, 0.2f, 0}, {0.16f, 0.2f, 0.16f}},
                     {"LegRight", {0.12f, 0.2f, 0}, {0.16f, 0.2f, 0.16f}}};
        for (const Limb& l : limbs) {
            GameObject* go = GameObject::Create(l.name);
            go->transform()->SetParent(skin->transform(), false);
            go->transform()->SetLocalPosition(l.position);
            go->transform()->SetLocalScale(l.scale);
        }
        // Added after the animator and the limbs, so the whole skin is in place whenever the
        // component looks for its parts.
        pose = skin->AddComponent<ProceduralPose>();
        this->character = character;
        return skin;
    }
    Transform* Limb(const char* name) { return character->transform()->Find(std::string("Model/") + name); }
    // Where the limb's far end (hand, foot) points, in the skin's space.
    Vec3 LimbDirection(const char* name) { return Limb(name)->LocalRotation() * Vec3(0, -1, 0); }

    GameObject* character = nullptr;
    Animator* animator = nullptr;
    ProceduralPose* pose = nullptr;
    // As in the window: the scene is drawn.
    std::optional<ScopedRenderer> drawn{std::in_place};
};

TEST_F(ProceduralPoseTest, WalkingCharacterSwingsLegsAroundTheHipsInOppositePhase) {
    MakeSkin();
    animator->SetBool("Walk", true);
    int steps = 0;
    animator->OnAnimationEvent.Subscribe(
        character, [&steps](const std::string& s) { steps += s == ProceduralPose::FOOTSTEP_EVENT; });
    float minProduct = 1.0f;
    for (int i = 0; i < 90; ++i) {
        character->transform()->Translate(Vec3(0, 0, 3.0f / 60.0f));
        Frames(1);
        minProduct = std::min(minProduct, LimbDirection("LegLeft").z * LimbDirection("LegRight").z);
        // The hip stays put: the top of the leg is where it was modelled.
        const Transform* leg = Limb("LegLeft");
        const Vec3 top = leg->LocalPosition() + leg->LocalRotation() * Vec3(0, 0.2f, 0);
        ASSERT_NEAR(top.y, 0.4f, 1e-4f);
        ASSERT_NEAR(top.z, 0.0f, 1e-4f);
    }
    EXPECT_LT(minProduct, -0.05f);  // one foot forward while the other is back
    EXPECT_GT(pose->speed(), 2.5f);
    // 1.5 s at 3 m/s with 1.1 m strides: about four cycles, each foot landing once per cycle.
    EXPECT_GE(steps, 6);
    EXPECT_LE(steps, 9);
}

TEST_F(ProceduralPoseTest, CarryLayersRaiseTheArmsAndStandingStillHasNoNaN) {
    MakeSkin();
    Frames(30);  // speed 0, not walking
    EXPECT_TRUE(Finite(pose->output()));
    // A limb hanging straight points to (0, -1, 0). As it is raised forward, its z grows towards
    // 1.
    EXPECT_NEAR(LimbDirection("ArmLeft").y, -1.0f, 1e-3f);
    ASSERT_GE(animator->GetLayerIndex("Arms"), 0);  // the pose gives the skin its carry layers

    animator->SetLayerWeight(animator->GetLayerIndex("Arms"), 1.0f);
    animator->SetBool("Walk", true);  // walking on the spot: speed stays 0
    // A full second gives the blend time to finish. A z above 0.9 means an arm raised by more than
    // about 64 degrees.
    Frames(60);
    EXPECT_TRUE(Finite(pose->output()));
    EXPECT_GT(LimbDirection("ArmLeft").z, 0.9f);
    EXPECT_GT(LimbDirection("ArmRight").z, 0.9f);

    // Lowered again, the arms blend back down rather than snapping.
    animator->SetLayerWeight(animator->GetLayerIndex("Arms"), 0.0f);
    animator->SetBool("Walk", false);
    Frames(1);
    // After one frame the arm is still more than 30 degrees forward; after another second it is
    // within about 6 degrees of hanging down.
    EXPECT_GT(LimbDirection("ArmLeft").z, 0.5f);
    Frames(60);
    EXPECT_LT(LimbDirection("ArmLeft").z, 0.1f);
}

TEST_F(ProceduralPoseTest, UndrawnSkinRestsAndPosesAsSoonAsARendererComes) {
    drawn.reset();
    MakeSkin();
    animator->SetBool("Walk", true);
    animator->SetLayerWeight(animator->GetLayerIndex("LeftArm"), 1.0f);
    auto walk = [&](int frames) {
        float minProduct = 1.0f;
        for (int i = 0; i < frames; ++i) {
            character->transform()->Translate(Vec3(0, 0, 3.0f / 60.0f));
            Frames(1);
            minProduct = std::min(minProduct, LimbDirection("LegLeft").z * LimbDirection("LegRight").z);
        }
        return minProduct;
    };
    EXPECT_FLOAT_EQ(walk(60), 0.0f) << "headless: the legs hang straight";
    EXPECT_NEAR(LimbDirection("ArmLeft").y, -1.0f, 1e-5f);
    EXPECT_NEAR(Limb("Body")->LocalPosition().y, 0.62f, 1e-6f);

    drawn.emplace();
    EXPECT_LT(walk(60), -0.05f) << "drawn: she strides";
    EXPECT_GT(LimbDirection("ArmLeft").z, 0.9f) << "the carry layer set while undrawn holds the arm up";
    EXPECT_GT(pose->speed(), 2.5f);
}

TEST_F(ProceduralPoseTest, DeactivatedSkinStandsStraight) {
    GameObject* skin = MakeSkin();
    animator->SetBool("Walk", true);
    // No frame has run yet, so the component must have added its layers by the time AddComponent
    // returned.
    animator->SetLayerWeight(animator->GetLayerIndex("RightArm"), 1.0f);
    Frames(20);
    EXPECT_GT(LimbDirection("ArmRight").z, 0.5f);
    EXPECT_LT(LimbDirection("ArmLeft").z, 0.5f);  // one layer raises one arm
    skin->SetActive(false);
    // No frame runs after the deactivation, so the limbs have to be reset within SetActive. Both
    // the rotation and the shifted leg centre return to the modelled values.
    EXPECT_NEAR(LimbDirection("ArmRight").y, -1.0f, 1e-5f);
    EXPECT_NEAR(Limb("LegLeft")->LocalPosition().y, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace tt
