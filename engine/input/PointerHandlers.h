#pragma once
// Interfaces a component implements to hear the pointer. An event goes to the nearest node, from
// the one hit up through its ancestors, with an active and enabled component that implements the
// interface for that event (so a button inside a scroll view takes the click while the scroll view
// takes the drag).
//
// Press, release and drag events go to the objects the press found, even when the pointer has
// moved off them; a click comes only when the pointer is released over the object it pressed.

#include "engine/input/PointerEvent.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

} // namespace engine
