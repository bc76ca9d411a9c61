// PointerEventData: what a UI handler learns about one pointer (mouse or one
// finger) when the UiSystem routes an event to it in frame phase 1. Positions
// are canvas units of the canvas the press hit (origin bottom-left, y up),
// with the window-pixel equivalents beside them. Pointers to objects are
// valid only during the handler call; keep a Ref<> to hold on to one.
#pragma once
#include "engine/math.h"

namespace tt {

class Canvas;
class GameObject;

struct PointerEventData {
    int PointerId = 0;
    Vec2 Position{0, 0};
    // Since this pointer's previous event.
    Vec2 Delta{0, 0};
    Vec2 PressPosition{0, 0};
    Vec2 ScreenPosition{0, 0};
    Vec2 ScreenDelta{0, 0};
    Vec2 PressScreenPosition{0, 0};
    // The canvas whose units the positions above use (null: no canvas was hit; units are pixels).
    Canvas* PressCanvas = nullptr;
    // The object that received the press, the one receiving drags, and the
    // object whose graphic is under the pointer now (down and up only).
    GameObject* Pressed = nullptr;
    GameObject* Dragged = nullptr;
    GameObject* Hit = nullptr;
    bool Dragging = false;
};

}  // namespace tt
