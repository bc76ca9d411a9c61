// Singularities pull marked bodies towards their centre while they stay in
// the sphere, and their cores switch marked objects off.
#include "presentation/singularity.h"

#include <glm/geometric.hpp>

#include "engine/rigidbody.h"
#include "engine/sphere_collider.h"
#include "harness.h"
#include "presentation/singularity_core.h"
#include "presentation/singularity_pullable.h"

namespace tt::test {
namespace {

// Exercises the pull of a Singularity and the swallowing of a SingularityCore through the running
// engine. A volume is a GameObject with a SphereCollider, to which a test adds the component under
// test; bodies get their own collider, mass and optional marker. Frames then advances the world,
// so overlaps are noticed by the engine and not faked by the test, and the results are read from
// velocities or from activeSelf. Tests that measure speed first let a few frames pass, then reset
// the bodies.
class SingularityTest : public EngineTest {
protected:
    GameObject* MakeVolume(float radius) {
        GameObject* go = GameObject::Create("singularity");
        go->AddComponent<SphereCollider>()->Radius = radius;
        return go;
    }
    // A small free body at x; marked unless mark is null, exempt when !*mark.
    GameObject* MakeBody(float x, const bool* mark, float mass = 1.0f) {
        GameObject* go = GameObject::Create("body");
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<SphereCollider>()->Radius = 0.1f;
        go->AddComponent<Rigidbody>()->Mass = mass;
        // A null mark leaves the component off entirely, while a false one adds it with Pullable
        // off; the two cases must behave alike but are reached differently.
        if (mark) go->AddComponent<SingularityPullable>()->Pullable = *mark;
        return go;
    }
};

TEST_F(SingularityTest, PullsOnlyMarkedBodiesTowardsTheCentre) {
    GameObject* hole = MakeVolume(2.0f);
    hole->AddComponent<Singularity>();
    EXPECT_TRUE(hole->GetComponent<SphereCollider>()->IsTrigger);
    // The radius is a static member, read through the class, so it is shared and not kept per
    // singularity.
    EXPECT_FLOAT_EQ(Singularity::m_GravityRadius, 2.0f);
    const bool yes = true, no = false;
    GameObject* marked = MakeBody(1.5f, &yes, 2.0f);
    GameObject* exempt = MakeBody(-1.5f, &no);
    GameObject* unmarked = MakeBody(0.0f, nullptr);
    // MakeBody places along x only; this puts the body 1.5 from the centre, as far as the other
    // two, so distance cannot explain why it stays still.
    unmarked->transform()->SetPosition({0, 0, 1.5f});
    Frames(6);
    EXPECT_LT(marked->GetComponent<Rigidbody>()->velocity().x, 0.0f);
    EXPECT_NEAR(marked->GetComponent<Rigidbody>()->velocity().y, 0.0f, 1e-6f);
    EXPECT_EQ(exempt->GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
    EXPECT_EQ(unmarked->GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

TEST_F(SingularityTest, PullIsProportionalToMassAndDistanceAndStopsOutside) {
    GameObject* hole = MakeVolume(2.0f);
    hole->AddComponent<Singularity>();
    const bool yes = true;
    Rigidbody* near = MakeBody(0.5f, &yes)->GetComponent<Rigidbody>();
    Rigidbody* far = MakeBody(-1.0f, &yes, 3.0f)->GetComponent<Rigidbody>();
    Rigidbody* outside = MakeBody(5.0f, &yes)->GetComponent<Rigidbody>();
    Frames(2);
    near->SetVelocity(Vec3(0.0f));
    far->SetVelocity(Vec3(0.0f));
    // The settling frames have already moved both bodies, so position and velocity are restored
    // before measuring from known distances.
    near->transform()->SetPosition({0.5f, 0, 0});
    far->transform()->SetPosition({-1.0f, 0, 0});
    Frames(2);
    // Acceleration = pull / mass grows with the square of the distance, independent of the mass.
    EXPECT_GT(far->velocity().x, 0.0f);
    // Distances 1 and 0.5 give (1 / 0.5)² = 4. The minus sign is there because the bodies approach
    // from opposite sides.
    EXPECT_NEAR(far->velocity().x / -near->velocity().x, 4.0f, 0.05f);
    EXPECT_EQ(outside->velocity(), Vec3(0.0f));

    // Once it leaves the sphere, nothing pulls it any more.
    near->transform()->SetPosition({6.0f, 0, 0});
    Frames(2);
    // Speed gained inside would otherwise persist and look like a pull.
    near->SetVelocity(Vec3(0.0f));
    Frames(4);
    EXPECT_EQ(near->velocity(), Vec3(0.0f));
}

TEST_F(SingularityTest, CoreSwallowsMarkedObjectsOnly) {
    GameObject* core = MakeVolume(0.5f);
    core->AddComponent<SingularityCore>();
    const bool yes = true, no = false;
    GameObject* marked = MakeBody(0.2f, &yes);
    GameObject* exempt = MakeBody(-0.2f, &no);
    GameObject* later = MakeBody(0.0f, nullptr);
    // All three bodies lie within the core's 0.5 radius, so only the marking decides.
    Frames(3);
    EXPECT_FALSE(marked->activeSelf());
    EXPECT_TRUE(exempt->activeSelf());
    EXPECT_TRUE(later->activeSelf());
    // Marked while it stays inside: swallowed at the next step.
    later->AddComponent<SingularityPullable>();
    Frames(3);
    EXPECT_FALSE(later->activeSelf());
}

TEST_F(SingularityTest, WithoutASphereItComplainsAndDoesNothing) {
    GameObject* go = GameObject::Create("bare");
    go->AddComponent<Singularity>();
    go->AddComponent<SingularityCore>();
    Frames(3);
    EXPECT_TRUE(Log::Contains("bare has a Singularity but no SphereCollider"));
    EXPECT_TRUE(Log::Contains("bare has a SingularityCore but no SphereCollider"));
}

}  // namespace
}  // namespace tt::test
