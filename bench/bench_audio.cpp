// Sound: the start-up cost of synthesising every clip (it must stay well
// under a tenth of a second in release), and the steady-state cost of the
// audio service's rising-pitch restarts on the null device (allocs, expected 0).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "core/data_service.h"
#include "engine/audio.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/world.h"
#include "presentation/audio_clip_synth.h"
#include "presentation/audio_service.h"

namespace {

void BM_SynthesiseEveryClip(benchmark::State& state) {
    std::array<tt::SynthesizedClip, tt::AudioClipSynth::CLIP_COUNT> clips;
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            tt::AudioClipSynth::Render(static_cast<tt::AudioType>(i), clips[i]);
            samples += clips[i].Samples.size();
        }
        benchmark::DoNotOptimize(clips);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    tt::SynthesizedClip music;
    for (auto _ : state) {
        tt::AudioClipSynth::Render(tt::AudioType::BackgroundMusic, music);
        benchmark::DoNotOptimize(music);
    }
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

// A long transfer: a drop sound per item at a rising pitch, one item per frame.
void BM_AudioServiceRisingPitchPlays(benchmark::State& state) {
    tt::Log::SetMuted(true);
    tt::MemoryKeyValueStore store;
    tt::KeyValueStore::SetCurrent(&store);
    tt::DataService::ResetForTests();
    tt::AudioService::ResetForTests();
    tt::Audio::NullDevice().Reset();
    {
        tt::World world;
        tt::AudioService::Initialize();
        int moved = 0;
        for (int i = 0; i < 300; ++i) {  // warm up: every voice and call slot used once
            tt::AudioService::Play(tt::AudioType::SupplyDropSound, (moved++ % 20) * 0.05f);
            tt::Loop::Frame(world, 1.0f / 60.0f);
        }
        std::uint64_t before = tt::bench::AllocationCount();
        for (auto _ : state) {
            tt::AudioService::Play(tt::AudioType::SupplyDropSound, (moved++ % 20) * 0.05f);
            tt::AudioService::PlayOneShot(tt::AudioType::MoneyDropSound);
            tt::Loop::Frame(world, 1.0f / 60.0f);
        }
        std::uint64_t after = tt::bench::AllocationCount();
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(after - before) / state.iterations());
        tt::AudioService::ResetForTests();
    }
    tt::DataService::ResetForTests();
    tt::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_AudioServiceRisingPitchPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
