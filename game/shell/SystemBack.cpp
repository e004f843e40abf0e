/*
 * Polls the back key each frame and asks for a scene change only while the map is active.
 */
#include "game/shell/SystemBack.h"

#include "engine/input/Input.h"
#include "game/shell/SceneLoading.h"

namespace game {

void SystemBack::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Back) && ActiveSceneName() == "MapScene")
        LoadSceneLogged("HomeScene");
}

} // namespace game

TIARA_REGISTER(game::SystemBack)
