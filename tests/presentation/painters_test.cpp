// The three painters on a real scene: a 4 x 4 m paintable floor tile with a
// solid box collider, driven through the loop with a recording graphics
// backend. Checks when each painter paints, where, and with what.
#include <cmath>
#include <vector>

#include "engine/blueprint.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/resources.h"
#include "engine/rigidbody.h"
#include "engine/shader.h"
#include "engine/sphere_collider.h"
#include "engine/world.h"
#include "harness.h"
#include "presentation/collision_painter.h"
#include "presentation/mouse_painter.h"
#include "presentation/paintable.h"
#include "presentation/particles_controller.h"
#include "recording_graphics_backend.h"

namespace tt::test {
namespace {

// Measures how many fixed steps really ran. The number of frames doesn't say this directly, so a
// test compares its spots with this count instead of a guess.
class FixedStepCounter : public Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

// Fixture for the painter tests. A painter finds a surface through collision, a pointer ray or
// particle landings, the resulting paint commands run during a frame, and the tests read the spot
// draws back from the backend. The helpers unpack position and radius from a recorded spot.
class PaintersTest : public EngineTest {
protected:
    // The floor tile; its top face is at y = 0.01.
    Paintable* MakeFloor(Vec3 at = Vec3(0)) {
        GameObject* go = GameObject::Create("Floor");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(Vec3(4, 1, 4));
        go->AddComponent<MeshRenderer>()->Mesh = MeshKind::Plane;
        // The size is scaled with the object: 1 x 4 gives a 4 m wide tile reaching 2 m to each
        // side of its centre, and half of 0.02 x 1 puts the top at 0.01.
        go->AddComponent<BoxCollider>()->Size = Vec3(1, 0.02f, 1);
        return go->AddComponent<Paintable>();
    }
    // Lets the paintables set themselves up and forgets those passes.
    void Settle() {
        Frames(2);
        // The record grows from here on, so Spots() returns everything since the last clear and
        // not just the latest frame.
        backend.executed.clear();
    }
    std::vector<RenderCommand> Spots() const { return backend.SpotDraws(); }
    static Vec3 PositionOf(const RenderCommand& c) {
        // Drops the fourth component of the stored position.
        return Vec3(c.Properties.GetVector(Shader::PropertyToID("_PainterPosition")));
    }
    static float RadiusOf(const RenderCommand& c) {
        return c.Properties.GetFloat(Shader::PropertyToID("_Radius"));
    }

    RecordingGraphicsBackend backend;
};

TEST_F(PaintersTest, CollisionPainterPaintsEveryFixedStepWhileTouchingAndStopsOnExit) {
    MakeFloor();
    GameObject* brush = GameObject::Create("Brush");
    // Starts 3 m up, far beyond the 0.25 m sphere's reach, so the first frames prove that nothing
    // is painted without contact.
    brush->transform()->SetPosition(Vec3(0, 3, 0));
    auto* sphere = brush->AddComponent<SphereCollider>();
    sphere->Radius = 0.25f;
    sphere->IsTrigger = true;
    // Kinematic, so gravity doesn't pull it down and it stays where the test puts it.
    brush->AddComponent<Rigidbody>()->IsKinematic = true;
    auto* painter = brush->AddComponent<CollisionPainter>();
    painter->paintColor = Color(0, 0, 1, 1);
    painter->radius = 0.3f;
    auto* steps = brush->AddComponent<FixedStepCounter>();
    Settle();
    Frames(5);
    EXPECT_TRUE(Spots().empty()) << "nothing touched yet";

    // At a height of 0.1 the sphere reaches down to -0.15, below the floor's top at 0.01, so the
    // two overlap. The point (1, -1) is well inside the tile's 2 m half-width.
    brush->transform()->SetPosition(Vec3(1, 0.1f, -1));
    // Reset together with the move, so steps and spots are counted over the same stretch.
    steps->steps = 0;
    Frames(12);
    EXPECT_EQ(painter->TouchingCount(), 1);
    const auto spots = Spots();
    // Without this lower bound the equality below could hold trivially with no steps and no spots.
    ASSERT_GT(steps->steps, 5);
    ASSERT_EQ(static_cast<int>(spots.size()), steps->steps) << "one spot per fixed step";
    for (const RenderCommand& s : spots) {
        // The nearest point lies straight below the brush: (1, 0.1, -1) becomes (1, 0.01, -1).
        EXPECT_NEAR(glm::distance(PositionOf(s), Vec3(1, 0.01f, -1)), 0.0f, 1e-4f)
            << "the floor's point nearest the painter";
        EXPECT_EQ(RadiusOf(s), 0.3f);
        EXPECT_EQ(s.Properties.GetColor(Shader::PropertyToID("_PainterColor")), Color(0, 0, 1, 1));
    }

    brush->transform()->SetPosition(Vec3(1, 3, -1));
    // Gives the physics time to notice the exit. The total taken here must then stay put for ten
    // more frames.
    Frames(3);
    const std::size_t afterExit = Spots().size();
    Frames(10);
    EXPECT_EQ(painter->TouchingCount(), 0);
    EXPECT_EQ(Spots().size(), afterExit) << "no spot once it has left";
    // Compares with the total from before the move, so even one spot painted during the exit would
    // show.
    EXPECT_EQ(afterExit, spots.size()) << "the step that sees it leave paints nothing";
}

TEST_F(PaintersTest, CollisionPainterLeavesAloneWhatCannotBePainted) {
    const struct {
        const char* name;
        bool paintable;
        bool paintableEnabled;
    } cases[] = {{"a plain collider", false, false}, {"a switched-off paintable", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetLocalScale(Vec3(4, 1, 4));
        wall->AddComponent<MeshRenderer>()->Mesh = MeshKind::Plane;
        wall->AddComponent<BoxCollider>()->Size = Vec3(1, 0.02f, 1);
        // A disabled Paintable is still found on the object, so the painter has to cope with more
        // than a missing component.
        if (c.paintable) wall->AddComponent<Paintable>()->SetEnabled(c.paintableEnabled);
        GameObject* brush = GameObject::Create("Brush");
        brush->transform()->SetPosition(Vec3(0, 0.1f, 0));
        auto* sphere = brush->AddComponent<SphereCollider>();
        sphere->Radius = 0.25f;
        sphere->IsTrigger = true;
        brush->AddComponent<Rigidbody>()->IsKinematic = true;
        brush->AddComponent<CollisionPainter>();
        // Cleared after the scene is built, so that only errors raised while touching are counted.
        Log::Clear();
        Frames(10);
        EXPECT_TRUE(Spots().empty());
        EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "touching it is not a fault";
        // Both objects go before the next case, which places its own pair at the same spot and
        // would otherwise touch the old wall too.
        Object::Destroy(wall);
        Object::Destroy(brush);
        Frames(1);
    }
}

// One way of pressing. Over three held frames the continuous mode paints 3 spots, one per frame,
// and the single-click mode paints 1, on the press.
struct ClickCase {
    const char* name;
    bool singleClick;
    int spotsWhileHeld;  // over three frames with the pointer down
};

TEST_F(PaintersTest, MousePainterPaintsOnThePressOnlyOrAsLongAsItIsHeld) {
    const std::vector<ClickCase> cases = {
        {"held", false, 3},
        {"single click", true, 1},
    };
    MakeFloor(Vec3(1, 0, 1));
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition(Vec3(1, 10, 1));
    // Looks almost straight down. The small z part keeps the direction from being parallel to the
    // up axis, and over the 10 m drop it shifts the hit by about 0.01 m, within the 0.02 tolerance
    // below.
    eye->transform()->SetRotation(math::LookRotation(Vec3(0, -1, 0.001f)));
    Camera* camera = eye->AddComponent<Camera>();
    GameObject* brush = GameObject::Create("Brush");
    auto* painter = brush->AddComponent<MousePainter>();
    painter->cam = camera;
    painter->radius = 0.5f;
    Settle();
    InputState& input = world.Input();
    // The middle of the screen sends the ray along the camera's view direction, so the expected
    // hit is the point below the eye.
    const Vec2 centre(static_cast<float>(input.ScreenWidth()) / 2,
                      static_cast<float>(input.ScreenHeight()) / 2);

    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same painter serves both cases, so the mode is switched and the record cleared
        // before each press.
        painter->mouseSingleClick = c.singleClick;
        backend.executed.clear();
        // Pushed once: the pointer counts as down until the Up event, with no new event needed per
        // frame.
        input.PushPointer({0, PointerPhase::Down, centre});
        Frames(3);
        const auto spots = Spots();
        ASSERT_EQ(static_cast<int>(spots.size()), c.spotsWhileHeld);
        EXPECT_NEAR(glm::distance(PositionOf(spots[0]), Vec3(1, 0.01f, 1)), 0.0f, 0.02f);
        EXPECT_NEAR(glm::distance(brush->transform()->Position(), Vec3(1, 0.01f, 1)), 0.0f, 0.02f)
            << "the painter moves to the hit";
        EXPECT_EQ(RadiusOf(spots[0]), 0.5f);

        // The release also lets the next case begin with a real press.
        input.PushPointer({0, PointerPhase::Up, centre});
        Frames(3);
        EXPECT_EQ(static_cast<int>(Spots().size()), c.spotsWhileHeld) << "released: no more spots";
    }
}

TEST_F(PaintersTest, MousePainterPaintsNothingWhereTheRayMissesOrHitsSomethingElse) {
    MakeFloor(Vec3(0, 0, 0));
    GameObject* block = GameObject::Create("Block");
    // The block covers x from 28 to 32 and the floor -2 to 2, so moving the eye along x chooses
    // what the ray meets.
    block->transform()->SetPosition(Vec3(30, 0, 0));
    block->AddComponent<BoxCollider>()->Size = Vec3(4, 0.02f, 4);
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetRotation(math::LookRotation(Vec3(0, -1, 0.001f)));
    eye->AddComponent<Camera>();
    GameObject* brush = GameObject::Create("Brush");
    auto* painter = brush->AddComponent<MousePainter>();  // no cam: the main camera
    Settle();
    InputState& input = world.Input();
    const Vec2 centre(static_cast<float>(input.ScreenWidth()) / 2,
                      static_cast<float>(input.ScreenHeight()) / 2);

    eye->transform()->SetPosition(Vec3(30, 10, 0));  // over the block
    // This single press lasts through all three camera positions; no Up is ever sent.
    input.PushPointer({0, PointerPhase::Down, centre});
    Frames(2);
    EXPECT_TRUE(Spots().empty());
    EXPECT_NEAR(brush->transform()->Position().x, 30.0f, 1e-3f) << "it still follows the hit";

    eye->transform()->SetPosition(Vec3(-30, 10, 0));  // over nothing
    Frames(2);
    EXPECT_TRUE(Spots().empty());
    // Proves that the pointer is still held, so the missing spots come from the missed ray.
    EXPECT_TRUE(painter->isPressed());

    eye->transform()->SetPosition(Vec3(0, 10, 0));
    // One frame with the pointer still down gives exactly one spot, without a new press.
    Frames(1);
    EXPECT_EQ(Spots().size(), 1u) << "the main camera is used when none is set";
}

TEST_F(PaintersTest, ParticlesControllerPaintsOneSpotPerLandingWithARadiusInItsRange) {
    MakeFloor();
    GameObject* nozzle = GameObject::Create("Nozzle");
    // Kept inactive while it is configured, because the burst leaves on activation and must use
    // the values set below.
    nozzle->SetActive(false);
    nozzle->transform()->SetPosition(Vec3(0, 1, 0));
    nozzle->transform()->SetRotation(glm::angleAxis(math::PI, Vec3(1, 0, 0)));  // emits downwards
    auto* ps = nozzle->AddComponent<ParticleSystem>();
    // Room for 32 covers the burst of 24, so no particle is cut off and the spot count can be
    // exact.
    ps->MaxParticles = 32;
    ps->Burst = 24;
    ps->Speed = Vec2(4, 6);
    ps->ConeDegrees = 15;
    // At 4 m/s or more the 1 m drop takes roughly a quarter of a second, so a particle lands long
    // before its 3 seconds are over.
    ps->LifetimeSeconds = Vec2(3, 3);
    ps->DurationSeconds = 0.1f;
    auto* controller = nozzle->AddComponent<ParticlesController>();
    controller->minRadius = 0.1f;
    controller->maxRadius = 0.3f;
    nozzle->SetActive(true);
    Settle();  // the burst leaves at once and lands within these frames or the next
    Frames(60);

    const auto spots = Spots();
    ASSERT_EQ(spots.size(), 24u) << "every particle lands once";
    EXPECT_EQ(ps->AliveCount(), 0) << "a landed particle ends";
    bool varied = false;
    for (const RenderCommand& s : spots) {
        EXPECT_GE(RadiusOf(s), 0.1f);
        EXPECT_LE(RadiusOf(s), 0.3f);
        EXPECT_NEAR(PositionOf(s).y, 0.01f, 1e-3f);
        // One radius that differs from the first is enough to show that they are drawn per
        // landing.
        varied = varied || RadiusOf(s) != RadiusOf(spots[0]);
    }
    EXPECT_TRUE(varied) << "radii are drawn, not fixed";
}

TEST_F(PaintersTest, TheAteliersDyeCornerDripsOntoItsCloth) {
    GameObject* corner = Instantiate(Resources::Load<Blueprint>("Level/DyeCorner"));
    ASSERT_NE(corner, nullptr);
    corner->transform()->SetPosition(Vec3(2, 0, 3));
    Seconds(6.0f);
    const auto spots = Spots();
    // Also keeps the loop below from passing on an empty list.
    ASSERT_GE(spots.size(), 10u) << "the spout keeps dripping";
    const Transform* cloth = corner->transform()->Find("DyeCloth");
    ASSERT_NE(cloth, nullptr);
    // In the cloth's own space its plane is 1 x 1, so the limits are 0.5 to each side wherever the
    // corner stands and however the cloth is scaled.
    const Mat4 toCloth = cloth->WorldToLocalMatrix();
    for (const RenderCommand& s : spots) {
        const Vec3 local = Vec3(toCloth * Vec4(PositionOf(s), 1.0f));
        EXPECT_LE(std::abs(local.x), 0.5f + 1e-3f);
        EXPECT_LE(std::abs(local.z), 0.5f + 1e-3f);
        EXPECT_NEAR(local.y, 0.01f, 1e-3f) << "on the cloth's top";
    }
}

}  // namespace
}  // namespace tt::test
