// Character benchmark: 200 characters on a furnished 40 m x 40 m floor
// through the real loop, one fixed step per frame. Half are steered by a
// fixed joystick direction (MoveWithDirection each step), half walk to random
// points with an arrival callback and pick the next point on arrival.
// Reports time per character per step and `allocs` per step (expected 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "characters/basic_animation_controller.h"
#include "characters/basic_character_controller.h"
#include "characters/basic_skin_controller.h"
#include "characters/ibrain_controller.h"
#include "characters/walk_move_controller.h"
#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/nav_surface.h"
#include "engine/path_follower.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

using namespace tt;

constexpr int CHARACTERS = 200;
constexpr float HALF_FLOOR = 20.0f;
constexpr float STEP_SECONDS = 0.02f;

// Stays one metre inside the edge, so both coordinates lie between -19 and 19. Used for starting
// places and for walking targets.
Vec3 RandomPoint() {
    return {Random::Range(-HALF_FLOOR + 1.0f, HALF_FLOOR - 1.0f), 0.0f,
            Random::Range(-HALF_FLOOR + 1.0f, HALF_FLOOR - 1.0f)};
}

// The player's way of moving, with the stick held still.
class SteerBrain : public Component, public IBrainController {
public:
    // Reads the speed from the character data, which MakeCharacter sets before it activates the
    // object.
    void Initialize(ICharacterController* c) override {
        cc = c;
        c->SetSpeed(c->GetCharacterValue<float>(CharacterDataType::MoveSpeed));
    }
    void Do() override {
        // The reference is resolved on each call and a null result skips the step.
        if (ICharacterController* c = cc.Get()) c->MoveWithDirection(direction);
    }
    Vec2 direction{1.0f, 0.0f};

private:
    Ref<ICharacterController> cc;
};

// An AI's way of moving: walk, and on arrival walk somewhere else.
class WanderBrain : public Component, public IBrainController {
public:
    // Looks up its neighbours once, so Do() has no search to pay for. Do() uses both pointers
    // unchecked: a WanderBrain needs a WalkMoveController and a PathFollower on the same object.
    void Initialize(ICharacterController* c) override {
        cc = c;
        walk = GetComponent<WalkMoveController>();
        follower = GetComponent<PathFollower>();
    }
    void Do() override {
        ICharacterController* c = cc.Get();
        if (!c) return;
        // The first call sets off at once, as there is no destination to test yet. After that
        // either sign of arrival will do, so a walker at the end of its path picks a new point
        // even if the destination test does not hold.
        if (!started || walk->CheckDestinationReached() || follower->reachedEndOfPath()) {
            started = true;
            c->Stop();
            // The callback only counts. The next point is chosen by the test above in a later
            // Do(), not from inside the callback.
            c->Move(RandomPoint(), [this] { ++arrivals; });
        }
    }
    int arrivals = 0;

private:
    Ref<ICharacterController> cc;
    WalkMoveController* walk = nullptr;
    PathFollower* follower = nullptr;
    bool started = false;
};

// Twenty shelves stand in four rows of five, with x from -14 to 14 and z from -12 to 12. Being 4
// wide and 7 apart, they leave gaps of 3 in a row; a height of 1.8 centred at 0.9 puts their feet
// on the floor.
void BuildFloor() {
    GameObject* floor = GameObject::Create("floor");
    floor->AddComponent<NavSurface>()->Size = {2 * HALF_FLOOR, 0, 2 * HALF_FLOOR};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            GameObject* shelf = GameObject::Create("shelf");
            shelf->transform()->SetPosition(
                {-14.0f + 7.0f * static_cast<float>(col), 0.9f, -12.0f + 8.0f * static_cast<float>(row)});
            shelf->AddComponent<BoxCollider>()->Size = {4.0f, 1.8f, 0.8f};
        }
}

// Everything is added while the object is inactive, and the character data is set before it goes
// active, so the controller and its brain start with all their parts present.
GameObject* MakeCharacter(const CharacterData& data, bool steered) {
    GameObject* go = GameObject::Create("character");
    go->SetActive(false);
    go->transform()->SetPosition(RandomPoint());
    GameObject* skin = GameObject::Create("skin", go->transform());
    skin->AddComponent<Animator>();
    skin->AddComponent<BasicAnimationController>();
    go->AddComponent<PathFollower>();
    go->AddComponent<WalkMoveController>();
    go->AddComponent<BasicSkinController>();
    if (steered) {
        // An angle within one full turn gives a direction of length one, so the steered characters
        // differ in heading but not in stick strength.
        const float a = Random::Range(0.0f, 6.2831853f);
        go->AddComponent<SteerBrain>()->direction = {std::cos(a), std::sin(a)};
    } else {
        go->AddComponent<WanderBrain>();
    }
    go->AddComponent<BasicCharacterController>()->SetCharacterData(&data);
    go->SetActive(true);
    return go;
}

void BM_CharactersFixedStep(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    Random::Seed(7);
    CharacterData data;
    data.MoveSpeed = 4.0f;
    data.StoppingDistance = 0.3f;
    BuildFloor();
    // Even numbers are steered and odd ones wander, 100 of each.
    for (int i = 0; i < CHARACTERS; ++i) MakeCharacter(data, i % 2 == 0);
    // Warm-up: paths searched, buffers grown, animator parameters created.
    for (int i = 0; i < 500; ++i) Loop::Frame(world, STEP_SECONDS);

    const std::uint64_t allocsBefore = tt::bench::AllocationCount();
    for (auto _ : state) Loop::Frame(world, STEP_SECONDS);
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(tt::bench::AllocationCount() - allocsBefore) / steps;
    // The rate is characters times iterations over time, and inverting it gives time per character
    // and step: an iteration of 1 ms shows as 5 microseconds.
    state.counters["per_char_step"] = benchmark::Counter(
        CHARACTERS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The search runs after allocs has been worked out, so its own allocations stay out. The sum
    // includes arrivals from the warm-up.
    int arrivals = 0;
    for (WanderBrain* b : FindObjectsOfType<WanderBrain>()) arrivals += b->arrivals;
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_CharactersFixedStep)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
