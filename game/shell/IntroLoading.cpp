/*
 * Passes one fixed scene name to the logged loader when called.
 */
#include "game/shell/IntroLoading.h"

#include "game/shell/SceneLoading.h"

namespace game {

void IntroLoading::LoadSpashScreen() {
    LoadSceneLogged("Splash");
}

} // namespace game

TIARA_REGISTER(game::IntroLoading)
