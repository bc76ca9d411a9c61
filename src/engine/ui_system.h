// UiSystem: the canvases of the World and the pointer event system. Each
// frame (phase 1, from engine/loop) it turns the frame's pointer events into
// press / drag / release / click calls on the handler components of the
// top-most UI object under each pointer: screen canvases by sorting order,
// then draw order inside a canvas (a later sibling is on top). Every pointer
// id is tracked on its own, so two fingers can press two controls at once.
// Owned by the World; no heap allocation while dispatching.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace tt {

class InputState;
struct PointerEvent;
class Canvas;
class GameObject;
class Graphic;
struct PointerEventData;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPosition{0, 0};
};

class UiSystem {
public:
    static constexpr int MAX_POINTERS = 10;
    // Canvas units a pointer must travel before a drag (and not a tap) begins.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 12.0f;

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void DispatchInput(InputState& input);

    // Top-most raycast target under a window-pixel point, on screen canvases.
    // Targets are active Graphics with raycastTarget set and an enabled
    // component, outside any CanvasGroup that stops raycasts and inside masks.
    bool Raycast(Vec2 screenPx, UiRaycastHit& hit);
    // Whether the pointer's last known position is over a raycast target now.
    bool IsPointerOverUi(int pointerId);
    bool IsPointerOverUi();  // any known pointer
    bool IsPointerDown(int pointerId) const;
    bool PointerScreenPosition(int pointerId, Vec2& out) const;
    // Ends every press and drag without a click (focus lost, scene switch).
    void CancelAllPointers();

    float dragThreshold() const { return dragThresholdUnits; }
    void SetDragThreshold(float canvasUnits) { dragThresholdUnits = canvasUnits; }

    // Enabled canvases, root and nested, in draw order: ascending sorting
    // order, equal orders in the order they were first enabled.
    const std::vector<Canvas*>& Canvases();
    // The top-most enabled root screen canvas, or null.
    Canvas* TopScreenCanvas();

    // Called by Canvas.
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void MarkCanvasOrderDirty() { orderDirty = true; }

private:
    struct Pointer {
        int id = 0;
        bool used = false;
        bool down = false;
        bool dragging = false;
        bool clickAllowed = false;
        std::uint64_t lastSeen = 0;
        Vec2 screen{0, 0};
        Vec2 pressScreen{0, 0};
        Vec2 canvasPos{0, 0};
        Vec2 pressCanvasPos{0, 0};
        Ref<Canvas> canvas;
        Ref<GameObject> downTarget;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
    };

    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    Pointer* Acquire(int id);
    Vec2 ToCanvas(const Pointer& p, Vec2 screen);
    void Press(Pointer& p, Vec2 screen);
    void MoveTo(Pointer& p, Vec2 screen);
    void Release(Pointer& p, bool allowClick);
    void FillData(const Pointer& p, PointerEventData& d) const;

    std::vector<Canvas*> canvases;
    bool orderDirty = false;
    std::uint64_t nextCanvasSequence = 1;
    std::array<Pointer, MAX_POINTERS> pointers{};
    std::uint64_t eventCounter = 0;
    float dragThresholdUnits = DEFAULT_DRAG_THRESHOLD;
    bool warnedPointerOverflow = false;
};

}  // namespace tt
