// The controllers and effects the game's scenes use: every file loads without a fault, offers the
// states the game plays by name, and the figure and panel machines move what they should.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/fx/EffectDefinition.h"
#include "engine/scene/Content.h"
#include "engine/ui/CanvasGroup.h"
#include "game/princess/Figure.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Content::Root();
        engine::Content::SetRoot(TIARA_CONTENT_DIR);
        // The tests judge a file by what its load writes to the log. A definition still in a cache
        // could come back without being parsed, and its faults would go unseen.
        engine::AnimatorController::ClearCache();
        engine::EffectDefinition::ClearCache();
    }
    void TearDown() override {
        engine::AnimatorController::ClearCache();
        engine::EffectDefinition::ClearCache();
        engine::Content::SetRoot(saved);
    }
    // Returns paths relative to the content root, such as "anim/menu.controller.json", which is
    // the form Load takes. Subfolders are not entered, a file named exactly like the suffix is
    // left out, and the order is whatever the file system gives.
    static std::vector<std::string> Files(const char* folder, const char* suffix) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(fs::path(TIARA_CONTENT_DIR) / folder)) {
            const std::string name = e.path().filename().string();
            if (name.size() > std::string(suffix).size() && name.ends_with(suffix))
                out.push_back(std::string(folder) + "/" + name);
        }
        return out;
    }
    fs::path saved;
};

TEST_F(ShippedContent, EveryControllerLoadsWithoutFaults) {
    const auto files = Files("anim", ".controller.json");
    // Without this, an empty folder would let the loop pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        // A new capture for each file, opened before the load, so a line found in it belongs to
        // the file in the trace.
        engine::LogCapture log;
        auto c = engine::AnimatorController::Load(file);
        ASSERT_TRUE(c);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_GE(c->defaultState, 0);
    }
}

TEST_F(ShippedContent, ControllersOfferTheStatesAndParametersTheGameUses) {
    // The names are looked up as text, so renaming a state or parameter in a controller would not
    // show at compile time. An empty list means that nothing of that kind is required of the file.
    struct Need {
        const char* file;
        std::vector<const char*> states;
        std::vector<const char*> parameters;
    };
    const std::vector<Need> needs = {
        {"anim/menu.controller.json", {"Closed", "Opening", "Open", "Closing"}, {"IsOpen"}},
        {"anim/popup.controller.json", {"Open"}, {"IsOpen"}},
        {"anim/loading.controller.json", {"Arriving"}, {}},
        {"anim/princess_idle.controller.json", {"PrincessIdleBlinking"}, {}},
        {"anim/transition.controller.json", {"Transition"}, {}},
        {"anim/scroll_menu.controller.json", {"OpenVerticalScrollMenu", "CloseVerticalScrollMenu"}, {}},
        {"anim/decoration_choices.controller.json", {"JewelryDecorationChoicesMenuOpen"}, {}},
        {"anim/clothing_change.controller.json", {}, {"change"}},
        {"anim/counter_screen.controller.json", {"CloseCounterScreen"}, {}},
        {"anim/daily_reward.controller.json", {"DailyRewardArrival", "DailyRewardDeparting"}, {}},
        {"anim/daily_reward_day.controller.json", {"DailyRewardDay"}, {}},
        {"anim/button_pulse.controller.json", {"Pulse"}, {"Press"}},
    };
    for (const auto& n : needs) {
        SCOPED_TRACE(n.file);
        auto c = engine::AnimatorController::Load(n.file);
        ASSERT_TRUE(c);
        // The lookups give an index, so 0 is a valid find and only a negative result is a miss.
        for (const char* s : n.states)
            EXPECT_GE(c->FindState(s), 0) << s;
        for (const char* p : n.parameters)
            EXPECT_GE(c->FindParameter(p), 0) << p;
    }
}

TEST_F(ShippedContent, EveryEffectLoadsWithoutFaultsAndItsPicturesExist) {
    const auto files = Files("fx", ".fx.json");
    ASSERT_GE(files.size(), 7u);
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        engine::LogCapture log;
        auto d = engine::EffectDefinition::Load(file);
        ASSERT_TRUE(d);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        for (const auto& e : d->emitters) {
            // The sprite is a path inside the content folder, and a wrong one is not covered by
            // the log check above, so its presence is tested separately.
            EXPECT_TRUE(engine::Content::Exists(e.sprite)) << e.sprite;
            EXPECT_TRUE(e.rate > 0 || !e.bursts.empty()) << "an emitter that never emits";
        }
    }
}

/// A bare figure with the parts the idle animation moves, as the game names them; its holder.
engine::Node* BuildFigure(engine::Scene& scene) {
    // AnimationHolder and the EyeOpen parts are looked up later but are not in the list, so they
    // have to come into being along with the parts that are added.
    engine::Node* root = scene.AddRoot("Princess0");
    for (game::FigurePart part :
         {game::FigurePart::EyeShadowLeft, game::FigurePart::EyeOutlineLeft,
          game::FigurePart::EyeLashesAndLinerLeft, game::FigurePart::EyeShadowRight,
          game::FigurePart::EyeOutlineRight, game::FigurePart::EyeLashesAndLinerRight})
        game::AddFigurePart(root, part, game::Figure::Selection);
    return game::FindFigurePart(root, game::FigurePart::AnimationHolder, game::Figure::Selection);
}

TEST_F(ShippedContent, IdleFigureBlinksBrieflyEveryCycle) {
    engine::Engine eng;
    engine::Node* holder = BuildFigure(eng.ActiveScene());
    engine::LogCapture log;
    auto* a = holder->AddComponent<engine::Animator>();
    a->controller.path = "anim/princess_idle.controller.json";
    // Play is called before any time passes, so the clip's targets have to be resolved here for
    // the empty log below to mean anything.
    a->Play("PrincessIdleBlinking");
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front(); // every target path exists
    // FindFigurePart is given the figure's root, as in BuildFigure, while the caller only holds
    // the animation holder.
    engine::Node* root = holder->Parent();
    engine::Node* eye = game::FindFigurePart(root, game::FigurePart::EyeOpenLeft, game::Figure::Selection);
    engine::Node* right = game::FindFigurePart(root, game::FigurePart::EyeOpenRight, game::Figure::Selection);
    // Starts at the scale of an open eye, so it can only go down.
    float smallest = 1;
    int closedFrames = 0;
    for (int frame = 0; frame < 2 * 240; ++frame) { // two 4 s cycles at 60 frames a second
        a->Advance(1.0f / 60.0f);
        smallest = std::min(smallest, eye->LocalScale().y);
        // The comparison adds 1 for a frame with the eye more than half shut and 0 otherwise.
        closedFrames += eye->LocalScale().y < 0.5f;
        EXPECT_FLOAT_EQ(eye->LocalScale().y, right->LocalScale().y);
        EXPECT_FLOAT_EQ(eye->LocalScale().x, 1);
    }
    // The three bounds belong together: the eye nearly shuts, stays so for more than a stray
    // frame, and across both cycles is shut for fewer than 30 frames.
    EXPECT_LT(smallest, 0.2f);
    EXPECT_GT(closedFrames, 2);
    EXPECT_LT(closedFrames, 2 * 15); // brief: under a quarter of a second per blink
}

TEST_F(ShippedContent, PopUpOpensAndIsClosedWellWithinItsClosingAllowance) {
    // No animation system is installed on this engine, so the animator moves only by the Advance
    // calls below.
    engine::Engine eng;
    engine::Node* popup = eng.ActiveScene().AddRoot("PopUpMessage");
    auto* group = popup->AddComponent<engine::CanvasGroup>();
    // The group sits on the pop-up itself and the scaled holder below it; both are made before the
    // animator is first used, so that its clip can find them.
    engine::Node* holder = popup->AddChild("AnimationHolder");
    auto* a = popup->AddComponent<engine::Animator>();
    a->controller.path = "anim/popup.controller.json";
    a->SetBool("IsOpen", true);
    // Half a second, enough to play the opening and to take the exit into "Open".
    for (int i = 0; i < 30; ++i)
        a->Advance(1.0f / 60.0f);
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(holder->LocalScale().x, 1);
    a->SetBool("IsOpen", false);
    for (int i = 0; i < 60; ++i)
        a->Advance(1.0f / 60.0f); // 1 s, inside the 1.2 s allowance
    EXPECT_TRUE(a->IsInState("Closed"));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

} // namespace
