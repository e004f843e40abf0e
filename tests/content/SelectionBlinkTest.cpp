// The selection's princesses idle and blink each on her own rhythm: run through the real scene,
// no two of them close their eyes at the same moments, and all four never blink at once.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "game/princess/Figure.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(SelectionBlink, EveryPrincessBlinksOnHerOwnRhythm) {
    const std::string saved = engine::Content::Root();
    engine::Content::SetRoot(TIARA_CONTENT_DIR);
    engine::AnimatorController::ClearCache();
    {
        engine::Engine eng;
        engine::LoadReport report;
        auto scene = engine::SceneFile::Load("scenes/GirlChoose.scene.json", "GirlChoose", report);
        ASSERT_TRUE(scene);
        ASSERT_TRUE(report.Ok()) << report.faults.front();
        eng.ReplaceActiveScene(std::move(scene));
        constexpr int kPrincesses = 4;
        std::vector<engine::Animator*> animators;
        std::vector<engine::Node*> eyes;
        for (int i = 0; i < kPrincesses; ++i) {
            engine::Node* root = eng.FindPath("Canvas/" + FigureRoot(Figure::Selection, i));
            ASSERT_NE(root, nullptr) << i;
            engine::Node* holder = FindFigurePart(root, FigurePart::AnimationHolder, Figure::Selection);
            auto* animator = holder ? holder->GetComponent<engine::Animator>() : nullptr;
            ASSERT_NE(animator, nullptr) << i;
            animator->Play("PrincessIdleBlinking");
            animators.push_back(animator);
            eyes.push_back(FindFigurePart(root, FigurePart::EyeOpenLeft, Figure::Selection));
        }
        // Twenty seconds at 60 frames a second: the frames on which each princess's eyes are shut.
        std::vector<std::set<int>> shut(kPrincesses);
        int allAtOnce = 0;
        for (int frame = 0; frame < 20 * 60; ++frame) {
            int closed = 0;
            for (int i = 0; i < kPrincesses; ++i) {
                animators[static_cast<std::size_t>(i)]->Advance(1.0f / 60.0f);
                if (eyes[static_cast<std::size_t>(i)]->LocalScale().y < 0.5f) {
                    shut[static_cast<std::size_t>(i)].insert(frame);
                    ++closed;
                }
            }
            allAtOnce += closed == kPrincesses;
        }
        EXPECT_EQ(allAtOnce, 0);
        for (int i = 0; i < kPrincesses; ++i) {
            const auto& mine = shut[static_cast<std::size_t>(i)];
            EXPECT_GE(mine.size(), 4u) << "princess " << i << " hardly blinks";
            for (int j = i + 1; j < kPrincesses; ++j) {
                const auto& theirs = shut[static_cast<std::size_t>(j)];
                int together = 0;
                for (int f : mine)
                    together += static_cast<int>(theirs.count(f));
                // A blink may now and then fall on another's; most of them must not.
                EXPECT_LT(together * 3, static_cast<int>(std::min(mine.size(), theirs.size())))
                    << "princesses " << i << " and " << j << " blink together";
            }
        }
    }
    engine::AnimatorController::ClearCache();
    engine::Prefabs::ClearCache();
    engine::Content::SetRoot(saved);
}

} // namespace
} // namespace game
