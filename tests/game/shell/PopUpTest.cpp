// Menus, pop-ups, the yes/no dialog, scroll arrows, the rate prompt and the look of the grown-up
// check, on the fixture home scene.

#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParentalGate.h"
#include "engine/ui/Text.h"
#include "game/shell/ScrollArrow.h"
#include "tests/game/shell/ShellWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;

// Drives menus, pop-ups, scroll arrows and the rate prompt in a simulated game, then reads back
// node state, texts and stored values. PopUps boots the home scene anew for each test;
// RatePromptClicks adds a headless platform and opens the rate prompt on top of that. Time moves
// only when the world runs frames, 60 to the second, so waits are picked to land just before or
// just after a timer. Node and component pointers belong to the loaded scene and must not be used
// after Restart. The grown-up check needs no scene and builds its own world.
class PopUps : public ::testing::Test {
protected:
    void SetUp() override {
        // Rated already, so the home scene opens no prompt of its own.
        engine::Prefs().SetInt("alreadyRated", 1);
        w.Boot("HomeScene");
        // Boot loads the home scene but leaves its Start to the next frame, so one frame has to
        // pass before a test touches its components.
        w.Frame();
        menu = w.Get<MenuManager>("Canvas");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use menu
        // without checking it.
        ASSERT_NE(menu, nullptr);
    }
    // The path must name an existing node with a Menu, because the result is dereferenced
    // unchecked.
    bool IsOpen(const char* path) { return w.Get<Menu>(path)->IsOpen(); }
    bool Active(const char* path) { return w.Path(path)->ActiveSelf(); }
    std::string TextAt(const std::string& path) { return w.Get<engine::Text>(path)->text; }

    ShellWorld w;
    MenuManager* menu = nullptr;
};

TEST_F(PopUps, ShowMenuReplacesTheCurrentMenuAndReopensTheSameOne) {
    engine::Node* a = w.Path("Canvas/MenuA");
    engine::Node* b = w.Path("Canvas/MenuB");
    menu->ShowMenu(a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(IsOpen("Canvas/MenuA"));
    menu->ShowMenu(b);
    EXPECT_FALSE(a->ActiveSelf()) << "the current menu goes at once";
    EXPECT_FALSE(IsOpen("Canvas/MenuA"));
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(menu->currentMenu.Get(), b->GetComponent<Menu>());
    // MenuB is current already. Closing the current menu before opening the new one must not leave
    // it shut when both are the same.
    menu->ShowMenu(b);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_TRUE(IsOpen("Canvas/MenuB"));
    menu->CloseMenu(b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(menu->currentMenu.Get(), b->GetComponent<Menu>()) << "CloseMenu leaves currentMenu";
    // Null has to be accepted; surviving the call is the whole check.
    menu->CloseMenu(nullptr);
}

TEST_F(PopUps, MenuFillsItsParentOnceItWakes) {
    engine::Node* message = w.Path("Canvas/PopUps/PopUpMessage");
    EXPECT_EQ(message->Rect().sizeDelta, (engine::Vec2{800, 600})) << "as authored while it never was active";
    menu->ShowPopUpMenu(message);
    // Anchors on the parent's two corners with no size delta and no offset make the rect exactly
    // as large as the parent, whatever its resolution.
    const engine::RectData& r = message->Rect();
    EXPECT_EQ(r.anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(r.anchorMax, (engine::Vec2{1, 1}));
    EXPECT_EQ(r.sizeDelta, (engine::Vec2{0, 0}));
    EXPECT_EQ(r.anchoredPosition, (engine::Vec2{0, 0}));
}

TEST_F(PopUps, ClosedPopUpStaysForOnePointTwoSecondsWithIsOpenFalse) {
    engine::Node* message = w.Path("Canvas/PopUps/PopUpMessage");
    menu->ShowPopUpMessage("Title", "Body");
    EXPECT_TRUE(message->ActiveSelf());
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpMessage"));
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Title");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader"),
              "Body");
    menu->ClosePopUpMenu(message);
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpMessage"));
    // 1.18 s rounds to 71 frames (1.183 s) and the next 0.05 s adds 3, giving 74 (1.233 s). The
    // 1.2 s delay is 72 frames, so it ends between the two checks.
    w.Run(1.18);
    EXPECT_TRUE(message->ActiveSelf());
    w.Run(0.05);
    EXPECT_FALSE(message->ActiveSelf());
}

TEST_F(PopUps, ReopenedWithinTheClosingTimeIsStillDeactivatedByTheEarlierClose) {
    engine::Node* message = w.Path("Canvas/PopUps/PopUpMessage");
    menu->ShowPopUpMenu(message);
    menu->ClosePopUpMenu(message);
    w.Run(0.5);
    menu->ShowPopUpMenu(message);
    // 30 and 45 frames make 1.25 s since the close but only 0.75 s since the reopening, so it is
    // the first close that takes the node down. Showing a pop-up does not cancel a pending close.
    w.Run(0.75);
    EXPECT_FALSE(message->ActiveSelf());
}

TEST_F(PopUps, SecondPopUpLeavesTheFirstOpenAndBecomesCurrent) {
    menu->ShowPopUpMenu(w.Path("Canvas/PopUps/PopUpMessage"));
    menu->ShowPopUpMenu(w.Path("Canvas/PopUps/PopUpDialog"));
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpMessage"));
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpDialog"));
    // currentPopUpMenu holds just the newest pop-up; the one below stays active but is no longer
    // tracked there.
    EXPECT_EQ(menu->currentPopUpMenu.Get(), w.Get<Menu>("Canvas/PopUps/PopUpDialog"));
}

TEST_F(PopUps, CustomTextsGoToTheMessagePopUp) {
    menu->ShowPopUpMessageTitleText("Head");
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpMessage")) << "the title alone opens nothing";
    // In spite of its name this call opens PopUpMessage, not PopUpDialog. It fills TextMessage,
    // while ShowPopUpMessage writes its body into the TextHeader beside it.
    menu->ShowPopUpDialogCustomMessageText("Custom");
    EXPECT_TRUE(Active("Canvas/PopUps/PopUpMessage"));
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Head");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
              "Custom");
}

TEST_F(PopUps, DialogAnswersOnlyTheLastQuestionThenCloses) {
    std::vector<std::string> answers;
    menu->ShowPopUpDialog("First", "Question one?", [&] { answers.push_back("one"); });
    // Asked while the first question is still unanswered: the new texts and the new callback
    // replace the old ones.
    menu->ShowPopUpDialog("Watch video?", "Watch video to unlock item?", [&] { answers.push_back("two"); });
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"),
              "Watch video?");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextHeader"),
              "Watch video to unlock item?");
    engine::LogCapture log;
    auto* yes = w.Get<Button>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes");
    ShellWorld::Tap(yes);
    // Comparing the whole list shows both that the second callback ran exactly once and that the
    // first one never ran.
    EXPECT_EQ(answers, std::vector<std::string>{"two"});
    EXPECT_EQ(log.Count("authored yes"), 1u) << "the wiring from the scene file stays";
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpDialog")) << "closing starts right after the answer";
    w.Run(1.25);
    EXPECT_FALSE(Active("Canvas/PopUps/PopUpDialog"));
}

TEST_F(PopUps, EnableAndDisableObjects) {
    engine::Node* hint = w.Path("Canvas/Hint");
    menu->EnableObject(hint);
    EXPECT_TRUE(hint->ActiveSelf());
    engine::LogCapture log;
    menu->DisableObject(hint);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(log.Contains("Disable Object"));
    // Null nodes are ignored before anything is logged, so the count below stays at the one real
    // call.
    menu->EnableObject(nullptr);
    menu->DisableObject(nullptr);
    EXPECT_EQ(log.Count("Disable Object"), 1u);
}

TEST_F(PopUps, ScrollArrowsSlideWhileHeldAndStayWithinTheList) {
    auto* scroll = w.Get<ScrollRect>("Canvas/ScrollView");
    auto* right = w.Get<ScrollArrow>("Canvas/ArrowRight");
    auto* left = w.Get<ScrollArrow>("Canvas/ArrowLeft");
    // The right arrow moves 0.03 a step: 0.9, 0.93, 0.96, 0.99, then the end. The vertical
    // position is read back after setting, so the later check compares with what the list really
    // holds.
    scroll->SetNormalizedPosition({0.9f, 0.25f});
    const float vertical = scroll->NormalizedPosition().y;
    right->Move();
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->moveMenuSound->IsPlaying());
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.93f, 1e-6);
    w.Run(1.0);
    EXPECT_EQ(scroll->NormalizedPosition().x, 1.0f) << "held at the right end it stays at exactly 1";
    EXPECT_EQ(scroll->NormalizedPosition().y, vertical) << "the vertical part is kept";
    right->Stop();
    EXPECT_FALSE(engine::FindFirst<SoundManager>()->moveMenuSound->IsPlaying())
        << "the slide sound stops at once";
    EXPECT_FALSE(right->moving);

    // The left arrow has its own step of 0.04. Move takes one step and three frames take three
    // more, so the position goes from 1 to 0.84.
    left->Move();
    w.Frames(3);
    const float afterThree = scroll->NormalizedPosition().x;
    EXPECT_NEAR(afterThree, 1.0f - 4 * 0.04f, 1e-5) << "one step at once, then one per frame";
    left->Stop();
    w.Frames(10);
    EXPECT_EQ(scroll->NormalizedPosition().x, afterThree) << "stopped means stopped";
    left->Move();
    // From 0.84, sixty frames of 0.04 would go far below zero, so the list has to stop at exactly
    // 0.
    w.Run(1.0);
    EXPECT_EQ(scroll->NormalizedPosition().x, 0.0f);
}

class RatePromptClicks : public PopUps {
protected:
    void SetUp() override {
        // The URL opener is installed before the scene boots, and the rated mark is removed only
        // after the boot. Removing it earlier would let the home scene open a prompt of its own.
        w.WithPlatform();
        PopUps::SetUp();
        engine::Prefs().DeleteKey("alreadyRated");
        prompt = w.Path("Canvas/PopUps/PopUpRate");
        rate = prompt->GetComponent<Rate>();
        menu->ShowPopUpMenu(prompt);
        w.Frame();
        // All five stars start switched off, so any star found on later was filled by the click
        // under test.
        for (int n = 1; n <= 5; ++n)
            Star(n)->SetEnabled(false);
    }
    engine::Image* Star(int n) {
        return w.Get<engine::Image>(
            "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" +
            std::to_string(n) + "/Star");
    }
    std::vector<bool> Stars() {
        std::vector<bool> on;
        for (int n = 1; n <= 5; ++n)
            on.push_back(Star(n)->Enabled());
        return on;
    }

    engine::Node* prompt = nullptr;
    Rate* rate = nullptr;
};

TEST_F(RatePromptClicks, ThirdStarFillsThreeOpensTheStoreOnceAndCloses) {
    engine::LogCapture log;
    rate->RateClicked(3);
    EXPECT_EQ(Stars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(engine::Prefs().GetInt("alreadyRated"), 1);
    engine::ParentalGate* gate = w.urls->Gate();
    ASSERT_NE(gate, nullptr) << "a grown-up is asked before the store page opens";
    // The gate supplies its own right answer, which stands in for the grown-up and lets the store
    // page open.
    gate->Enter(gate->Answer());
    EXPECT_EQ(log.Count("Opening URL: https://play.google.com/store/apps/details?id=com.tiaraatelier.game"),
              1u);
    rate->RateClicked(5);
    EXPECT_EQ(w.urls->Gate(), nullptr) << "a second tap does nothing";
    EXPECT_EQ(Stars()[4], false);
    // 27 frames reach 0.45 s and 6 more reach 0.55 s, so closing starts about half a second after
    // the tap. The node then stays active for the usual 1.2 s.
    w.Run(0.45);
    EXPECT_TRUE(prompt->GetComponent<Menu>()->IsOpen());
    w.Run(0.1);
    EXPECT_FALSE(prompt->GetComponent<Menu>()->IsOpen());
    w.Run(1.25);
    EXPECT_FALSE(prompt->ActiveSelf());
    // From here prompt and rate point into a scene that is gone; only the store may be read.
    w.Restart();
    EXPECT_EQ(engine::Prefs().GetInt("alreadyRated"), 1) << "kept by the store";
}

TEST_F(RatePromptClicks, NumberOutsideOneToFiveOnlyMarksRated) {
    rate->RateClicked(0);
    // Two seconds outlast both the half-second wait and the 1.2 s closing time, so a prompt still
    // active means no close was started.
    w.Run(2.0);
    EXPECT_EQ(Stars(), (std::vector<bool>(5, false)));
    EXPECT_EQ(w.urls->Gate(), nullptr);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_EQ(Rate::alreadyRated, 1);
}

TEST_F(RatePromptClicks, NoThanksMarksRatedAndClosesWithoutTheStore) {
    rate->NoThanks();
    EXPECT_EQ(w.urls->Gate(), nullptr) << "no store page, so no grown-up check";
    EXPECT_FALSE(prompt->GetComponent<Menu>()->IsOpen());
    w.Run(1.25);
    EXPECT_FALSE(prompt->ActiveSelf());
    w.Restart();
    EXPECT_EQ(engine::Prefs().GetInt("alreadyRated"), 1) << "kept by the store";
}

TEST_F(RatePromptClicks, ShowRateMenuPlaysOpen) {
    rate->ShowRateMenu();
    EXPECT_TRUE(prompt->GetComponent<Animator>()->IsInState("Open"));
}

TEST(GrownUpCheck, IsDrawnWithTheGamesPanelKeysAndCloseButton) {
    ShellWorld w;
    // The style is read when a gate is built, so it has to be set before the gate is made.
    engine::ParentalGate::SetStyle(PlatformServices::GateStyle());
    auto gate = std::make_unique<engine::ParentalGate>([](bool) {});
    const std::pair<const char*, std::string> parts[] = {
        {"ParentalGate/Panel", "art/ui/popup.svg"},
        {"ParentalGate/Panel/Close", "art/ui/btn_close.svg"},
        {"ParentalGate/Panel/Answer0", "art/ui/panel.svg"},
        {"ParentalGate/Panel/Answer9", "art/ui/panel.svg"},
    };
    for (const auto& [path, picture] : parts) {
        auto* image = w.Get<engine::Image>(path);
        ASSERT_NE(image, nullptr) << path;
        EXPECT_EQ(image->sprite.path, picture) << path;
        // The picture is looked up in the real content folder, as the world's own root holds only
        // the fixtures.
        EXPECT_TRUE(std::filesystem::exists(test::RealContent() / picture)) << picture;
    }
    EXPECT_EQ(w.Get<engine::Text>("ParentalGate/Panel/Title")->outline,
              PlatformServices::GateStyle().titleOutline)
        << "the titles of the game's panels";
    EXPECT_EQ(w.Path("ParentalGate/Panel/Close/Label"), nullptr) << "the game's button needs no X";
    // The gate goes while the engine it lives in still exists, and then the shared style returns
    // to its default for later tests.
    gate.reset();
    engine::ParentalGate::SetStyle({});
}

} // namespace
} // namespace game
