// Pooled particle effects: the emitter's life cycle and the manager that
// plays effects from the pools and returns each exactly once.
#include "presentation/particle_manager.h"

#include "core/particle_stop_caller.h"
#include "core/pooled_object.h"
#include "core/pooling_system.h"
#include "engine/particle_system.h"
#include "presentation_fixture.h"

namespace tt {
namespace {

// Counts the stop requests the effects raise.
class StopCounter : public Component {
public:
    void OnEnable() override {
        // The arguments are ignored: requests from every effect add up, so a test resets the
        // counter or reckons with the running total.
        Listen(ParticleStopCaller::StopRequested(), [this](PoolType, GameObject*) { ++requests; });
    }
    int requests = 0;
};

// Fixture for both halves of the tests: MakeEmitter builds a bare emitter outside the pools, and
// InPool checks the end state of a pooled effect.
class ParticleTest : public test::PresentationTest {
protected:
    ParticleSystem* MakeEmitter(int burst, int maxParticles, bool loop = false) {
        GameObject* go = GameObject::Create("Emitter");
        // Inactive until all values are set, since activation starts the burst.
        go->SetActive(false);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->Burst = burst;
        ps->MaxParticles = maxParticles;
        ps->Loop = loop;
        ps->DurationSeconds = 0.2f;
        ps->LifetimeSeconds = Vec2(0.3f, 0.5f);
        go->transform()->SetPosition(Vec3(2, 1, 3));
        go->SetActive(true);
        // All emitters of a test share the one `stops` counter, so a second emitter adds to the
        // first one's total.
        ps->Stopped.Subscribe(go, [this] { ++stops; });
        return ps;
    }
    // Demands a pool mark, the mark's in-pool state and an inactive object together, so an effect
    // that was merely hidden doesn't pass. An object without a mark gives false.
    static bool InPool(GameObject* go) {
        const PooledObject* mark = PooledObject::Of(go);
        return mark && mark->IsInPool() && !go->activeSelf();
    }
    int stops = 0;
};

TEST_F(ParticleTest, EmitterBurstsIntoItsFixedPoolAndReportsTheEndOnce) {
    ParticleSystem* ps = MakeEmitter(50, 20);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->AliveCount(), 20) << "a burst larger than the pool fills it and no more";
    // No frame has run yet, so the particles still sit exactly at the emitter.
    for (const Particle& p : ps->Particles()) EXPECT_EQ(ps->WorldPosition(p), Vec3(2, 1, 3));
    Frames(2);
    EXPECT_GT(ps->AliveCount(), 0);
    EXPECT_EQ(stops, 0);
    // Emission lasts 0.2 s and a particle at most 0.5 s, so everything is over after 0.7 s.
    Seconds(1.0f);
    EXPECT_EQ(ps->AliveCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(stops, 1);
    Seconds(0.5f);
    EXPECT_EQ(stops, 1);

    // A looping emitter renews its burst every cycle until told to stop.
    ParticleSystem* loop = MakeEmitter(5, 40, true);
    // Two seconds are ten cycles of 0.2 s. No particle lives longer than 0.5 s, so those alive now
    // must come from later bursts.
    Seconds(2.0f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_GT(loop->AliveCount(), 0);
    loop->Stop();
    // Stop ends the renewal, and the remaining particles run out within 0.5 s.
    Seconds(1.0f);
    EXPECT_FALSE(loop->isPlaying());
    // One stop from the first emitter plus one from the looping one.
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleTest, EveryAuthoredEffectPlaysFromItsPoolAndFinishedOnesComeBackExactlyOnce) {
    auto* counter = GameObject::Create("Counter")->AddComponent<StopCounter>();
    ParticleManager* manager = ParticleManager::Instance();
    // Fills the pools before their queue lengths are read and effects are taken from them.
    PoolingSystem::Instance()->InstantiatePool();
    struct Case {
        PoolType type;
        bool loops;
    } cases[] = {{PoolType::NewTileParticle, false},
                 {PoolType::DollarScatterParticle, false},
                 {PoolType::SparkleAreaParticle, false},
                 {PoolType::SuperStaffParticle, false},
                 {PoolType::FrenzyModeParticle, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        counter->requests = 0;
        // The length before taking one out is the reference: a missed return would leave it one
        // short, a double return one over.
        const int queued = PoolingSystem::Instance()->QueuedCount(c.type);
        GameObject* fx = manager->PlayParticle(c.type, Vec3(1, 0, 4));
        ASSERT_NE(fx, nullptr);
        ParticleSystem* ps = fx->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(fx->transform()->Position(), Vec3(1, 0, 4));
        Frames(3);
        EXPECT_GT(ps->AliveCount(), 0) << "it shows something";
        // The world origin is about 4.1 m from (1, 0, 4), so particles left there instead of at
        // the requested place would fail this limit.
        for (const Particle& p : ps->Particles())
            EXPECT_LT(glm::length(ps->WorldPosition(p) - Vec3(1, 0, 4)), 3.0f);
        Seconds(5.0f);
        if (c.loops) {
            EXPECT_TRUE(fx->activeSelf()) << "a looping effect plays until it is stopped";
            // The manager returns a looping effect itself. The counter stays at 0, which shows
            // that this path raises no stop request, unlike the effects that finish on their own.
            manager->StopParticle(c.type, fx);
            Seconds(0.5f);
            EXPECT_EQ(counter->requests, 0);
        } else {
            EXPECT_EQ(counter->requests, 1);
        }
        EXPECT_TRUE(InPool(fx));
        EXPECT_EQ(PoolingSystem::Instance()->QueuedCount(c.type), queued);
    }
}

TEST_F(ParticleTest, EffectDeactivatedBeforeItFinishedStillReturnsExactlyOnce) {
    auto* counter = GameObject::Create("Counter")->AddComponent<StopCounter>();
    GameObject* holder = GameObject::Create("Holder");
    PoolingSystem::Instance()->InstantiatePool();
    const int queued = PoolingSystem::Instance()->QueuedCount(PoolType::NewTileParticle);
    // Parented to the holder, so the effect can be switched off through its parent while it is
    // still playing.
    GameObject* fx = ParticleManager::Instance()->PlayParticle(PoolType::NewTileParticle, Vec3(0, 0, 0),
                                                               holder->transform());
    ASSERT_NE(fx, nullptr);
    Frames(5);
    holder->SetActive(false);  // e.g. the floor it played on was hidden
    // The return may take a few frames, but it comes long before the final wait below.
    Seconds(0.2f);
    EXPECT_EQ(counter->requests, 1);
    EXPECT_TRUE(InPool(fx));
    EXPECT_EQ(PoolingSystem::Instance()->QueuedCount(PoolType::NewTileParticle), queued);
    Seconds(3.0f);
    EXPECT_EQ(counter->requests, 1) << "its particles ended with it: no second return";

    // Taken again, it plays from the start where it is put.
    GameObject* again = ParticleManager::Instance()->PlayParticle(PoolType::NewTileParticle, Vec3(3, 0, 3));
    ASSERT_NE(again, nullptr);
    // The stopped state from the first use must be cleared, or the second end would go unreported.
    EXPECT_FALSE(again->GetComponent<ParticleStopCaller>()->isStopped());
    const ParticleSystem* ps = again->GetComponent<ParticleSystem>();
    // Checked without a frame in between, so the burst has to start when the effect is taken out.
    ASSERT_GT(ps->AliveCount(), 0);
    // The first use was at the origin, about 4.2 m away, so leftover particles would break the 0.5
    // m limit.
    for (const Particle& p : ps->Particles())
        EXPECT_LT(glm::length(ps->WorldPosition(p) - Vec3(3, 0, 3)), 0.5f);
    Seconds(3.0f);
    // The count runs on from the first use: one return then, one now.
    EXPECT_EQ(counter->requests, 2);
    EXPECT_TRUE(InPool(again));
}

}  // namespace
}  // namespace tt
