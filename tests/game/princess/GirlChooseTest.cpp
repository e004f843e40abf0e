// The princess selection screen on a fixture scene with two figures and a small catalogue.

#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "game/princess/GirlChooseOnClick.h"
#include "game/shell/SoundSwitches.h"
#include "tests/game/shell/ShellWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using test::ShellWorld;

constexpr const char* kHead = "AnimationHolder/Legs/Body/Neck/Head/";
constexpr const char* kEyes = "AnimationHolder/Legs/Body/Neck/Head/EyesHolder/";

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        w.Boot("GirlChoose");
        w.Frame();
    }
    std::string Figure(int i) { return "Canvas/GirlsHolder/Princess" + std::to_string(i) + "/"; }
    engine::Image* Layer(int i, const std::string& path) { return w.Get<engine::Image>(Figure(i) + path); }
    bool Active(int i, const std::string& path) { return w.Path(Figure(i) + path)->ActiveSelf(); }

    ShellWorld w;
};

TEST_F(Selection, EveryFigureBlinksIdly) {
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(w.Get<Animator>(Figure(i) + "AnimationHolder")->IsInState("PrincessIdleBlinking")) << i;
}

TEST_F(Selection, FiguresWearTheirDefaults) {
    // Princess 0: a default hair, the second lash style, her colours, the entry's own dress.
    EXPECT_EQ(Layer(0, std::string(kHead) + "HairFront")->sprite.path, "art/item.svg");
    for (const char* side : {"EyeHolderLeft", "EyeHolderRight"}) {
        const std::string shadow = std::string(kEyes) + side + "/EyeShadow";
        EXPECT_TRUE(Active(0, shadow)) << side;
        EXPECT_EQ(Layer(0, shadow)->color, (engine::Color{0.2f, 0.4f, 0.6f, 1})) << side;
        const std::string eye = std::string(side) == "EyeHolderLeft" ? "EyeOpenLeft" : "EyeOpenRight";
        const std::string lashes = std::string(kEyes) + side + "/" + eye + "/EyeLashesAndLiner/";
        EXPECT_TRUE(Active(0, lashes + "EyeLash2")) << side;
        EXPECT_FALSE(Active(0, lashes + "EyeLash")) << side;
        EXPECT_EQ(Layer(0, lashes + "EyeLash2")->sprite.path, "art/lash.svg");
    }
    EXPECT_TRUE(Active(0, std::string(kHead) + "Blush"));
    EXPECT_EQ(Layer(0, std::string(kHead) + "Blush")->color, (engine::Color{1, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(Layer(0, "AnimationHolder/Legs/Body/Dress")->sprite.path, "art/item.svg");

    // Princess 1: no default hair or lashes, so the figure keeps what was authored.
    EXPECT_EQ(Layer(1, std::string(kHead) + "HairFront")->sprite.path, "art/icon.svg");
    const std::string lashes = std::string(kEyes) + "EyeHolderLeft/EyeOpenLeft/EyeLashesAndLiner/";
    EXPECT_TRUE(Active(1, lashes + "EyeLash"));
    EXPECT_FALSE(Active(1, lashes + "EyeLash2"));
    EXPECT_EQ(Layer(1, lashes + "EyeLash")->sprite.path, "art/item.svg");
}

TEST_F(Selection, TapStoresThePrincessErasesChoicesKeepsUnlocksAndGoesToTheMap) {
    auto& prefs = engine::Prefs();
    for (const char* key :
         {"Dress", "Shoes", "Socks", "Bag", "Hair", "Lipstick", "Blush", "Necklace", "BaseColorTiara"})
        prefs.SetInt(key, 1);
    prefs.SetString("GirlDressesUnlocked", "0,2,");
    prefs.SetString("LipsUnlocked", "1,");
    SoundSwitches::FlipSound(); // off: the selection's own click is heard anyway

    w.Get<GirlChooseOnClick>(Figure(1) + "Tap")->OnPointerClick();
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->weldingSound->IsPlaying()) << "the entry's own sound";
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->buttonClick->IsPlaying());
    EXPECT_TRUE(w.Get<ParticleEffect>(Figure(1) + "Tap/Particle")->IsPlaying());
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
    w.Get<GirlChooseOnClick>(Figure(0) + "Tap")->OnPointerClick();
    EXPECT_FALSE(engine::Prefs().HasKey("Dress"));
    EXPECT_EQ(engine::Prefs().GetInt("SelectedGirl"), 0);
}

TEST(SelectionFaults, PrincessOutsideTheCatalogueIsLoggedAndLeftAsAuthored) {
    ShellWorld w;
    w.Boot("GirlChoose");
    auto* entry = w.Get<GirlChooseOnClick>("Canvas/GirlsHolder/Princess1/Tap");
    entry->girlIndex = 7;
    engine::LogCapture log;
    w.Frame();
    EXPECT_TRUE(log.Contains("'Canvas/GirlsHolder/Princess7' figure"));
    EXPECT_EQ(
        w.Get<engine::Image>("Canvas/GirlsHolder/Princess1/AnimationHolder/Legs/Body/Dress")->sprite.path,
        "");
}

} // namespace
} // namespace game
