// The frame loop of the busy-store benchmarks: one engine frame per
// iteration, the allocations those frames make counted, and once a simulated
// second a top-up (stock, money taken away) run outside both the timing and
// the count, so the floor stays busy without the top-up being measured.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "alloc_counter.h"
#include "core/pool_type.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/world.h"
#include "interactables/unlimited_slot_container_interactable.h"

namespace tt::bench {

// Every money pile of the floor taken away, as the player would collect it:
// left alone a pile grows without end, and its new slots and bales are
// growth, not steady play.
inline void TakeMoneyAway() {
    for (auto* pile : FindObjectsOfType<UnlimitedSlotContainerInteractable>())
        if (pile->StorageType() == PoolType::Money)
            pile->DeleteItemWithAnimation(pile->ownedItemAmount, 0.0f);
}

// Allocations per iteration over the timed frames.
template <class TopUp>
double PlayStoreFrames(benchmark::State& state, World& world, TopUp&& topUp) {
    std::uint64_t allocs = 0;
    int frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        WatchAllocations(true);
        Loop::Frame(world, 1.0f / 60.0f);
        WatchAllocations(false);
        allocs += AllocationCount() - before;
        if (++frames % 60 == 0) {
            state.PauseTiming();
            topUp();
            state.ResumeTiming();
        }
    }
    return state.iterations() ? static_cast<double>(allocs) / static_cast<double>(state.iterations()) : 0.0;
}

}  // namespace tt::bench
