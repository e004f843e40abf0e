/*
 * Forwards the reflected method to the logged loader with a fixed scene name.
 */
#include "game/shell/AnimEvents.h"

#include "game/shell/SceneLoading.h"

namespace game {

void AnimEvents::LoadScene() {
    LoadSceneLogged("Loading");
}

} // namespace game

TIARA_REGISTER(game::AnimEvents)
