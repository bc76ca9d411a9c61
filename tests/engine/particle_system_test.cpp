// Particle collisions: opt-in, one ray cast per particle step against the
// layer mask, reported with the point and collider, ending the particle.
#include "engine/particle_system.h"

#include <vector>

#include "engine/box_collider.h"
#include "engine/layers.h"
#include "harness.h"

namespace tt::test {
namespace {

class ParticleCollisionTest : public EngineTest {
protected:
    // Ten particles shot straight down from 2 m above a 4 x 4 m slab whose top is at y = 0.
    ParticleSystem* MakeShower(bool collision) {
        GameObject* slab = GameObject::Create("Slab");
        slab->transform()->SetPosition(Vec3(0, -0.5f, 0));
        slab->AddComponent<BoxCollider>()->Size = Vec3(4, 1, 4);
        GameObject* go = GameObject::Create("Shower");
        go->SetActive(false);
        go->transform()->SetPosition(Vec3(0, 2, 0));
        go->transform()->SetRotation(glm::angleAxis(math::PI, Vec3(1, 0, 0)));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Burst = 10;
        ps->ConeDegrees = 0;
        ps->Speed = Vec2(5, 5);
        ps->LifetimeSeconds = Vec2(2, 2);
        ps->Collision = collision;
        ps->Collided.Subscribe([this](Vec3 point, Collider* c) { hits.push_back({point, c}); });
        go->SetActive(true);
        return ps;
    }
    struct Hit {
        Vec3 point;
        Collider* collider;
    };
    std::vector<Hit> hits;
};

TEST_F(ParticleCollisionTest, LandingParticlesReportThePointAndColliderAndEnd) {
    ParticleSystem* ps = MakeShower(true);
    Frames(40);
    ASSERT_EQ(hits.size(), 10u);
    for (const Hit& h : hits) {
        EXPECT_NEAR(h.point.y, 0.0f, 1e-4f);
        ASSERT_NE(h.collider, nullptr);
        EXPECT_EQ(h.collider->name(), "Slab");
    }
    EXPECT_EQ(ps->AliveCount(), 0);
}

TEST_F(ParticleCollisionTest, WithoutCollisionsOrOutsideTheMaskParticlesPassThrough) {
    ParticleSystem* off = MakeShower(false);
    Frames(40);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(off->AliveCount(), 10);
    ASSERT_LT(off->Particles()[0].position.y, -1.0f) << "they went below the slab";

    off->Collision = true;
    off->CollisionLayerMask = 0;
    off->Play();
    Frames(40);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace tt::test
