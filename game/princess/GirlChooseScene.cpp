/*
 * Starts the idle animation on each figure of the selection screen once, when the scene starts,
 * taking the holder's path from the shared figure table.
 */
#include "game/princess/GirlChooseScene.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/princess/Figure.h"
#include "game/shell/EngineParts.h"
#include "game/shell/SceneLoading.h"

#include <string>
#include <string_view>

namespace game {

void GirlChooseScene::Start() {
    engine::Node* canvas = FindCanvas();
    const std::string_view holderPath = FigureRootOf(Figure::Selection).holder;
    engine::Node* holder = canvas ? canvas->Find(holderPath) : nullptr;
    if (!holder) {
        engine::Log::Error("GirlChooseScene: there is no 'Canvas/" + std::string(holderPath) +
                           "' on the scene!");
        return;
    }
    // Going through the holder's children needs no princess count or catalogue. A child without an
    // animation holder or an Animator is skipped, and the rest still play.
    for (const auto& figure : holder->Children()) {
        engine::Node* animationHolder =
            FindFigurePart(figure.get(), FigurePart::AnimationHolder, Figure::Selection);
        if (auto* animator = animationHolder ? animationHolder->GetComponent<Animator>() : nullptr)
            animator->Play("PrincessIdleBlinking");
    }
}

} // namespace game

TIARA_REGISTER(game::GirlChooseScene)
