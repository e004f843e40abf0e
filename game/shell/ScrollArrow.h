#pragma once
// An arrow beside a horizontal list: while held it slides the list toward its end.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "game/shell/EngineParts.h"

namespace game {

enum class ScrollMovementDirection : int { Right = 0, Left = 1 };

class ScrollArrow : public engine::Behaviour {
    TIARA_COMPONENT(ScrollArrow)
public:
    engine::Ref<ScrollRect> scroll;
    ScrollMovementDirection direction = ScrollMovementDirection::Right;
    /// Movement per step in hundredths of the list's normalised width.
    float speed = 3;
    bool moving = false;

    void Move();
    void Stop();

    static void Reflect(engine::TypeBuilder<ScrollArrow>& t) {
        t.Field("scroll", &ScrollArrow::scroll)
            .Field("direction", &ScrollArrow::direction)
            .Field("speed", &ScrollArrow::speed)
            .Method("Move", &ScrollArrow::Move)
            .Method("Stop", &ScrollArrow::Stop);
    }

private:
    engine::Routine Moving();
    engine::RoutineHandle movingRoutine;
};

} // namespace game
