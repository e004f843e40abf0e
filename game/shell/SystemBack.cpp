#include "game/shell/SystemBack.h"

#include "game/shell/EngineParts.h"
#include "game/shell/SceneLoading.h"

namespace game {

void SystemBack::Update() {
    if (Platform::BackKeyDown() && ActiveSceneName() == "MapScene") LoadSceneLogged("HomeScene");
}

} // namespace game

TIARA_REGISTER(game::SystemBack)
