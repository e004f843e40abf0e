#pragma once
// Stores when the game was left ("VremeQuit", the daily reward's key) on every pause and quit,
// whatever scene is showing, so the streak counts the days on which the game was opened also for
// a child who always leaves from the map. It lives with the services that outlive scenes, and
// starts storing once the home screen has decided today's streak (an ad over the start-up is not
// the child leaving).

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class TimeQuit : public engine::Behaviour {
    TIARA_COMPONENT(TimeQuit)
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace game
