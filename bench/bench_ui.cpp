// UI event system, animator and audio stand-ins in steady play: a HUD of
// panels full of buttons, a joystick dragged every frame, taps on buttons,
// characters changing animation and coin sounds. Reports allocs per iteration.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_system.h"
#include "engine/world.h"

namespace tt {
namespace {

// A joystick whose value is the finger's offset from where it was pressed: pressed at (690, 260)
// and moved to (540, 410) it reads (-150, 150), and lifting the finger sets it back to zero.
class Pad : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Vec2 input{0, 0};
    void OnPointerDown(const PointerEventData& e) override { input = e.Position - e.PressPosition; }
    void OnDrag(const PointerEventData& e) override { input = e.Position - e.PressPosition; }
    void OnPointerUp(const PointerEventData&) override { input = {0, 0}; }
    bool UseDragThreshold() const override { return false; }
};

GameObject* Box(GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create("box", parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
}

// Four panels of 5 x 6 buttons with labels, the joystick below them.
void BuildHud(int& clicks) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // The panels are 1200 high but only 40 apart, so they overlap almost completely and one screen
    // point can lie over boxes of several panels.
    for (int p = 0; p < 4; ++p) {
        GameObject* panel = Box(canvas, {0, 200.0f + p * 40.0f}, {1000, 1200});
        for (int i = 0; i < 30; ++i) {
            // Five columns and six rows, 200 apart: button 7 is column 2, row 1, so it sits at (0,
            // -300), with a gap of 20 to its neighbours.
            GameObject* b = Box(panel, {-400.0f + (i % 5) * 200.0f, -500.0f + (i / 5) * 200.0f}, {180, 180});
            // The handler keeps a reference to the caller's counter, so that variable must stay
            // alive while buttons can still be clicked.
            b->AddComponent<Button>()->OnClick.Subscribe([&clicks] { ++clicks; });
            GameObject* label = GameObject::Create("label", b->transform());
            label->AddComponent<RectTransform>()->StretchToParent();
            label->AddComponent<Text>()->SetText("Hire");
        }
    }
    Box(canvas, {0, -700}, {400, 400})->AddComponent<Pad>();
}

void BM_UiFrameWithTouches(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    int clicks = 0;
    BuildHud(clicks);
    InputState& in = world.Input();
    auto frame = [&](int f) {
        // Finger 0 holds the joystick and circles; finger 1 taps a button every 10 frames.
        float a = f * 0.1f;
        // One turn takes about 63 frames but a hold lasts 60, so each new press starts at a
        // slightly different place on the circle.
        Vec2 stick{540 + 150 * std::cos(a), 260 + 150 * std::sin(a)};
        if (f % 60 == 0)
            in.PushPointer({0, PointerPhase::Down, stick});
        else if (f % 60 == 59)
            in.PushPointer({0, PointerPhase::Up, stick});
        else
            in.PushPointer({0, PointerPhase::Move, stick});
        // Press and release land on the same point in successive frames, which makes a tap. On
        // frames divisible by 60 both fingers go down together.
        if (f % 10 == 0) in.PushPointer({1, PointerPhase::Down, {240, 1300}});
        if (f % 10 == 1) in.PushPointer({1, PointerPhase::Up, {240, 1300}});
        Loop::Frame(world, 1.0f / 60.0f);
    };
    int f = 0;
    // Warm-up covers two whole joystick holds and twelve taps. Because f runs on, the first
    // counted frame is 120, which begins with a fresh press instead of in mid-drag.
    for (int i = 0; i < 120; ++i) frame(f++);
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) frame(f++);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                  static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_UiFrameWithTouches);

void BM_UiRaycast(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    int clicks = 0;
    BuildHud(clicks);
    UiRaycastHit hit;
    // One cast before the count keeps anything set up on first use out of the figure. No frame is
    // run here, so the casts see the HUD as BuildHud left it.
    world.Ui().Raycast({240, 1300}, hit);
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(world.Ui().Raycast({240, 1300}, hit));
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                  static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiRaycast);

void BM_AnimatorsAndSounds(benchmark::State& state) {
    Log::SetMuted(true);
    World world;
    Audio::Clips().Register("MoneyGetterSound", 0.2f);
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        auto* a = GameObject::Create("skin")->AddComponent<Animator>();
        a->AddState({"Idle", 2, true, ""});
        a->AddState({"Walk", 0.8f, true, "Walk"});
        a->AddState({"Work", 1.2f, true, "Work"});
        a->AddLayer("Arms");
        for (const char* k : {"Walk", "Work", "Pick", "Idle"}) a->SetBool(k, false);
        animators.push_back(a);
    }
    auto* speaker = GameObject::Create("speaker")->AddComponent<AudioSource>();
    speaker->SetClip("MoneyGetterSound");
    const char* kinds[] = {"Walk", "Work", "Idle"};
    int f = 0;
    auto frame = [&] {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator* a = animators[i];
            // Spreads the changes over the frames: each animator has its turn every 30 frames, at
            // frame 0 those numbered 0, 30, 60 and 90, at frame 1 those numbered 29, 59 and 89.
            if ((f + static_cast<int>(i)) % 30 == 0) {
                for (const char* k : {"Walk", "Work", "Pick", "Idle"}) a->SetBool(k, false);
                a->SetBool(kinds[(f + i) % 3], true);
                // Between two turns of an animator f / 30 grows by one, so the weight alternates:
                // animator 0 gets 0 at frame 0 and 1 at frame 30.
                a->SetLayerWeight(a->GetLayerIndex("Arms"), (f / 30) % 2 ? 1.0f : 0.0f);
            }
            benchmark::DoNotOptimize(a->CurrentStateName().size());
        }
        // Five frames last about 0.083 s, less than the 0.2 s clip, so a new sound starts while
        // the last is still due to play. The pitch climbs from 1.00 to 1.45 in steps of 0.05, then
        // starts over.
        if (f % 5 == 0) {
            speaker->SetPitch(1.0f + (f % 50) * 0.01f);
            speaker->Play();
            speaker->PlayOneShot("MoneyGetterSound");
        }
        Loop::Frame(world, 1.0f / 60.0f);
        ++f;
    };
    for (int i = 0; i < 120; ++i) frame();
    std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                  static_cast<double>(state.iterations()));
    // The clip table is reached without going through the world, so the clip registered above is
    // cleared by hand.
    Audio::Clips().Clear();
}
BENCHMARK(BM_AnimatorsAndSounds);

}  // namespace
}  // namespace tt

BENCHMARK_MAIN();
