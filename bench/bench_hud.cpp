// A frame with the gameplay panel up: a finger dragging the joystick, a coin
// exchange every frame (the counter rewrites its number) and the edge
// indicator tracking an off-screen target. Reports time per frame and heap
// allocations per frame (allocs, expected 0 in steady state).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "economy/exchange_service.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "ui/panel_data.h"
#include "ui/panel_manager.h"

namespace {

void BM_HudFrameWhileDragging(benchmark::State& state) {
    tt::Log::SetMuted(true);
    tt::MemoryKeyValueStore store;
    tt::KeyValueStore::SetCurrent(&store);
    {
        tt::World world;
        world.Input().SetScreenSize(1080, 1920);
        tt::GameObject::Create("Camera")->AddComponent<tt::Camera>();
        tt::GameObject* product = tt::GameObject::Create("Product");
        product->transform()->SetPosition({60, 0, 10});
        tt::PanelData plain;
        tt::PanelManager::Instance()->Show(tt::PopupType::GamePlayPanel, &plain);
        tt::OffScreenIndicatorPanelData target;
        target.TargetObject = product;
        tt::PanelManager::Instance()->Show(tt::PopupType::OffScreenIndicatorPanel, &target);
        tt::Loop::RunFrames(world, 2);
        world.Input().PushPointer({0, tt::PointerPhase::Down, {540, 500}});
        int step = 0;
        auto frame = [&] {
            const float x = 540.0f + static_cast<float>(step % 40) * 5.0f;
            world.Input().PushPointer({0, tt::PointerPhase::Move, {x, 520}});
            tt::ExchangeService::DoExchange(tt::CurrencyType::Coin, step % 2 ? 1 : -1,
                                            tt::ExchangeMethod::ClampZero);
            tt::Loop::Frame(world, 1.0f / 60.0f);
            ++step;
        };
        for (int i = 0; i < 120; ++i) frame();  // warm up: starts, buffers
        std::uint64_t before = tt::bench::AllocationCount();
        for (auto _ : state) frame();
        std::uint64_t after = tt::bench::AllocationCount();
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(after - before) / state.iterations());
    }
    tt::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_HudFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
