// The AI brain framework on characters built from the real character data:
// the time-out after standing still (every tick, never during a running
// interaction), a refused station handed back through EndInteraction, wait
// slots and the fallback spot at a station's range, destination checks,
// walks that arrive or stall, and the boosted look.
#include <set>
#include <string>
#include <vector>

#include "../interactables/interaction_doubles.h"
#include "ai/carrier_brain_controller.h"
#include "ai_fixture.h"
#include "economy/upgrade_manager.h"
#include "engine/mesh_renderer.h"
#include "interactables/container_interactable.h"
#include "interactables/container_slot.h"

namespace tt::test {

// A carrier that records what its machine is asked to do.
class ProbeBrain : public CarrierBrainController {
public:
    // The two state overrides only count and do not call the base, so the machine never moves on
    // by itself and each test drives the walks and interactions directly.
    int currentCalls = 0;
    int timeoutCalls = 0;
    int endCalls = 0;
    void DoCurrentState() override { ++currentCalls; }
    void DoTimeoutState() override { ++timeoutCalls; }
    void FilterInteractables(std::vector<Interactable*>&) override {}
    // Counts, then forwards, so the base class still does its own clean-up and the tests can check
    // the state it leaves.
    void EndInteraction(Interactable* station) override {
        ++endCalls;
        CarrierBrainController::EndInteraction(station);
    }
    using BaseAIBrainControler::destinationPos;
};

// A station whose interaction runs until it is told to finish.
class HoldingStation : public TestStation {
public:
    Action finish;
    // Keeps the callback instead of calling it, which holds the interaction open until the test
    // calls finish.
    void StartInteraction(IInteractor*, Action callback) override { finish = std::move(callback); }
};

class AiBrainTest : public AiTest {
protected:
    struct Agent {
        Parts parts;
        ProbeBrain* brain = nullptr;
    };
    // Make runs the lambda while it builds the character, which is how the brain pointer gets
    // filled in. The body mesh goes under the "Skin" child, which the character must have;
    // withMesh false leaves it out for the test of the boosted look.
    Agent MakeAgent(const CharacterData& data, Vec3 at = Vec3(0.0f), bool withMesh = true) {
        Agent a;
        a.parts = Make(
            data,
            [&](GameObject* go) {
                a.brain = go->AddComponent<ProbeBrain>();
                if (withMesh)
                    GameObject::Create("Body", go->transform()->Find("Skin"))->AddComponent<MeshRenderer>();
            },
            at);
        return a;
    }
    const CharacterData& Customer() { return RealData("CustomerNormalData"); }
};

// The clock is run to 0.1 s before the limit and then 0.1 s past it, so the test fails if the
// time-out comes early as well as if it comes late.
TEST_F(AiBrainTest, StandingTooLongRunsTheTimeOutEveryTickUntilTheCharacterWalks) {
    Agent a = MakeAgent(Customer());
    const float timeout = a.brain->TimeoutSeconds();
    EXPECT_FLOAT_EQ(timeout, 5.0f + Customer().TransportTime);
    Seconds(timeout - 0.1f);
    EXPECT_EQ(a.brain->timeoutCalls, 0);
    Seconds(0.2f);
    const int first = a.brain->timeoutCalls;
    EXPECT_GT(first, 0);
    const int currentBefore = a.brain->currentCalls;
    Seconds(1.0f);
    // Fixed steps are 0.02 s, so one second holds 50 of them; the tolerance of 1 covers a step
    // falling on either edge. The unchanged currentCalls shows that the time-out runs in place of
    // the current state, not beside it.
    EXPECT_NEAR(a.brain->timeoutCalls - first, 50, 1) << "one per fixed step";
    EXPECT_EQ(a.brain->currentCalls, currentBefore);

    a.brain->WalkTo(Vec3(6.0f, 0.0f, 0.0f));
    // Read after WalkTo, so only time-outs during the walk would count. Half a second is too short
    // for the 6 units to be covered, so she is walking throughout.
    const int whileWalking = a.brain->timeoutCalls;
    Seconds(0.5f);
    EXPECT_EQ(a.brain->timeoutCalls, whileWalking);
    EXPECT_GT(a.brain->currentCalls, currentBefore);
}

TEST_F(AiBrainTest, TheTimeOutNeverInterruptsARunningInteraction) {
    Agent a = MakeAgent(Customer());
    InteractionData data;
    auto* station = MakeStation<HoldingStation>("Holding", &data);
    station->fillBar = false;
    a.brain->Interact(station);
    ASSERT_TRUE(a.brain->IsInteracting());
    // Two seconds beyond the limit, so a time-out that ignored the interaction would have come
    // about a hundred times.
    Seconds(a.brain->TimeoutSeconds() + 2.0f);
    EXPECT_EQ(a.brain->timeoutCalls, 0);
    EXPECT_TRUE(a.brain->IsInteracting());

    station->finish();  // the hand-over completes and the station ends it
    EXPECT_FALSE(a.brain->IsInteracting());
    // Two frames, not another full time-out: the check passes only if the time spent standing in
    // the interaction still counts once it is over.
    Frames(2);
    EXPECT_GT(a.brain->timeoutCalls, 0) << "standing idle afterwards times out again";
}

TEST_F(AiBrainTest, ARefusedStationIsHandedBackThroughEndInteraction) {
    Agent a = MakeAgent(Customer());
    InteractionData data;
    TestStation* station = MakeStation("Refuses", &data);
    station->loadAccepts = false;
    // Set beforehand so that the null check at the end proves the refusal cleared it, rather than
    // that it was never set.
    a.brain->SetClosestInteractable(station);
    a.brain->Interact(station);
    EXPECT_EQ(a.brain->endCalls, 1);
    EXPECT_FALSE(a.brain->IsInteracting());
    EXPECT_EQ(a.brain->ClosestInteractable(), nullptr);
}

TEST_F(AiBrainTest, AWaitSlotIsClaimedAndWithoutAFreeOneTheSpotIsAtTheStationsRange) {
    InteractionData data;
    data.InteractionRange = 2.0f;
    GameObject* go = GameObject::Create("Shelf");
    // The shelf stays inactive until its id, data and wait slot are all in place, so that it is
    // not enabled half built.
    go->SetActive(false);
    go->transform()->SetPosition(Vec3(4.0f, 0.0f, 4.0f));
    auto* shelf = go->AddComponent<ContainerInteractable>();
    shelf->InteractionId = "Shelf.Wait";
    shelf->SetInteractionData(&data);
    shelf->isUseWaitSlot = true;
    GameObject* slotGo = GameObject::Create("Wait", go->transform());
    slotGo->transform()->SetLocalPosition(Vec3(0.0f, 0.5f, -1.0f));
    auto* slot = slotGo->AddComponent<WaitSlot>();
    go->SetActive(true);

    Agent first = MakeAgent(Customer());
    Agent second = MakeAgent(Customer(), Vec3(1.0f, 0.0f, 0.0f));
    first.brain->SetDestinationPosition(shelf, true);
    EXPECT_EQ(first.brain->ClaimedWaitSlot(), slot);
    EXPECT_EQ(slot->slotState, SlotState::Filling);
    // The slot sits at (4, 0, 4) + (0, 0.5, -1) = (4, 0.5, 3), but the destination is expected at
    // y 0: a claimed slot gives a spot on the ground, without its own height.
    EXPECT_NEAR(math::Distance(first.brain->destinationPos, Vec3(4.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);

    second.brain->SetDestinationPosition(shelf, true);
    EXPECT_EQ(second.brain->ClaimedWaitSlot(), nullptr);
    EXPECT_EQ(slot->slotState, SlotState::Filling) << "the first claim stands";
    const Vec3 d = second.brain->destinationPos - Vec3(4.0f, 0.0f, 4.0f);
    // Only the flat distance to the shelf is checked, 2 being the InteractionRange set above; the
    // direction of the fallback spot is left open.
    EXPECT_NEAR(glm::length(Vec2(d.x, d.z)), 2.0f, 1e-4f);

    // Emptying the slot through the brain also drops the brain's claim, so both sides have to
    // agree afterwards.
    first.brain->SetWaitSloteState(SlotState::Empty);
    EXPECT_EQ(slot->slotState, SlotState::Empty);
    EXPECT_EQ(first.brain->ClaimedWaitSlot(), nullptr);
}

TEST_F(AiBrainTest, DestinationReachedIsStrictlyInsideTheRange) {
    Agent a = MakeAgent(Customer());
    struct Case {
        float offset;
        float range;
        bool reached;
    };
    const float stop = Customer().StoppingDistance;
    for (const Case c : {Case{0.0f, 0.0f, false}, Case{0.0f, -1.0f, true}, Case{stop, -1.0f, false},
                         Case{0.49f, 0.5f, true}, Case{0.5f, 0.5f, false}, Case{0.0f, 0.5f, true}}) {
        // The character stands at the origin and no time passes between cases, so the offset is
        // the exact distance; elsewhere rounding could tip the cases that sit right on the limit.
        a.brain->destinationPos = a.parts.go->transform()->Position() + Vec3(c.offset, 0.0f, 0.0f);
        EXPECT_EQ(a.brain->CheckDestinationReached(c.range), c.reached) << c.offset << " within " << c.range;
    }
}

TEST_F(AiBrainTest, AWalkEndsWhenItArrivesAndWhenItMakesNoProgress) {
    Agent walker = MakeAgent(Customer());
    int arrivals = 0;
    // The 3 units must take more than 0.5 s and less than 2.5 s, so a large change to the
    // customer's speed would upset these two checks. Arrivals must be exactly 1, as a callback run
    // twice would advance a machine twice.
    walker.brain->WalkTo(Vec3(3.0f, 0.0f, 0.0f), [&] { ++arrivals; });
    Seconds(0.5f);
    EXPECT_TRUE(walker.brain->isWalking());
    Seconds(2.0f);
    EXPECT_FALSE(walker.brain->isWalking());
    EXPECT_EQ(arrivals, 1);

    // Held in place (nothing moves it): the walk ends instead of lasting for ever.
    Agent stuck = MakeAgent(Customer(), Vec3(0.0f, 0.0f, 5.0f));
    // The follower is blocked before the walk is ordered, so no progress is made at all. The walk
    // must outlast 1.5 s and be given up by 2.5 s, which leaves room for a short hold-up without
    // ending a walk too soon.
    stuck.parts.follower->SetCanMove(false);
    int stuckArrivals = 0;
    stuck.brain->WalkTo(Vec3(8.0f, 0.0f, 5.0f), [&] { ++stuckArrivals; });
    Seconds(1.5f);
    EXPECT_TRUE(stuck.brain->isWalking());
    Seconds(1.0f);
    EXPECT_FALSE(stuck.brain->isWalking());
    EXPECT_EQ(stuckArrivals, 1) << "its callback runs, so its machine moves on";
    // Taken after the walk has ended, so only time-outs that come later can satisfy the last
    // check.
    const int timeouts = stuck.brain->timeoutCalls;
    Seconds(stuck.brain->TimeoutSeconds() + 0.1f);
    EXPECT_GT(stuck.brain->timeoutCalls, timeouts) << "and the time-out can run again";
}

TEST_F(AiBrainTest, ABoostedCharacterGlowsAndPlaysAtMostOneParticlePerSecond) {
    Agent a = MakeAgent(Customer());
    MeshRenderer* mesh = a.parts.go->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(mesh, nullptr);
    // The boost lasts 30 s, well past the 3 s sampled below, so it ends only through the explicit
    // removal.
    UpgradeManager::Instance()->AddUpgradeToCharacter(a.parts.cc, 1, 1, 30.0f);
    std::set<float> played;
    // Samples the last play time on each of 150 steps of 0.02 s, 3 s in all; the set keeps one
    // entry per distinct time, so its size is the number of plays.
    for (int step = 0; step < 3 * 50; ++step) {
        Frames(1, 0.02f);
        played.insert(a.brain->LastParticlePlayed());
    }
    // Minus the interval is the value held before the first play, so it is not counted. Plays near
    // 0, 1 and 2 s give three entries; a late start or steps that overshoot the second can leave
    // two.
    played.erase(-BaseAIBrainControler::BOOST_PARTICLE_INTERVAL_SECONDS);
    EXPECT_GE(played.size(), 2u);
    EXPECT_LE(played.size(), 3u);
    for (auto it = played.begin(); std::next(it) != played.end(); ++it)
        EXPECT_GT(*std::next(it) - *it, 1.0f - 1e-4f);
    EXPECT_EQ(mesh->gameObject()->layer(), BaseAIBrainControler::BOOSTED_RENDER_LAYER);
    EXPECT_FLOAT_EQ(a.parts.animator->speed(), BaseAIBrainControler::BOOSTED_ANIMATION_SPEED);

    UpgradeManager::Instance()->RemoveUpgradeToCharacter(a.parts.cc);
    // The look is put back by the brain's own update, not by the removal call, so it is given two
    // frames.
    Frames(2);
    EXPECT_EQ(mesh->gameObject()->layer(), BaseAIBrainControler::NORMAL_RENDER_LAYER);
    EXPECT_FLOAT_EQ(a.parts.animator->speed(), 1.0f);
}

// The play time must keep its starting value for two boosted seconds, which shows that the
// particle is skipped along with the glow when there is no mesh.
TEST_F(AiBrainTest, ACharacterWithoutMeshesSkipsTheBoostedLook) {
    Agent a = MakeAgent(Customer(), Vec3(0.0f), false);
    UpgradeManager::Instance()->AddUpgradeToCharacter(a.parts.cc, 1, 1, 30.0f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(a.brain->LastParticlePlayed(), -BaseAIBrainControler::BOOST_PARTICLE_INTERVAL_SECONDS);
}

TEST_F(AiBrainTest, AStoppingDistanceThatCannotBeReachedIsNamedWithItsFile) {
    CharacterData broken = Customer();
    // Arrival needs a distance strictly below the stopping distance, so with 0 no walk could ever
    // arrive. The brain is expected to log the field and use its fallback value instead; the edit
    // is made on a copy because the loaded data is shared.
    broken.StoppingDistance = 0.0f;
    Agent a = MakeAgent(broken);
    EXPECT_TRUE(Log::Contains("$.StoppingDistance: must be above 0"));
    EXPECT_FLOAT_EQ(a.brain->StoppingDistance(), BaseAIBrainControler::FALLBACK_STOPPING_DISTANCE);
}

}  // namespace tt::test
