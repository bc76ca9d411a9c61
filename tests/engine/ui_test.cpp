/*
 * Checks the UI layer from layout up to controls by building small object trees in a test world,
 * feeding it pointer events and comparing the results with numbers worked out by hand. A pointer
 * event is queued with the world's input, and running a frame lets the UI act on it. Probes on the
 * objects then append what they receive to one journal shared by the fixture, so a test can
 * compare the order of events across objects. Scroll tests add a ready-made list on top of the
 * same helpers. Coordinates have y pointing up, and pixels equal canvas units unless a test
 * changes the screen size.
 */
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui_system.h"
#include "harness.h"

namespace tt::test {
namespace {

// Writes every pointer event it receives as "<object>.<Kind>#<pointer>".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    // Points at the fixture's journal, so several probes write into one list in the order events
    // arrive. While it is null, events are still stored in drags and lastDown but nothing is
    // written.
    std::vector<std::string>* journal = nullptr;
    // Returned by UseDragThreshold. False asks for a drag on the first movement, which tests with
    // small moves depend on.
    bool threshold = true;
    // Copies of the drag events, kept so that a test can compare the deltas of separate moves
    // after the whole gesture is over.
    std::vector<PointerEventData> drags;
    PointerEventData lastDown;

    void OnPointerDown(const PointerEventData& e) override {
        lastDown = e;
        Note("Down", e);
    }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(const PointerEventData& e) override {
        drags.push_back(e);
        Note("Drag", e);
    }
    void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }
    bool UseDragThreshold() const override { return threshold; }

private:
    // Joins object name, event kind and pointer id, so a drag by pointer 3 on "pad" becomes
    // "pad.Drag#3". Object names in a test should differ, or their entries can't be told apart.
    void Note(const char* kind, const PointerEventData& e) {
        if (journal) journal->push_back(name() + "." + kind + "#" + std::to_string(e.PointerId));
    }
};

// Tests that leave the screen size alone use (540, 960) as the centre both in pixels and in canvas
// units, so they count on the fixture starting at scale 1 with a 1080x1920 canvas.
class UiTest : public EngineTest {
protected:
    GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        return go;
    }
    // A rect centred on its anchor (the parent's centre by default).
    GameObject* MakeBox(const char* name, GameObject* parent, Vec2 pos, Vec2 size, bool image = true) {
        // The parent is dereferenced here, so it must not be null. New boxes go in as the last
        // sibling, which puts a later box above an earlier one where they overlap.
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        // The size delta equals the box size because both anchors sit on the same point; with
        // stretched anchors it would be added to the span between them.
        rt->SetSizeDelta(size);
        // The image is what a raycast can hit. Pass false for a box that should only lay out or
        // clip.
        if (image) go->AddComponent<Image>();
        return go;
    }
    Probe* AddProbe(GameObject* go, bool threshold = true) {
        auto* p = go->AddComponent<Probe>();
        p->journal = &journal;
        p->threshold = threshold;
        return p;
    }
    // Queues the event without running a frame, so a test can put events of several pointers into
    // the same frame. Down, Move and Up add that frame themselves.
    void Push(int id, PointerPhase phase, Vec2 px) { world.Input().PushPointer({id, phase, px}); }
    void Down(int id, Vec2 px) { Push(id, PointerPhase::Down, px), Frames(1); }
    void Move(int id, Vec2 px) { Push(id, PointerPhase::Move, px), Frames(1); }
    void Up(int id, Vec2 px) { Push(id, PointerPhase::Up, px), Frames(1); }
    // Takes two frames, one for the press and one for the release, both at the same point so that
    // no drag can start.
    void Tap(int id, Vec2 px) { Down(id, px), Up(id, px); }
    // Names the graphic that was hit, which need not be the object that would handle a press
    // there. An empty string means no hit, so it can be compared directly with an expected name.
    std::string Under(Vec2 px) {
        UiRaycastHit hit;
        return world.Ui().Raycast(px, hit) ? hit.gameObject->name() : "";
    }

    std::vector<std::string> journal;
};

// The tolerance absorbs float rounding in the layout maths. The label goes into each failure
// message, since one check serves many table rows.
void ExpectRect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.Min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.Min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.Max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.Max.y, max.y, 1e-3) << what;
}

// ---- canvas scaling ----

TEST_F(UiTest, ScreenCanvasScaleFactorFollowsScreenAndMatch) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Width ratio is w / 1080 and height ratio h / 1920. Match 0 takes the first, 1 the second,
    // and 0.5 the square root of their product: for 1170x2532 that is sqrt(1.08333 * 1.31875) =
    // 1.19526. A plain average would give 1.20104 and fail.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},                          // the reference itself
        {540, 960, 0.5f, 0.5f},                            // same aspect, half the pixels
        {1920, 1080, 0.0f, 1.77778f},                      // landscape window, fit the width
        {1920, 1080, 1.0f, 0.5625f},                       // landscape window, fit the height
        {1920, 1080, 0.5f, 1.0f},                          // log-space halfway between the two
        {1170, 2532, 0.5f, 1.19526f},                      // tall phone
        {1170, 2532, 0.0f, 1.08333f}, {0, 0, 0.5f, 1.0f},  // no window yet: never divide by zero
    };
    GameObject* go = MakeCanvas();
    auto* canvas = go->GetComponent<Canvas>();
    for (const Case& c : cases) {
        // The same canvas is kept for the whole table, so each row also checks that a changed
        // screen or match value reaches the scale without rebuilding the canvas or running a
        // frame.
        world.Input().SetScreenSize(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        std::string what =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << what;
        // With no window, the fallback scale of 1 is the whole expectation; size and round trip
        // are checked on real screens.
        if (c.w == 0) continue;
        // Canvas size is pixels divided by scale: 1920x1080 at scale 0.5625 measures about 3413 x
        // 1920 units, so fitting the height keeps 1920 units vertically.
        Vec2 size = canvas->size();
        EXPECT_NEAR(size.x, c.w / c.scale, 0.05) << what;
        EXPECT_NEAR(size.y, c.h / c.scale, 0.05) << what;
        // Converting a pixel to canvas units and back must give the same pixel, whatever the
        // scale. This catches the two conversions drifting apart.
        Vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3) << what;
        EXPECT_NEAR(back.y, 456, 1e-3) << what;
    }
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f) << "world canvases measure in their transform's units";
}

// ---- layout ----

TEST_F(UiTest, RectLayoutFollowsAnchorsPivotAndParent) {
    // Each row gives the layout inputs and the resulting rect. Size is the anchor span plus
    // sizeDelta, and the pivot sits at the anchor point moved by pos. For "top bar" the width is
    // 1000 + 0 and the height 0 + 80; its top is 1210 - 10 = 1200, so its bottom is 1120.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Vec2 min, max;  // canvas units
    };
    // The parent panel spans (40,710)-(1040,1210) on the 1080x1920 canvas.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {50, 730}, {150, 780}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {930, 1140}, {1030, 1190}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {50, 730}, {1030, 1190}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}, {40, 1120}, {1040, 1200}},
        {"top-left pivot on the centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {540, 910},
         {640, 960}},
    };
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeBox("panel", canvas, {0, 0}, {1000, 500});
    // The rows below are worked out from this rect, so a wrong panel is reported under its own
    // name first.
    ExpectRect(panel->GetComponent<RectTransform>()->Layout().CanvasBounds(), {40, 710}, {1040, 1210},
               "panel");
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.what, panel->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.pos);
        rt->SetSizeDelta(c.sizeDelta);
        ExpectRect(rt->Layout().CanvasBounds(), c.min, c.max, c.what);
        EXPECT_NEAR(rt->size().x, c.max.x - c.min.x, 1e-3) << c.what;
        // Pivot is a fraction of the rect, (0, 0) at the bottom left and (1, 1) at the top right.
        // For "top-left pivot on the centre" this gives (540, 960), the centre of the panel.
        Vec2 pivotAt = c.min + (c.max - c.min) * c.pivot;
        EXPECT_NEAR(rt->PivotCanvasPosition().x, pivotAt.x, 1e-3) << c.what;
        EXPECT_NEAR(rt->PivotCanvasPosition().y, pivotAt.y, 1e-3) << c.what;
    }

    // A scaled parent (a panel popping open) scales its children about its pivot.
    GameObject* child = MakeBox("child", panel, {100, 0}, {100, 50});
    // Offset and size both shrink: the child's centre moves from 540 + 100 to 540 + 50 = 590, and
    // its half width from 50 to 25, giving 565 to 615.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(child->GetComponent<RectTransform>()->Layout().CanvasBounds(), {565, 947.5f}, {615, 972.5f},
               "half-scale parent");
    // The scale must go back to 1, because the pixel checks below use the child at full size, 590
    // to 690 across.
    panel->transform()->SetLocalScale({1, 1, 1});

    // On a half-resolution screen the same rect covers half the pixels.
    world.Input().SetScreenSize(540, 960);
    auto* crt = child->GetComponent<RectTransform>();
    ExpectRect(crt->ScreenRect(), {295, 467.5f}, {345, 492.5f}, "screen rect at scale 0.5");
    // ScreenRect, Contains and ScreenToLocal work in pixels. In y the child covers 467.5 to 492.5,
    // so 480 is inside and 500 is outside although both would be well below it in canvas units.
    EXPECT_TRUE(crt->Contains({300, 480}));
    EXPECT_FALSE(crt->Contains({300, 500}));
    Vec2 local;
    // Local coordinates are canvas units measured from the pivot. Pixel (320, 480) is canvas point
    // (640, 960), the child's centre, hence zero on both axes.
    ASSERT_TRUE(crt->ScreenToLocal({320, 480}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

TEST_F(UiTest, RotatedRectHitsByItsOwnShape) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeBox("bar", canvas, {0, 0}, {400, 20});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    // Standing upright now: tall and thin around the centre (540, 960).
    EXPECT_EQ(Under({540, 1100}), "bar");
    // This point lies inside the bar as it was before turning, 340 to 740 across, so a hit test
    // that ignored rotation would wrongly report it.
    EXPECT_EQ(Under({700, 960}), "");
    Vec3 corners[4];
    bar->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corner order follows the unrotated rect. The bottom-left corner starts at (-200, -10) from
    // the centre, and a quarter turn counterclockwise takes it to (10, -200), which is (550, 760).
    EXPECT_NEAR(corners[0].x, 550, 1e-2) << "bottom-left corner turned to the lower right";
    EXPECT_NEAR(corners[0].y, 760, 1e-2);
}

TEST_F(UiTest, WorldCanvasMapsItsUnitsThroughItsTransform) {
    // A fill bar over a character's head: 200 x 40 units at 1 cm per unit, 2 m up.
    GameObject* character = GameObject::Create("character");
    character->transform()->SetPosition({3, 0, 4});
    GameObject* go = GameObject::Create("bar canvas", character->transform());
    go->transform()->SetLocalPosition({0, 2, 0});
    // One unit becomes 1 cm. Together with the character's position this puts the canvas centre at
    // (3, 2, 4).
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    go->AddComponent<RectTransform>()->SetSizeDelta({200, 40});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    GameObject* fill = GameObject::Create("fill", go->transform());
    auto* rt = fill->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0.5f, 1});  // left half
    rt->SetSizeDelta({0, 0});
    fill->AddComponent<Image>();

    Vec3 corners[4];
    // Index 0 is the bottom-left corner and 2 the top-right. The fill runs from -100 to 0 units
    // across and -20 to 20 up, so x goes from 2 to 3 and y from 1.8 to 2.2.
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 2.0f, 1e-4) << "left edge 100 units = 1 m left of the canvas centre";
    EXPECT_NEAR(corners[0].y, 1.8f, 1e-4);
    EXPECT_NEAR(corners[2].x, 3.0f, 1e-4);
    EXPECT_NEAR(corners[2].y, 2.2f, 1e-4);
    EXPECT_NEAR(corners[2].z, 4.0f, 1e-4);
    EXPECT_EQ(rt->canvas(), canvas);
    EXPECT_EQ(Under({540, 960}), "") << "world canvases take no pointer";
}

// ---- raycasts and routing ----

TEST_F(UiTest, PressGoesToTheTopMostReceiver) {
    struct Case {
        const char* what;
        // Applied to a freshly built tree just before the tap, so a row holds one change from the
        // default stacking. The lambdas capture nothing, which is what lets them convert to this
        // function pointer.
        void (*change)(GameObject* back, GameObject* front, GameObject* label);
        const char* receiver;  // "" = nothing under the pointer
    };
    const Case cases[] = {
        {"later sibling is on top", [](GameObject*, GameObject*, GameObject*) {}, "front"},
        {"last sibling moves to the top",
         [](GameObject* back, GameObject*, GameObject*) { back->transform()->SetAsLastSibling(); }, "back"},
        {"raycastTarget off lets it through",
         [](GameObject*, GameObject* front, GameObject*) {
             front->GetComponent<Image>()->SetRaycastTarget(false);
         },
         "back"},
        {"inactive objects take nothing",
         [](GameObject*, GameObject* front, GameObject*) { front->SetActive(false); }, "back"},
        {"a disabled graphic takes nothing",
         [](GameObject*, GameObject* front, GameObject*) { front->GetComponent<Image>()->SetEnabled(false); },
         "back"},
        {"a group that stops raycasts hides its subtree",
         [](GameObject*, GameObject* front, GameObject*) {
             front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         "back"},
        {"a label that takes the pointer routes to its nearest handler",
         [](GameObject*, GameObject*, GameObject* label) {
             label->GetComponent<Text>()->SetRaycastTarget(true);
         },
         "front"},
        {"a disabled handler passes to the parent",
         [](GameObject*, GameObject* front, GameObject*) { front->GetComponent<Probe>()->SetEnabled(false); },
         "Canvas"},
        {"nothing left under the pointer",
         [](GameObject* back, GameObject* front, GameObject*) {
             front->SetActive(false);
             back->SetActive(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        GameObject* canvas = MakeCanvas();
        AddProbe(canvas);  // has no graphic: receives only what bubbles up
        GameObject* back = MakeBox("back", canvas, {0, 0}, {600, 600});
        GameObject* front = MakeBox("front", canvas, {100, 0}, {600, 600});
        GameObject* label = GameObject::Create("label", front->transform());
        label->AddComponent<RectTransform>()->StretchToParent();
        // Rows expecting "back" count on a new Text not being a raycast target: a hit on this
        // label would bubble to "front" instead.
        label->AddComponent<Text>()->SetText("hello");
        AddProbe(back);
        AddProbe(front);
        c.change(back, front, label);
        // The journal outlives the tree of each row, so entries of the previous tap must go first.
        journal.clear();
        // The point lies in both boxes, since "back" spans 240 to 840 and "front" 340 to 940, so
        // stacking and routing alone decide the receiver.
        Tap(0, {600, 960});
        if (*c.receiver) {
            std::string r = c.receiver;
            // Bubbling follows parents and not what lies behind: with the handler on "front"
            // disabled, the press goes to "Canvas" although "back" is also under the pointer.
            EXPECT_EQ(journal, (std::vector<std::string>{r + ".Down#0", r + ".Up#0", r + ".Click#0"}))
                << c.what;
        } else {
            EXPECT_TRUE(journal.empty()) << c.what;
        }
        EXPECT_EQ(world.Ui().IsPointerOverUi(0), *c.receiver != 0) << c.what;
        // A canvas left from an earlier row would still be hit in the last row, where nothing may
        // be under the pointer.
        Object::Destroy(canvas);
        Frames(1);
    }
}

TEST_F(UiTest, CanvasesStackBySortingOrderThenEnableOrder) {
    GameObject* high = MakeCanvas("high", 5);
    GameObject* low = MakeCanvas("low", 0);
    GameObject* tie = MakeCanvas("tie", 5);
    MakeBox("inHigh", high, {0, 0}, {200, 200});
    MakeBox("inLow", low, {0, 0}, {200, 200});
    EXPECT_EQ(Under({540, 960}), "inHigh") << "higher sorting order wins over creation order";
    // Added after the first check on purpose. Until now the "tie" canvas was empty, so it had
    // nothing to hit even though it lies above "high".
    MakeBox("inTie", tie, {0, 0}, {200, 200});
    EXPECT_EQ(Under({540, 960}), "inTie") << "equal orders: the later canvas is on top";
    tie->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Under({540, 960}), "inHigh");
    high->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Under({540, 960}), "inLow");

    // The walk that draws and the raycast agree on order.
    std::vector<std::string> order;
    GameObject* a = MakeBox("a", low, {0, 0}, {10, 10});
    MakeBox("b", low, {0, 0}, {10, 10});
    a->transform()->SetAsLastSibling();
    // The walk visits a parent before its children and siblings in order, so what comes later is
    // drawn over what came before. Moving "a" last puts it after "b"; a raycast has to prefer the
    // later entry.
    CanvasWalker::Walk(*low->GetComponent<Canvas>(),
                       [&](const UiNode& n) { order.push_back(n.gameObject->name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"low", "inLow", "b", "a"}));
}

TEST_F(UiTest, MaskClipsRaycastsToItsRect) {
    GameObject* canvas = MakeCanvas();
    // Made without an image, so the view can't be hit itself and any result must come from
    // "inside". That box reaches up to 1460, but the view ends at 1060, which leaves the point at
    // 1200 clipped.
    GameObject* view = MakeBox("view", canvas, {0, 0}, {200, 200}, false);
    view->AddComponent<RectMask>();
    MakeBox("inside", view, {0, 0}, {1000, 1000});
    EXPECT_EQ(Under({540, 960}), "inside");
    EXPECT_EQ(Under({540, 1200}), "") << "the part outside the mask is neither drawn nor hit";
}

TEST_F(UiTest, DragStaysWithThePressedObjectAndReportsCanvasUnits) {
    world.Input().SetScreenSize(540, 960);  // scale 0.5: one pixel is two canvas units
    GameObject* canvas = MakeCanvas();
    GameObject* pad = MakeBox("pad", canvas, {0, 0}, {200, 200});
    // With the threshold on, a 5 pixel move could still count as a tap, and the first drag event
    // below would not come.
    Probe* probe = AddProbe(pad, /*threshold=*/false);
    MakeBox("other", canvas, {400, 0}, {200, 200});
    AddProbe(canvas->transform()->Find("other")->gameObject());

    // The odd pointer id shows that the event carries the id it was pushed with, not a fixed or
    // counted one.
    Down(3, {270, 480});
    EXPECT_NEAR(probe->lastDown.Position.x, 540, 1e-3) << "canvas units";
    EXPECT_NEAR(probe->lastDown.Position.y, 960, 1e-3);
    EXPECT_EQ(probe->lastDown.PressCanvas, canvas->GetComponent<Canvas>());
    EXPECT_EQ(probe->lastDown.Pressed, pad);

    Move(3, {275, 480});  // 5 px: a drag at once, no threshold for this receiver
    Move(3, {470, 480});  // far over "other"
    Up(3, {470, 480});
    // The first movement yields BeginDrag and Drag together, and on release Up comes before
    // EndDrag. The release is at the last moved position, so it adds no further Drag.
    EXPECT_EQ(journal, (std::vector<std::string>{"pad.Down#3", "pad.BeginDrag#3", "pad.Drag#3", "pad.Drag#3",
                                                 "pad.Up#3", "pad.EndDrag#3"}))
        << "no click: released over another object";
    ASSERT_EQ(probe->drags.size(), 2u);
    // Delta is in canvas units and measured from the previous event, not from the press: 5 px
    // become 10 units, then 470 - 275 = 195 px become 390. ScreenDelta keeps the pixels, and
    // PressPosition stays at the starting point.
    EXPECT_NEAR(probe->drags[0].Delta.x, 10, 1e-3);
    EXPECT_NEAR(probe->drags[1].Delta.x, 390, 1e-3);
    EXPECT_NEAR(probe->drags[1].ScreenDelta.x, 195, 1e-3);
    EXPECT_NEAR(probe->drags[1].PressPosition.x, 540, 1e-3);
    EXPECT_NEAR(probe->drags[1].Position.x, 940, 1e-3);
    EXPECT_TRUE(probe->drags[1].Dragging);
}

TEST_F(UiTest, ClickNeedsReleaseOverThePressedObject) {
    GameObject* canvas = MakeCanvas();
    AddProbe(MakeBox("a", canvas, {-300, 0}, {200, 200}));
    AddProbe(MakeBox("b", canvas, {300, 0}, {200, 200}));
    const Vec2 overA{240, 960}, overB{840, 960}, outside{540, 300};

    Down(0, overA);
    // No Move comes between press and release, so the jump itself has to produce BeginDrag and
    // Drag before Up.
    Up(0, overB);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Down#0", "a.BeginDrag#0", "a.Drag#0", "a.Up#0", "a.EndDrag#0"}));

    journal.clear();
    Down(0, overA);
    Move(0, outside);
    Move(0, overA + Vec2(5, 0));
    Up(0, overA + Vec2(5, 0));
    // The seven are Down, BeginDrag, two Drags, Up, Click and EndDrag. A drag handled by the
    // pressed object itself doesn't cancel its click; in the scroll tests, a drag taken by the
    // list does.
    EXPECT_EQ(journal.size(), 7u);
    EXPECT_EQ(journal[5], "a.Click#0") << "out and back in still clicks";

    journal.clear();
    Down(0, outside);
    Up(0, overA);
    EXPECT_TRUE(journal.empty()) << "a release alone is no click";
}

TEST_F(UiTest, TwoPointersAreTrackedApart) {
    GameObject* canvas = MakeCanvas();
    Probe* stick = AddProbe(MakeBox("stick", canvas, {-300, -600}, {300, 300}), false);
    auto* button = MakeBox("button", canvas, {300, 600}, {200, 200})->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });

    const Vec2 stickAt{240, 360}, buttonAt{840, 1560};
    // Both presses are queued before the one frame runs, so they must be handled in the same
    // update without one replacing the other.
    Push(0, PointerPhase::Down, stickAt);
    Push(1, PointerPhase::Down, buttonAt);
    Frames(1);
    EXPECT_TRUE(world.Ui().IsPointerDown(0));
    EXPECT_TRUE(world.Ui().IsPointerDown(1));
    EXPECT_TRUE(button->isPressed());
    Move(0, stickAt + Vec2(40, 0));
    Up(1, buttonAt);
    EXPECT_EQ(clicks, 1);
    // The pointer's last position still counts after the release, so pointer 1 is over the button
    // even though it is no longer down.
    EXPECT_TRUE(world.Ui().IsPointerOverUi(1));
    Move(0, stickAt + Vec2(80, 0));
    Up(0, {540, 960});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"stick.Down#0", "stick.BeginDrag#0", "stick.Drag#0", "stick.Drag#0",
                                        "stick.Drag#0", "stick.Up#0", "stick.EndDrag#0"}))
        << "a release away from the last position drags there first";
    // From +40 to +80 is 40 units. The release of pointer 1 between those two moves must not
    // disturb the previous position kept for pointer 0.
    EXPECT_NEAR(stick->drags[1].Delta.x, 40, 1e-3);
    EXPECT_FALSE(world.Ui().IsPointerOverUi(0)) << "released over empty canvas";
}

// ---- controls ----

TEST_F(UiTest, ButtonClicksOnlyWhenInteractableAndTintsItsImage) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeBox("button", canvas, {0, 0}, {300, 120});
    auto* button = go->AddComponent<Button>();
    auto* image = go->GetComponent<Image>();
    image->SetColor(Color::FromHex(0x336699));
    // These are tints kept apart from the image's own colour, with white meaning no change. A
    // press or lock can then be undone by setting white again.
    const Color pressed{0.5f, 0.5f, 0.5f, 1}, disabled{1, 1, 1, 0.25f};
    button->SetPressedColor(pressed);
    button->SetDisabledColor(disabled);
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });
    const Vec2 at{540, 960};

    Down(0, at);
    EXPECT_EQ(image->tint(), pressed);
    EXPECT_EQ(image->color(), Color::FromHex(0x336699)) << "the authored colour is never overwritten";
    Up(0, at);
    EXPECT_EQ(image->tint(), Color::White());
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(0, at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), disabled);
    EXPECT_TRUE(world.Ui().IsPointerOverUi(0)) << "a disabled button still covers what is behind it";

    button->SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button, so the lock has to be found by
    // looking up the parents. The button's own flag stays true.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(0, at);
    EXPECT_EQ(clicks, 1) << "a locked group locks its buttons";
    EXPECT_EQ(image->tint(), disabled);
    // Click from code obeys the same lock as the pointer and reports through its result whether
    // the click went through.
    EXPECT_FALSE(button->Click());
    group->SetInteractable(true);
    // No tap follows the group change here, so a frame is run before the tint is read.
    Frames(1);
    EXPECT_EQ(image->tint(), Color::White());
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
}

class ScrollTest : public UiTest {
protected:
    // A 400x400 viewport with a 400x1200 list anchored to its top; the item
    // button covers the top 300 units of the list.
    ScrollTest() {
        GameObject* canvas = MakeCanvas();
        // The view keeps its image, so a press where the item isn't still hits something and
        // reaches the ScrollRect on the same object.
        GameObject* viewGo = MakeBox("view", canvas, {0, 0}, {400, 400});
        viewGo->AddComponent<RectMask>();
        scroll = viewGo->AddComponent<ScrollRect>();
        GameObject* contentGo = GameObject::Create("content", viewGo->transform());
        content = contentGo->AddComponent<RectTransform>();
        // Anchors and pivot at the top edge make the width follow the viewport and any change of
        // height grow or shrink the list downwards, leaving the top in place.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll->SetContent(content);
        // The offset is from the centre of the content, which spans -40 to 1160. Its centre is at
        // 560, so the item's is at 1010 and it covers 860 to 1160.
        item = MakeBox("item", contentGo, {0, 450}, {300, 300})->AddComponent<Button>();
        item->OnClick.Subscribe([this] { ++clicks; });
        Frames(1);
    }
    float ContentTop() { return content->Layout().CanvasBounds().Max.y; }
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(0, from);
        // Moves in equal steps, one per frame, with the last landing exactly on the target so that
        // the release adds no distance. The cast avoids integer division, which would give 0 for
        // every step but the last.
        for (int i = 1; i <= steps; ++i) Move(0, from + (to - from) * (float(i) / steps));
        Up(0, to);
    }
    static constexpr float VIEW_TOP = 1160;  // 960 + 200
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingIsClampedToTheContent) {
    EXPECT_NEAR(ContentTop(), VIEW_TOP, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "starts showing the top";

    // Without this the list would glide on after each release and the exact positions below would
    // not hold.
    scroll->SetInertia(false);
    Drag({540, 900}, {540, 1200}, 3);  // push the list up by 300
    EXPECT_NEAR(ContentTop(), VIEW_TOP + 300, 1e-3);
    // The list can travel 1200 - 400 = 800 units, with 1 at the top and 0 at the bottom: 1 - 300 /
    // 800 = 0.625. The full 300 arrives, so crossing the drag threshold costs no distance.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.625f, 1e-4);

    Drag({540, 800}, {540, 1200}, 4);
    // Two pushes of 400 on top of the first 300 would make 1100, well past the limit of 800, so
    // the clamp has to act during the second one.
    Drag({540, 800}, {540, 1200}, 4);
    EXPECT_NEAR(ContentTop(), VIEW_TOP + 800, 1e-3)
        << "the bottom of the list stops at the viewport's bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);

    Drag({540, 1100}, {540, 100}, 5);
    EXPECT_NEAR(ContentTop(), VIEW_TOP, 1e-3) << "and the top at the viewport's top";
    EXPECT_NEAR(content->PivotCanvasPosition().x, 540, 1e-3) << "a vertical list never moves sideways";

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentTop(), VIEW_TOP + 400, 1e-3);
    EXPECT_EQ(clicks, 0) << "drags over the item are no clicks";
}

TEST_F(ScrollTest, ATapOnAnItemClicksAndADragDoesNot) {
    Tap(0, {540, 1000});
    EXPECT_EQ(clicks, 1);
    Down(0, {540, 1000});
    Move(0, {540, 1005});  // under the drag threshold: still a tap
    Up(0, {540, 1005});
    EXPECT_EQ(clicks, 2);
    Down(0, {540, 1000});
    EXPECT_TRUE(item->isPressed());
    // 60 px is past the threshold, while the 5 px above were not, so the threshold must lie
    // between the two.
    Move(0, {540, 1060});
    EXPECT_FALSE(item->isPressed()) << "the list took the press from the button";
    // The pointer is still over the item at this point, so losing the press is what prevents a
    // third click.
    Up(0, {540, 1060});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, InertiaGlidesAfterReleaseAndStopsAtTheEnd) {
    Drag({540, 900}, {540, 1100}, 4);  // 50 units per frame at 60 fps
    float atRelease = ContentTop();
    // The drag ran at 50 * 60 = 3000 units per second. The loose bound leaves room for smoothing
    // in how the velocity is measured.
    EXPECT_GT(scroll->velocity().y, 1000);
    Frames(3);
    EXPECT_GT(ContentTop(), atRelease) << "keeps moving after the finger lifted";
    // Ten seconds at 60 fps, ample time to cover the 600 units that remain. The velocity must then
    // be exactly zero, not just small.
    Frames(600);
    EXPECT_NEAR(ContentTop(), VIEW_TOP + 800, 1e-3) << "glided to the bottom and stopped there";
    EXPECT_EQ(scroll->velocity().y, 0);

    // A short list does not scroll at all.
    content->SetSizeDelta({0, 300});
    // The list was scrolled up by 800, which would leave its new 300 units far above the viewport.
    // One frame is enough for the position to be clamped again.
    Frames(1);
    EXPECT_NEAR(ContentTop(), VIEW_TOP, 1e-3) << "pulled back to the top once it got shorter";
    Drag({540, 1000}, {540, 1150}, 3);
    // Inertia is still on here, so the extra frames would reveal a list that drifts after the
    // release.
    Frames(30);
    EXPECT_NEAR(ContentTop(), VIEW_TOP, 1e-3);
}

}  // namespace
}  // namespace tt::test
