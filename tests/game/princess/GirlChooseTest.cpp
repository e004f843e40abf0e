// The princess selection screen on a fixture scene with two figures and a small catalogue.

#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "game/princess/Figure.h"
#include "game/princess/GirlChooseOnClick.h"
#include "game/shell/SoundSwitches.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using test::ShellWorld;

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        w.Boot("GirlChoose");
        w.Frame();
    }
    static std::string Root(int i) { return "Canvas/" + FigureRoot(Figure::Selection, i) + "/"; }
    engine::Node* Part(int i, FigurePart part) {
        return w.Path(Root(i) + std::string(FigurePath(part, Figure::Selection)));
    }
    engine::Image* Layer(int i, FigurePart part) { return Part(i, part)->GetComponent<engine::Image>(); }
    bool Active(int i, FigurePart part) { return Part(i, part)->ActiveSelf(); }

    ShellWorld w;
};

TEST_F(Selection, EveryFigureBlinksIdly) {
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(
            Part(i, FigurePart::AnimationHolder)->GetComponent<Animator>()->IsInState("PrincessIdleBlinking"))
            << i;
}

TEST_F(Selection, FiguresWearTheirDefaults) {
    // Princess 0: a default hair, the second lash style, her colours, the entry's own dress.
    EXPECT_EQ(Layer(0, FigurePart::HairFront)->sprite.path, "art/item.svg");
    for (FigurePart shadow : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
        EXPECT_TRUE(Active(0, shadow));
        EXPECT_EQ(Layer(0, shadow)->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    }
    for (FigurePart lash : {FigurePart::EyeLash2Left, FigurePart::EyeLash2Right}) {
        EXPECT_TRUE(Active(0, lash));
        EXPECT_EQ(Layer(0, lash)->sprite.path, "art/lash.svg");
    }
    EXPECT_FALSE(Active(0, FigurePart::EyeLashLeft));
    EXPECT_FALSE(Active(0, FigurePart::EyeLashRight));
    EXPECT_TRUE(Active(0, FigurePart::Blush));
    EXPECT_EQ(Layer(0, FigurePart::Blush)->color, (engine::Color{1, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(Layer(0, FigurePart::Dress)->sprite.path, "art/item.svg");

    // Princess 1: no default hair or lashes, so the figure keeps what was authored.
    EXPECT_EQ(Layer(1, FigurePart::HairFront)->sprite.path, "art/icon.svg");
    EXPECT_TRUE(Active(1, FigurePart::EyeLashLeft));
    EXPECT_FALSE(Active(1, FigurePart::EyeLash2Left));
    EXPECT_EQ(Layer(1, FigurePart::EyeLashLeft)->sprite.path, "art/item.svg");
}

TEST_F(Selection, TapStoresThePrincessErasesChoicesKeepsUnlocksAndGoesToTheMap) {
    auto& prefs = engine::Prefs();
    for (const char* key :
         {"Dress", "Shoes", "Socks", "Bag", "Hair", "Lipstick", "Blush", "Necklace", "BaseColorTiara"})
        prefs.SetInt(key, 1);
    prefs.SetString("GirlDressesUnlocked", "0,2,");
    prefs.SetString("LipsUnlocked", "1,");
    SoundSwitches::FlipSound(); // off: the selection's own click is heard anyway

    w.Get<GirlChooseOnClick>(Root(1) + "Tap")->OnPointerClick();
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->weldingSound->IsPlaying()) << "the entry's own sound";
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->buttonClick->IsPlaying());
    EXPECT_TRUE(w.Get<ParticleEffect>(Root(1) + "Tap/Particle")->IsPlaying());
    for (const char* key :
         {"Dress", "Shoes", "Socks", "Bag", "Hair", "Lipstick", "Blush", "Necklace", "BaseColorTiara"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetString("GirlDressesUnlocked"), "0,2,");
    EXPECT_EQ(prefs.GetString("LipsUnlocked"), "1,");

    w.Run(0.38);
    EXPECT_FALSE(w.Path("Canvas/Transition")->ActiveSelf());
    w.Run(0.05);
    EXPECT_TRUE(w.Path("Canvas/Transition")->ActiveSelf());
    w.Run(0.75);
    EXPECT_EQ(w.SceneName(), "GirlChoose");
    w.Run(0.05);
    EXPECT_EQ(w.SceneName(), "Map");

    w.Restart();
    EXPECT_EQ(engine::Prefs().GetInt("SelectedGirl", -1), 1) << "kept by the store";
    EXPECT_FALSE(engine::Prefs().HasKey("Dress")) << "the erase is kept too";
}

TEST_F(Selection, TappingTheSelectedPrincessAgainStillErasesHerChoices) {
    engine::Prefs().SetInt("SelectedGirl", 0);
    engine::Prefs().SetInt("Dress", 2);
    w.Get<GirlChooseOnClick>(Root(0) + "Tap")->OnPointerClick();
    EXPECT_FALSE(engine::Prefs().HasKey("Dress"));
    EXPECT_EQ(engine::Prefs().GetInt("SelectedGirl"), 0);
}

TEST(SelectionFaults, PrincessOutsideTheCatalogueIsLoggedAndLeftAsAuthored) {
    ShellWorld w;
    w.Boot("GirlChoose");
    auto* entry = w.Get<GirlChooseOnClick>("Canvas/" + FigureRoot(Figure::Selection, 1) + "/Tap");
    entry->girlIndex = 7;
    engine::LogCapture log;
    w.Frame();
    EXPECT_TRUE(log.Contains("'Canvas/" + FigureRoot(Figure::Selection, 7) + "' figure"));
    engine::Node* figure = w.Path("Canvas/" + FigureRoot(Figure::Selection, 1));
    EXPECT_EQ(FindFigurePart(figure, FigurePart::Dress, Figure::Selection)
                  ->GetComponent<engine::Image>()
                  ->sprite.path,
              "");
}

} // namespace
} // namespace game
