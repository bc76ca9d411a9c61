// The UI pass's CPU half on a HUD-sized tree: a screen canvas of panels,
// fills (bar, vertical, radial), nine-sliced buttons, wrapped and
// auto-sized texts and a masked list, plus world canvases over a crowd.
// allocs must read 0: the batch, the text layout and the canvas walk reuse
// their buffers from frame to frame.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_system.h"
#include "engine/world.h"
#include "render/ui_batch.h"

namespace tt::bench {
namespace {

// Creates a child with its own RectTransform and returns the game object, so that callers can
// chain AddComponent for the visible part. The parent is dereferenced and must not be null.
GameObject* Node(GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create("Node", parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

// Fills the current world, which must therefore exist before the call. The tree is not touched
// again afterwards, so each later build walks the same nodes.
void BuildHud() {
    GameObject* root = GameObject::Create("Hud");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    static const char* const SPRITES[] = {"rounded_rect", "coin", "circle", "white", "shirt", "star"};
    for (int i = 0; i < 60; ++i) {
        // Six columns by ten rows; the integer division i / 6 picks the row before the scaling to
        // float. Node 13 is column 1, row 2, at (-250, -400). Cells are 150 apart and nodes 140 by
        // 100, so neighbours do not overlap.
        GameObject* go = Node(root, {(i % 6) * 150.0f - 400, (i / 6) * 150.0f - 700}, {140, 100});
        auto* img = go->AddComponent<Image>();
        img->SetSprite(SPRITES[i % 6]);
        // Picks twelve images: 1, 6, 11 and so on up to 56. The cast yields the enum values 1 to 3
        // (image 1 gets 2, image 6 gets 1, image 11 gets 3), so reordering FillMethod changes the
        // mix. Amounts run from 0.31 to 0.86, which leaves each fill partial.
        if (i % 5 == 1) {
            img->SetFillMethod(static_cast<FillMethod>(1 + i % 3));
            img->SetFillAmount(0.3f + 0.01f * i);
        }
    }
    for (int i = 0; i < 40; ++i) {
        auto* t =
            Node(root, {(i % 4) * 250.0f - 400, (i / 4) * 180.0f - 800}, {240, 90})->AddComponent<Text>();
        // Every third text is the long sentence, the rest short numbers such as "137 $" for i = 1.
        // Together with the even/odd auto-size switch below, this covers long and short texts both
        // with and without auto-sizing.
        t->SetText(i % 3 == 0 ? "Upgrade the sewing station to earn more" : std::to_string(i * 137) + " $");
        t->SetFontSize(40);
        t->SetAutoSize(i % 2 == 0);
        t->SetAlignment(static_cast<TextAlignment>(i % 9));
    }
    GameObject* list = Node(root, {0, 0}, {400, 300});
    list->AddComponent<RectMask>();
    // Ten rows, 80 apart, start at -300 and end at 420. That is far more than the 300 units of the
    // masked list, so some rows must fall outside the mask.
    for (int i = 0; i < 10; ++i) Node(list, {0, i * 80.0f - 300}, {380, 70})->AddComponent<Image>();
    for (int i = 0; i < 20; ++i) {
        GameObject* w = GameObject::Create("Label");
        w->transform()->SetPosition({(i % 5) * 2.0f, 2.0f, (i / 5) * 2.0f});
        // Shrinks canvas units to world units: the 200 by 60 rect becomes 2 by 0.6. Each label
        // carries its own canvas, which adds twenty canvases to the HUD's one.
        w->transform()->SetLocalScale(Vec3(0.01f));
        w->AddComponent<RectTransform>()->SetSizeDelta({200, 60});
        w->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
        auto* bar = Node(w, {0, 0}, {200, 40})->AddComponent<Image>();
        bar->SetSprite("rounded_rect");
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.5f);
        Node(w, {0, 40}, {200, 50})->AddComponent<Text>()->SetText("12/20");
    }
}

void BM_UiBatchBuild(benchmark::State& state) {
    Log::SetMuted(true);
    render::AtlasImage image;
    // The image and the packer must agree on this size, since the packer hands out places inside
    // the image. Sprites and both fonts go through the same pair and so share one atlas.
    image.Reset(2048, 1024);
    render::AtlasPacker packer(2048, 1024);
    render::SpriteAtlas sprites;
    render::FontFace regular, bold;
    // Stops at the first failure. The return after SkipWithError is needed because that call only
    // marks the run and does not leave the function.
    if (!sprites.Build(image, packer) ||
        !regular.LoadFile(std::string(TT_BENCH_FONT_DIR) + "/DejaVuSans.ttf", image, packer) ||
        !bold.LoadFile(std::string(TT_BENCH_FONT_DIR) + "/DejaVuSans-Bold.ttf", image, packer)) {
        state.SkipWithError("no atlas or fonts");
        return;
    }
    World world;
    world.Input().SetScreenSize(1080, 1920);
    BuildHud();
    render::UiBatch batch;
    // The batch is given plain pointers. The atlas and fonts are declared before it and are
    // therefore destroyed after it.
    batch.SetResources(&sprites, &regular, &bold);
    const Vec3 camera(0, 14, -9);
    batch.Build(world.Ui(), camera, {1080, 1920});  // warm-up: buffers reach their size
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // Counts around Build alone, so allocations made by the benchmark loop itself stay out of
        // the sum.
        const std::uint64_t before = AllocationCount();
        batch.Build(world.Ui(), camera, {1080, 1920});
        allocs += AllocationCount() - before;
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // Taken from the last build, which stands for all of them because tree, camera and screen size
    // stay fixed.
    state.counters["vertices"] = static_cast<double>(batch.Stats().vertices);
    state.counters["commands"] = batch.Stats().commands;
}
BENCHMARK(BM_UiBatchBuild);

}  // namespace
}  // namespace tt::bench

BENCHMARK_MAIN();
