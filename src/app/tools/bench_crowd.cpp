/*
 * Polls the active scene by name and, on the first match, instantiates one blueprint at random
 * spots on the floor, counting the instances that were made.
 */
#include "app/tools/bench_crowd.h"

#include "engine/blueprint.h"
#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"

namespace tt::app {

void BenchCrowd::Update() {
    if (done || wanted <= 0) return;
    if (SceneManager::ActiveSceneName() != FLOOR_SCENE) return;
    // Set before the load, so a missing blueprint is logged once and not again every frame.
    done = true;
    const Blueprint* blueprint = Resources::Load<Blueprint>(BLUEPRINT);
    if (!blueprint) {
        Log::Error("bench crowd: no blueprint at {}", BLUEPRINT);
        return;
    }
    for (int i = 0; i < wanted; ++i) {
        // Inside the room, clear of the entrance: x -5..5, z -5..10.
        const Vec3 at(Random::Range(-5.0f, 5.0f), 0.0f, Random::Range(-5.0f, 10.0f));
        if (Instantiate(*blueprint, at, Quat(1, 0, 0, 0))) ++count;
    }
    Log::Info("bench crowd: {} wandering characters on the first floor", count);
}

}  // namespace tt::app
