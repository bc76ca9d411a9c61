/*
 * Routes each frame's pointer events to handler components and keeps one slot of state per pointer
 * between events. A press raycasts the canvases from front to back and fixes the receivers for the
 * whole gesture. Moves can then turn it into a drag, and a release ends it with up, click and
 * end-drag calls as they apply. Handlers may cancel pointers or destroy objects in the middle of
 * this, so state is stored before they are called and checked again afterwards.
 */
#include "engine/ui_system.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handlers.h"

namespace tt {

namespace {

bool Receives(const GameObject* go) {
    return IsAlive(go) && go->activeInHierarchy();
}

template <class I>
bool HasHandler(const GameObject* go) {
    // An inactive object has no handlers here, so FindHandler moves on to its parent.
    if (!Receives(go)) return false;
    for (const auto& c : go->Components())
        if (c->isActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with an enabled I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* go = from; go;) {
        if (HasHandler<I>(go)) return go;
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls every enabled I on the object. Components added by a handler wait for the next event.
template <class I, class F>
void Execute(GameObject* go, F&& call) {
    if (!Receives(go)) return;
    const auto& comps = go->Components();
    const std::size_t n = comps.size();
    // The live size is tested too because a handler may remove components: if 4 shrink to 2, the
    // loop ends at index 2.
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (auto* h = dynamic_cast<I*>(c)) call(*h);
        // A handler may have destroyed or deactivated the object, in which case its remaining
        // components get no call.
        if (!Receives(go)) return;
    }
}

Graphic* RaycastGraphicOf(GameObject* go) {
    for (const auto& c : go->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->raycastTarget() && g->isActiveAndEnabled() && !g->IsDestroyPending()) return g;
    }
    return nullptr;
}

// The first enabled drag handler decides for the whole object, even if a later one answers
// differently.
bool WantsDragThreshold(GameObject* go) {
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isActiveAndEnabled())
            return h->UseDragThreshold();
    return true;
}

}  // namespace

UiSystem::UiSystem() {
    canvases.reserve(32);
}

UiSystem::~UiSystem() = default;

void UiSystem::RegisterCanvas(Canvas* c) {
    // The number is given once, so a canvas that leaves and returns keeps its place among canvases
    // of equal order.
    if (c->registrationSequence == 0) c->registrationSequence = nextCanvasSequence++;
    if (std::find(canvases.begin(), canvases.end(), c) == canvases.end()) canvases.push_back(c);
    // Set even when the canvas is already listed, so registering it again forces a fresh sort on
    // the next read.
    orderDirty = true;
}

void UiSystem::UnregisterCanvas(Canvas* c) {
    // Erasing keeps the others in sequence, so no new sort is needed.
    std::erase(canvases, c);
}

const std::vector<Canvas*>& UiSystem::Canvases() {
    if (orderDirty) {
        // Sorted back to front, with the sequence settling ties because std::sort may reorder
        // equals. Orders 0, 5, 0 with sequences 1, 2, 3 come out as sequences 1, 3, 2.
        std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            if (a->order != b->order) return a->order < b->order;
            return a->registrationSequence < b->registrationSequence;
        });
        orderDirty = false;
    }
    return canvases;
}

Canvas* UiSystem::TopScreenCanvas() {
    const auto& list = Canvases();
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i]->isScreenSpace() && list[i]->isRootCanvas()) return list[i];
    return nullptr;
}

bool UiSystem::Raycast(Vec2 screenPx, UiRaycastHit& out) {
    const auto& list = Canvases();
    // Walks from the front canvas backwards and stops at the first one with a hit. On a miss, out
    // is left unchanged.
    for (std::size_t i = list.size(); i-- > 0;) {
        Canvas* canvas = list[i];
        if (!canvas->isScreenSpace() || !canvas->isRootCanvas()) continue;
        const Vec2 p = canvas->ScreenToCanvas(screenPx);
        UiRaycastHit best;
        // Draw order: the last node that contains the point is drawn on top.
        CanvasWalker::Walk(*canvas, [&](const UiNode& n) {
            if (!n.blocksRaycasts) return;
            if (n.clipped && !n.clipRect.Contains(p)) return;
            if (!n.layout.ContainsCanvasPoint(p)) return;
            Graphic* g = RaycastGraphicOf(n.gameObject);
            // A node without a raycast graphic lets the pointer through to whatever was found
            // beneath it.
            if (!g) return;
            best.graphic = g;
            best.gameObject = n.gameObject;
        });
        if (best.graphic) {
            best.canvas = canvas;
            best.canvasPosition = p;
            out = best;
            return true;
        }
    }
    return false;
}

UiSystem::Pointer* UiSystem::Find(int id) {
    for (Pointer& p : pointers)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

const UiSystem::Pointer* UiSystem::Find(int id) const {
    for (const Pointer& p : pointers)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

UiSystem::Pointer* UiSystem::Acquire(int id) {
    if (Pointer* p = Find(id)) return p;
    Pointer* pick = nullptr;
    for (Pointer& p : pointers) {
        // A free slot wins over any candidate already picked for eviction.
        if (!p.used) {
            pick = &p;
            break;
        }
        // Otherwise forget the pointer seen longest ago that is not pressing.
        if (!p.down && (!pick || p.lastSeen < pick->lastSeen)) pick = &p;
    }
    // Every slot is pressed, and taking one would leave its gesture without a release, so the new
    // pointer is refused.
    if (!pick) {
        if (!warnedPointerOverflow)
            Log::Warning("ui: more than {} pointers pressed at once; extra ignored", MAX_POINTERS);
        warnedPointerOverflow = true;
        return nullptr;
    }
    *pick = Pointer{};
    pick->id = id;
    pick->used = true;
    return pick;
}

bool UiSystem::IsPointerOverUi(int pointerId) {
    const Pointer* p = Find(pointerId);
    UiRaycastHit hit;
    return p && Raycast(p->screen, hit);
}

bool UiSystem::IsPointerOverUi() {
    UiRaycastHit hit;
    for (const Pointer& p : pointers)
        if (p.used && Raycast(p.screen, hit)) return true;
    return false;
}

bool UiSystem::IsPointerDown(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p && p->down;
}

// Also answers for a pointer that is not pressing, with its last known position, until the slot is
// reused.
bool UiSystem::PointerScreenPosition(int pointerId, Vec2& out) const {
    const Pointer* p = Find(pointerId);
    if (!p) return false;
    out = p->screen;
    return true;
}

Vec2 UiSystem::ToCanvas(const Pointer& p, Vec2 screen) {
    // The canvas fixed at the press comes first, so positions keep the same units when the pointer
    // crosses another canvas.
    if (Canvas* c = p.canvas.Get()) return c->ScreenToCanvas(screen);
    if (Canvas* top = TopScreenCanvas()) return top->ScreenToCanvas(screen);
    return screen;
}

void UiSystem::FillData(const Pointer& p, PointerEventData& d) const {
    d.PointerId = p.id;
    d.Position = p.canvasPos;
    d.PressPosition = p.pressCanvasPos;
    d.ScreenPosition = p.screen;
    d.PressScreenPosition = p.pressScreen;
    d.PressCanvas = p.canvas.Get();
    d.Pressed = p.downTarget.Get();
    // An object with only a click handler is still reported as pressed.
    if (!d.Pressed) d.Pressed = p.clickTarget.Get();
    d.Dragged = p.dragTarget.Get();
    d.Dragging = p.dragging;
}

void UiSystem::DispatchInput(InputState& input) {
    for (const PointerEvent& e : input.FramePointerEvents()) {
        // A release only looks up its pointer, so an unknown id cannot evict another one.
        Pointer* p = e.phase == PointerPhase::Up ? Find(e.pointerId) : Acquire(e.pointerId);
        if (!p) continue;
        // The counter acts as a clock for Acquire(), which evicts the smallest value first.
        p->lastSeen = ++eventCounter;
        switch (e.phase) {
            case PointerPhase::Down:
                // A press without a release in between: close the old one first.
                if (p->down) Release(*p, false);
                Press(*p, e.position);
                break;
            case PointerPhase::Move:
                MoveTo(*p, e.position);
                break;
            case PointerPhase::Up:
                if (!p->down) {
                    p->screen = e.position;
                    break;
                }
                // Moving first delivers the last stretch of a drag and makes Release() test for a
                // click at the final position.
                MoveTo(*p, e.position);
                // Tested again because a drag handler may have cancelled the pointer during the
                // move.
                if (p->down) Release(*p, true);
                break;
        }
    }
}

void UiSystem::Press(Pointer& p, Vec2 screen) {
    UiRaycastHit hit;
    bool any = Raycast(screen, hit);
    GameObject* hitGo = any ? hit.gameObject : nullptr;

    p.down = true;
    p.dragging = false;
    p.screen = p.pressScreen = screen;
    // Must be set before ToCanvas(), which reads it. The top canvas stands in when the press hit
    // nothing.
    p.canvas = any ? hit.canvas : TopScreenCanvas();
    p.canvasPos = p.pressCanvasPos = ToCanvas(p, screen);
    // Every receiver is chosen now, before a handler can change the tree.
    p.downTarget = FindHandler<IPointerDownHandler>(hitGo);
    p.upTarget = FindHandler<IPointerUpHandler>(hitGo);
    p.clickTarget = FindHandler<IPointerClickHandler>(hitGo);
    p.dragTarget = FindHandler<IDragHandler>(hitGo);
    p.clickAllowed = static_cast<bool>(p.clickTarget);

    PointerEventData d;
    FillData(p, d);
    d.Hit = hitGo;
    Execute<IPointerDownHandler>(p.downTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UiSystem::MoveTo(Pointer& p, Vec2 screen) {
    if (!p.down) {
        p.screen = screen;
        return;
    }
    const Vec2 prevScreen = p.screen;
    const Vec2 prevCanvas = p.canvasPos;
    p.screen = screen;
    p.canvasPos = ToCanvas(p, screen);
    // An unchanged position sends no drag, so a release on the spot adds no empty event.
    if (prevScreen == screen) return;

    GameObject* drag = p.dragTarget.Get();
    if (!Receives(drag)) return;
    PointerEventData d;
    if (!p.dragging) {
        bool wait = WantsDragThreshold(drag);
        // Distance is measured from the press, so slow movement adds up: with a threshold of 10,
        // three steps of 4 units in one direction start the drag on the third.
        if (wait && glm::length(p.canvasPos - p.pressCanvasPos) < dragThresholdUnits) return;
        // Set before OnBeginDrag runs, so a cancel from inside it still sends OnEndDrag.
        p.dragging = true;
        // A drag owned by someone else (a list around a button) takes the press away.
        if (drag != p.clickTarget.Get()) p.clickAllowed = false;
        if (GameObject* up = p.upTarget.Get(); up && up != drag) {
            // The pressed object gets its up event early, and clearing the target keeps Release()
            // from sending a second one.
            p.upTarget.Reset();
            FillData(p, d);
            Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        }
        FillData(p, d);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        if (!p.down) return;  // a handler cancelled the pointer
    }
    // Filled again because the begin handlers may have changed or destroyed what the data points
    // to.
    FillData(p, d);
    // Measured from the previous event, not the press, so a drag that began after steps of 4, 4
    // and 4 first reports only the last 4.
    d.Delta = p.canvasPos - prevCanvas;
    d.ScreenDelta = screen - prevScreen;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void UiSystem::Release(Pointer& p, bool allowClick) {
    PointerEventData d;
    // Must come before the resets below, since it reads the canvas and targets they clear.
    FillData(p, d);
    UiRaycastHit hit;
    GameObject* hitGo = allowClick && Raycast(p.screen, hit) ? hit.gameObject : nullptr;
    d.Hit = hitGo;

    // Take everything out of the pointer first: a handler may press again or cancel.
    GameObject* up = p.upTarget.Get();
    GameObject* click = p.clickTarget.Get();
    GameObject* drag = p.dragTarget.Get();
    const bool wasDragging = p.dragging;
    // Compares click handlers rather than hit graphics, so pressing one child of a button and
    // releasing over another still counts as a click.
    const bool clickOk =
        allowClick && p.clickAllowed && click && FindHandler<IPointerClickHandler>(hitGo) == click;
    p.down = false;
    p.dragging = false;
    p.clickAllowed = false;
    p.canvas.Reset();
    p.downTarget.Reset();
    p.upTarget.Reset();
    p.clickTarget.Reset();
    p.dragTarget.Reset();

    // Up comes before click, and end-drag comes last. A handler that destroys the object in one
    // call stops the later ones to it.
    Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (clickOk) Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (wasDragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

// Cancelled pointers get their up and end-drag events but never a click, so handlers can still
// leave their pressed or dragging state.
void UiSystem::CancelAllPointers() {
    for (Pointer& p : pointers)
        if (p.used && p.down) Release(p, false);
}

}  // namespace tt
