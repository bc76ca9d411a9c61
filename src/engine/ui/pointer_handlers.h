// Pointer handler interfaces. A Component implements the ones it wants; the
// UiSystem sends each event to the nearest object, starting at the graphic
// under the pointer and walking up the parents, that has an enabled component
// implementing the interface, and there to every such component. Called in
// frame phase 1 only.
#pragma once
#include "engine/ui/pointer_event_data.h"

namespace tt {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that got the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Sent when the pointer is released over the same object it pressed, unless
// a drag by another object (a scroll view around a button) took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// The drag receiver keeps receiving until release, even off its rect.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    // False starts the drag with the first movement (a joystick); true waits
    // until the pointer has moved UiSystem::dragThreshold() from the press.
    virtual bool UseDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace tt
