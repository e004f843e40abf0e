#pragma once
// Pointer events wired to calls from data: each kind of event has its own list of calls
// ("pointerDown": [ { "target": ..., "component": ..., "method": ... } ], ...).
// It takes every kind of pointer event, so drags stop here rather than reach a scroll view above.

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    TIARA_COMPONENT(EventTrigger)
public:
    Event<> pointerDown;
    Event<> pointerUp;
    Event<> pointerClick;
    Event<> beginDrag;
    Event<> drag;
    Event<> endDrag;

    void OnPointerDown(const PointerEvent&) override { pointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { pointerUp.Invoke(); }
    void OnPointerClick(const PointerEvent&) override { pointerClick.Invoke(); }
    void OnBeginDrag(const PointerEvent&) override { beginDrag.Invoke(); }
    void OnDrag(const PointerEvent&) override { drag.Invoke(); }
    void OnEndDrag(const PointerEvent&) override { endDrag.Invoke(); }

    static void Reflect(TypeBuilder<EventTrigger>& t) {
        t.Field("pointerDown", &EventTrigger::pointerDown)
            .Field("pointerUp", &EventTrigger::pointerUp)
            .Field("pointerClick", &EventTrigger::pointerClick)
            .Field("beginDrag", &EventTrigger::beginDrag)
            .Field("drag", &EventTrigger::drag)
            .Field("endDrag", &EventTrigger::endDrag);
    }
};

} // namespace engine
