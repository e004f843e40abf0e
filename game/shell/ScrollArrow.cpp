/*
 * Slides a scroll list in small timed steps from Move until Stop, with a sound alongside; the
 * `moving` flag and the routine handle together end the loop.
 */
#include "game/shell/ScrollArrow.h"

#include "engine/core/Find.h"
#include "game/shell/SoundManager.h"

#include <algorithm>

namespace game {

void ScrollArrow::Move() {
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->PlaySound("MoveMenu");
    moving = true;
    // Without this, a second Move would leave two loops running and double the speed.
    StopRoutine(movingRoutine);
    movingRoutine = StartRoutine(Moving());
}

void ScrollArrow::Stop() {
    if (auto* sound = engine::FindFirst<SoundManager>())
        if (AudioSource* source = sound->moveMenuSound.Get()) source->Stop();
    moving = false;
    StopRoutine(movingRoutine);
}

engine::Routine ScrollArrow::Moving() {
    while (moving) {
        if (ScrollRect* s = scroll.Get()) {
            engine::Vec2 p = s->NormalizedPosition();
            // At speed 3 a step is 0.03, so the full width takes about 34 steps; the clamp keeps
            // the position within 0 to 1.
            if (direction == ScrollMovementDirection::Right)
                p.x = std::min(p.x + speed / 100.0f, 1.0f);
            else
                p.x = std::max(p.x - speed / 100.0f, 0.0f);
            s->SetNormalizedPosition(p);
        }
        co_await engine::Seconds(0.01f);
    }
}

} // namespace game

TIARA_REGISTER(game::ScrollArrow)
