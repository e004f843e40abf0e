#pragma once
// Animation-event target that loads the pre-splash "Loading" scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class AnimEvents : public engine::Behaviour {
    TIARA_COMPONENT(AnimEvents)
public:
    void LoadScene();

    static void Reflect(engine::TypeBuilder<AnimEvents>& t) { t.Method("LoadScene", &AnimEvents::LoadScene); }
};

} // namespace game
