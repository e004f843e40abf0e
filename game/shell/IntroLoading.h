#pragma once
// A pre-splash intro whose animation event (or button) loads "Splash".

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class IntroLoading : public engine::Behaviour {
    TIARA_COMPONENT(IntroLoading)
public:
    void LoadSpashScreen();

    static void Reflect(engine::TypeBuilder<IntroLoading>& t) {
        t.Method("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
    }
};

} // namespace game
