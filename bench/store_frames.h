// The frame loop of the busy-store benchmarks: one engine frame per
// iteration, the allocations those frames make counted, and once a simulated
// second a top-up (stock, money taken away) run outside both the timing and
// the count, so the floor stays busy without the top-up being measured; the
// pools, piles and ad views warmed to their steady-play peak first.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "alloc_counter.h"
#include "core/pool_type.h"
#include "core/pooling_system.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/world.h"
#include "interactables/unlimited_slot_container_interactable.h"
#include "services/mediation_manager.h"

namespace tt::bench {

// Every money pile of the floor taken away, as the player would collect it:
// left alone a pile grows without end, and its new slots and bales are
// growth, not steady play.
inline void TakeMoneyAway() {
    for (auto* pile : FindObjectsOfType<UnlimitedSlotContainerInteractable>())
        if (pile->StorageType() == PoolType::Money)
            pile->DeleteItemWithAnimation(pile->ownedItemAmount, 0.0f);
}

// Built before the timed frames: the money pool up to the most bales the
// floor's piles can show at once (a pile builds a bale only for a slot it can
// show; what lies past its cap is a count), with a few shrinking away, the
// piles' slots made up to that cap, and the ads' views built - the peak of
// steady play, reached once rather than mid-measurement.
inline void WarmForSteadyPlay() {
    int most = 8;
    for (auto* pile : FindObjectsOfType<UnlimitedSlotContainerInteractable>()) {
        if (pile->StorageType() != PoolType::Money) continue;
        const int cap = std::max(pile->RestCap(), pile->initialSlotCount);
        while (static_cast<int>(pile->Slots().size()) < cap)
            pile->CreateNewSlot(static_cast<int>(pile->Slots().size()), 0);
        most += cap;
    }
    PoolingSystem* pools = PoolingSystem::Instance();
    pools->Reserve(PoolType::Money, pools->InstanceCount(PoolType::Money) + most);
    if (MediationManager::IsAvailable()) MediationManager::Instance()->PrepareMediators();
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
