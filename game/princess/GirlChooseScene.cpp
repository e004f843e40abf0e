/*
 * Starts the idle blinking animation on the figures below the canvas's GirlsHolder when the screen
 * starts. The Animator is looked for on a figure's first child, and a figure whose first child
 * lacks one is passed over silently.
 */
#include "game/princess/GirlChooseScene.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/shell/EngineParts.h"
#include "game/shell/SceneLoading.h"

namespace game {

void GirlChooseScene::Start() {
    engine::Node* canvas = FindCanvas();
    engine::Node* holder = canvas ? canvas->Find("GirlsHolder") : nullptr;
    if (!holder) {
        engine::Log::Error("GirlChooseScene: there is no 'Canvas/GirlsHolder' on the scene!");
        return;
    }
    for (const auto& figure : holder->Children()) {
        engine::Node* animationHolder = figure->Child(0);
        if (auto* animator = animationHolder ? animationHolder->GetComponent<Animator>() : nullptr)
            animator->Play("PrincessIdleBlinking");
    }
}

} // namespace game

TIARA_REGISTER(game::GirlChooseScene)
