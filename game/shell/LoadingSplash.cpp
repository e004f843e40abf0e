#include "game/shell/LoadingSplash.h"

#include "game/shell/SceneLoading.h"

namespace game {

void LoadingSplash::Start() {
    StartRoutine(Fill());
}

engine::Routine LoadingSplash::Fill() {
    // Summing 0.01 in single precision passes 1 only on the 101st step.
    float value = 0;
    while (true) {
        co_await engine::Seconds(0.025f);
        value += 0.01f;
        if (bar) bar->SetFillAmount(value);
        if (!(value < 1.0f)) {
            LoadSceneLogged("Splash");
            co_return;
        }
    }
}

} // namespace game

TIARA_REGISTER(game::LoadingSplash)
