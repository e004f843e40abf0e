// The dress-up room's controller on the fixture room of tests/fixtures/dressup: a bare dress-up
// figure whose clothing layers carry their change effect, the item list, the category buttons, the
// check button, the pop-ups and the cover, with the services of its Boot scene. Princess 0 has a
// default for every garment; princess 1 has none, and her default shoes have a right picture but
// no left one. The third item of every wardrobe list is locked.

#include "game/dressup/DressUpGameManager.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Find.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/DemoAdsSdk.h"
#include "game/princess/Figure.h"
#include "game/shell/ItemList.h"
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
using Category = DressUpGameManager::Category;

// This prefix and kDialog end in a slash, so callers append a child's path straight after them,
// while kContent and kCheck name one node each and are used whole.
constexpr const char* kInterface = "Canvas/MenuHolder/AnimationHolder/DressUpInterface/";
constexpr const char* kContent =
    "Canvas/MenuHolder/AnimationHolder/DressUpInterface/ItemSelectScroll/Viewport/Content";
constexpr const char* kCheck = "Canvas/MenuHolder/AnimationHolder/CheckButton";
constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/";
constexpr const char* kClothesChime = "SideStonesAndClothesChosen";
constexpr const char* kChosenKeys[] = {"Dress", "Socks", "Shoes", "Bag"};

// Both the content root and the direct reading of the authored catalogue go through this path, so
// a test can compare the room's merged copy with the very file it was loaded from.
// TIARA_TEST_FIXTURES has to be defined by the build as the fixtures folder.
std::filesystem::path Fixtures() {
    return std::filesystem::path(TIARA_TEST_FIXTURES) / "dressup";
}

// Tests write the store first, then call Enter(), act through taps or the room's own methods, and
// read the result back from scene nodes, the store and the log. Enter() fills `room`, so nothing
// may use it earlier. After Restart() the old scene is gone and `room` still holds its address, so
// a test has to enter again before touching the room.
class DressUp : public ::testing::Test {
public:
    void SetUp() override {
        InstallSystems();
        UseFixtures();
    }
    // The prefab cache is reached through a static call and outlives the fixture object, so it is
    // emptied here to keep prefabs loaded from this fixture folder out of the next test.
    void TearDown() override {
        RemoveSystems();
        engine::Prefabs::ClearCache();
    }
    /// The room's animations (the bounce, the list, the cover) and sparkles run, as in the game.
    void InstallSystems() {
        // Both systems are installed on the engine that `w` holds at this moment. That is why
        // Restart() comes back here after w.Restart() rather than keeping the old pair.
        animation = engine::AnimationSystem::Install(*w.engine);
        effects = engine::ParticleEffectSystem::Install(*w.engine);
    }
    /// The scenes go while every system they use still exists.
    void RemoveSystems() {
        w.engine->UnloadAllScenes();
        effects.reset();
        animation.reset();
    }
    /// A normal quit and a fresh start on the same save.
    void Restart() {
        // The order matters: the scenes and systems of the old run go first, then the world
        // restarts, then new systems are installed, and at the end the content root and scene list
        // are set up again. The stored values stay, which lets tests check what a relaunch would
        // find.
        RemoveSystems();
        w.Restart();
        InstallSystems();
        UseFixtures();
    }
    void UseFixtures() {
        // The root is set before the cache is cleared and the scenes are scanned, so that names
        // such as "DressUpRoom" and "Map" resolve in the fixture folder and no prefab from another
        // root is reused.
        engine::Content::SetRoot(Fixtures());
        engine::Prefabs::ClearCache();
        w.scenes->Rescan();
    }
    /// The room with what is stored now, after its first frame; `princess` is stored as chosen.
    void Enter(int princess = -1) {
        // A negative princess writes nothing, so the store stays as the test left it. The choice
        // is stored before the boot because the room dresses her while it starts. The ASSERT below
        // ends this helper only, not the test that called it.
        if (princess >= 0) engine::Prefs().SetInt("SelectedGirl", princess);
        w.Boot("DressUpRoom");
        w.Frame();
        room = engine::FindFirst<DressUpGameManager>();
        ASSERT_NE(room, nullptr);
    }
    // The path is put together from the figure's own root and part tables, so the tests follow
    // those tables if a layer moves. The helpers below use the result without a null check, so
    // each part asked for has to exist in the fixture scene.
    engine::Node* Layer(FigurePart part) const {
        return w.Path("Canvas/" + FigureRoot(Figure::DressUp) + "/" +
                      std::string(FigurePath(part, Figure::DressUp)));
    }
    std::string Sprite(FigurePart part) const {
        return Layer(part)->GetComponent<engine::Image>()->sprite.path;
    }
    bool Shown(FigurePart part) const { return Layer(part)->ActiveSelf(); }
    engine::Node* Particle(FigurePart part) const { return Layer(part)->FindChild("Particle"); }
    engine::Node* Content() const { return w.Path(kContent); }
    // The entry comes from the list component rather than from the child index. The catalogue test
    // checks that the two agree for each entry.
    engine::Node* Entry(std::size_t i) const { return Content()->GetComponent<ItemList>()->Entry(i); }
    /// A tap on entry `i` of the list, as the child's finger gives it.
    void Tap(std::size_t i) const { ShellWorld::Tap(Entry(i)->GetComponent<Button>()); }
    void TapReset() const {
        ShellWorld::Tap(w.Get<Button>(std::string(kInterface) + "ItemSelectScroll/Reset"));
    }
    void Answer(const char* button) const {
        ShellWorld::Tap(w.Get<Button>(kDialog + std::string("ButtonsHolder/") + button));
    }
    engine::Node* SelectedMark(Category category) const {
        return w.Path(std::string(kInterface) + "CategorySelect/" +
                      DressUpGameManager::CategoryButton(category) + "/psSelected");
    }
    AudioSource* Source(const char* sound) const {
        return engine::FindFirst<SoundManager>()->SourceFor(sound);
    }

    // Members are destroyed in reverse order, so the world, declared first, outlives the two
    // systems installed on its engine even if a test ends early.
    ShellWorld w;
    std::unique_ptr<engine::AnimationSystem> animation;
    std::unique_ptr<engine::ParticleEffectSystem> effects;
    // Set by Enter() and owned by the scene, so it is good only until that scene is unloaded.
    DressUpGameManager* room = nullptr;
};

/// The layers a category dresses, and what each should show ("" for hidden).
struct Look {
    FigurePart part;
    std::string sprite;
};

// Checks the listed layers only; a part left out of the list is not looked at. For an empty sprite
// the test ends with the layer being hidden, since the picture a hidden layer still holds does not
// matter. So {ShoeLeft, ""} passes when the left shoe is inactive, whatever its image says.
void ExpectWears(const DressUp& t, const std::vector<Look>& look) {
    for (const Look& l : look) {
        SCOPED_TRACE(std::string(FigurePartKey(l.part)));
        EXPECT_EQ(t.Shown(l.part), !l.sprite.empty());
        if (!l.sprite.empty()) {
            EXPECT_EQ(t.Sprite(l.part), l.sprite);
        }
    }
}

// Turns a category into the layers it dresses. `b` counts for shoes alone, where `a` is the left
// picture and `b` the right: LayersOf(Shoes, "art/shoe_l1.svg", "art/shoe_r1.svg") gives two
// layers, every other category one. Bags leave the switch by break and use the return at the end,
// so each path returns a value.
std::vector<Look> LayersOf(Category category, const std::string& a, const std::string& b = "") {
    switch (category) {
    case Category::Dresses:
        return {{FigurePart::Dress, a}};
    case Category::Socks:
        return {{FigurePart::Socks, a}};
    case Category::Shoes:
        return {{FigurePart::ShoeLeft, a}, {FigurePart::ShoeRight, b}};
    case Category::Bags:
        break;
    }
    return {{FigurePart::Bag, a}};
}

constexpr Category kAll[] = {Category::Dresses, Category::Socks, Category::Shoes, Category::Bags};

// The stored positions alternate between 0 and 1 so that a garment read from another garment's key
// would show the wrong picture. Dress 1, for instance, must give dress1, while Bag 0 must give
// bag0.
TEST_F(DressUp, ComesInWearingTheWholeStoredLookWithItsOwnCopyOfTheWardrobe) {
    engine::Prefs().SetInt("Dress", 1);
    engine::Prefs().SetInt("Shoes", 0);
    engine::Prefs().SetInt("Socks", 1);
    engine::Prefs().SetInt("Bag", 0);
    engine::Prefs().SetInt("Hair", 1);
    engine::Prefs().SetInt("Lipstick", 0);
    engine::Prefs().SetInt("Bracelet", 1);
    // Unlocks are stored as positions, each followed by a comma. "2," names the third dress, the
    // one the fixture locks, so the flag found true further down can come from the store alone.
    engine::Prefs().SetString("GirlDressesUnlocked", "2,");
    Enter();
    ExpectWears(*this, {{FigurePart::Dress, "art/dress1.svg"},
                        {FigurePart::ShoeLeft, "art/shoe_l0.svg"},
                        {FigurePart::ShoeRight, "art/shoe_r0.svg"},
                        {FigurePart::Socks, "art/socks1.svg"},
                        {FigurePart::Bag, "art/bag0.svg"},
                        {FigurePart::MouthOpenHappyLipStick, "art/lip0.svg"},
                        {FigurePart::Head, "art/head.svg"}});
    EXPECT_EQ(Sprite(FigurePart::HairFront), "art/hair_m1.svg") << "the make-up pass comes after the clothes";
    EXPECT_EQ(Layer(FigurePart::Bracelet)->ChildCount(), 1u) << "the room shows the bracelet";
    for (FigurePart clothing :
         {FigurePart::Dress, FigurePart::Socks, FigurePart::ShoeLeft, FigurePart::ShoeRight, FigurePart::Bag})
        EXPECT_FALSE(Particle(clothing)->ActiveSelf()) << "no change effect at the door";

    EXPECT_TRUE(room->data.dresses[2].unlocked) << "the stored unlocks are merged into the room's copy";
    EXPECT_FALSE(room->data.socks[2].unlocked);
    // The catalogue is read from disk a second time here, which shows that merging the stored
    // unlocks changed the room's copy and not the file behind it.
    EXPECT_FALSE(GirlsData::LoadFile(Fixtures())->dresses[2].unlocked) << "the authored file is left alone";
    EXPECT_FALSE(w.Path(kCheck)->ActiveSelf());
    EXPECT_EQ(room->itemsScroll.Get(), Content());
    EXPECT_EQ(Content()->ChildCount(), 0u) << "no category is open yet";
}

// Each princess is entered with no garment stored, so the look comes from her own record. Eye
// shadow and blush differ from clothes: they stay shown for princess 1 too, the eye shadow in the
// colour her case expects, although each of her clothing layers is hidden.
TEST_F(DressUp, WithNothingStoredSheWearsHerOwnDefaults) {
    struct Case {
        int princess;
        std::vector<Look> look;
        Color eyeShadow;
    };
    const Case cases[] = {
        {0,
         {{FigurePart::Dress, "art/dress_default.svg"},
          {FigurePart::Socks, "art/socks_default.svg"},
          {FigurePart::Bag, "art/bag_default.svg"},
          {FigurePart::ShoeLeft, "art/shoe_default_l.svg"},
          {FigurePart::ShoeRight, "art/shoe_default_r.svg"},
          {FigurePart::MouthOpenHappyLipStick, ""}},
         {0.2f, 0.4f, 0.6f, 1}},
        // Nothing of her own: hidden, both shoes too although she has a right shoe's picture.
        {1,
         {{FigurePart::Dress, ""},
          {FigurePart::Socks, ""},
          {FigurePart::Bag, ""},
          {FigurePart::ShoeLeft, ""},
          {FigurePart::ShoeRight, ""},
          {FigurePart::MouthOpenHappyLipStick, ""}},
         {0.9f, 0.9f, 0.9f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.princess);
        Enter(c.princess);
        ExpectWears(*this, c.look);
        for (FigurePart shadow : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
            EXPECT_TRUE(Shown(shadow));
            EXPECT_EQ(Layer(shadow)->GetComponent<engine::Image>()->color, c.eyeShadow);
        }
        EXPECT_TRUE(Shown(FigurePart::Blush));
        // The next princess gets a freshly started game. Entering stored nothing but the chosen
        // girl, and the next Enter() overwrites that.
        Restart();
    }
}

TEST_F(DressUp, EachCategoryListsEveryItemInCatalogueOrderWithTheLockedOneMarked) {
    Enter();
    struct Case {
        Category category;
        std::vector<std::string> pictures;
    };
    const Case cases[] = {
        {Category::Dresses, {"art/dress0.svg", "art/dress1.svg", "art/dress2.svg"}},
        {Category::Socks, {"art/socks0.svg", "art/socks1.svg", "art/socks2.svg"}},
        {Category::Shoes, {"art/shoe_l0.svg", "art/shoe_l1.svg", "art/shoe_l2.svg"}},
        {Category::Bags, {"art/bag0.svg", "art/bag1.svg", "art/bag2.svg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DressUpGameManager::CategoryWord(c.category)));
        // Opened twice, and scrolled away between: one entry per item, back at the start.
        room->OpenCategory(c.category);
        // The list is moved by hand to 250 so that the position check after the second opening can
        // fail: without a reset it would still read 250 instead of 0.
        Content()->SetAnchoredPosition({0, 250});
        room->OpenCategory(c.category);
        // A frame passes before anything is counted, so the check sees the settled list. Opened
        // twice, it has to hold three entries and not six.
        w.Frame();
        ASSERT_EQ(Content()->ChildCount(), c.pictures.size());
        EXPECT_EQ(Content()->AnchoredPosition(), (engine::Vec2{0, 0}));
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            engine::Node* entry = Content()->Child(i);
            EXPECT_EQ(entry, Entry(i));
            // An entry's second child is its lock and the first holds the picture. Positions 0 and
            // 1 must show no lock, position 2 must show one, which follows the fixture's rule that
            // the third item is locked.
            EXPECT_EQ(entry->Child(1)->ActiveSelf(), i == 2) << "the lock marks the locked item only: " << i;
            // The dress hangs one level deeper; its hanger keeps the template's picture.
            const bool dress = c.category == Category::Dresses;
            const engine::Image* picture =
                (dress ? entry->Child(0)->Child(0) : entry->Child(0))->GetComponent<engine::Image>();
            EXPECT_EQ(picture->sprite.path, c.pictures[i]);
            EXPECT_TRUE(picture->preserveAspect);
            if (dress) {
                EXPECT_EQ(entry->Child(0)->GetComponent<engine::Image>()->sprite.path, "art/icon.svg");
            }
        }
        for (Category other : kAll)
            EXPECT_EQ(SelectedMark(other)->ActiveSelf(), other == c.category)
                << DressUpGameManager::CategoryWord(other);
        EXPECT_TRUE(w.Get<Animator>(std::string(kInterface) + "ItemSelectScroll")
                        ->IsInState("OpenVerticalScrollMenu"));
    }
    room->CloseSelectScroll();
    w.Frame();
    EXPECT_TRUE(
        w.Get<Animator>(std::string(kInterface) + "ItemSelectScroll")->IsInState("CloseVerticalScrollMenu"));
    EXPECT_EQ(Content()->ChildCount(), 3u) << "closing keeps the entries";
    // A word that belongs to no category matches none of the four marks, so each is switched off,
    // including the one for Bags that the last opening had left on.
    room->ControllSelectParticles("Hats");
    for (Category category : kAll)
        EXPECT_FALSE(SelectedMark(category)->ActiveSelf()) << "another word marks none";
}

TEST_F(DressUp, AnUnlockedItemGoesOnWithItsChangeEffectAndIsStoredAtOnce) {
    Enter();
    struct Case {
        Category category;
        const char* key;
        std::vector<Look> look;
    };
    const Case cases[] = {
        {Category::Dresses, "Dress", LayersOf(Category::Dresses, "art/dress1.svg")},
        {Category::Socks, "Socks", LayersOf(Category::Socks, "art/socks1.svg")},
        {Category::Shoes, "Shoes", LayersOf(Category::Shoes, "art/shoe_l1.svg", "art/shoe_r1.svg")},
        {Category::Bags, "Bag", LayersOf(Category::Bags, "art/bag1.svg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        room->OpenCategory(c.category);
        // The chime may still be sounding from the category before, so it is stopped first.
        // Playing after the tap then proves that this garment started it.
        Source(kClothesChime)->Stop();
        Tap(1);
        // Read before any frame has run, so the position must be stored inside the tap itself. The
        // fallback of -1 cannot be mistaken for position 1 if the key is missing.
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), 1);
        EXPECT_TRUE(w.Path(kCheck)->ActiveSelf());
        EXPECT_TRUE(Source(kClothesChime)->IsPlaying()) << "every garment that changes is heard";
        ExpectWears(*this, c.look);
        for (const Look& l : c.look) {
            ASSERT_TRUE(Particle(l.part)->ActiveSelf());
            EXPECT_TRUE(Particle(l.part)->GetComponent<ParticleEffect>()->IsPlaying());
        }
        // The particles are already checked before this frame, but the animator's state is read
        // only after it, once the animation system has had an update in which to enter "Change".
        w.Frame();
        for (const Look& l : c.look)
            EXPECT_TRUE(Layer(l.part)->GetComponent<Animator>()->IsInState("Change")) << "the bounce";
    }
    Restart(); // on the same save, as a relaunch
    for (const Case& c : cases)
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), 1) << c.key;
}

// The dress-up room writes positions and the contest reads them back, so this test ties the two
// rooms to the same keys and the same numbering. Socks use position 0 while the others use 1, so a
// mixed-up key would show a wrong picture.
TEST_F(DressUp, TheContestsLoaderPutsOnHerWhatSheChoseHere) {
    Enter();
    const std::pair<Category, std::size_t> choices[] = {
        {Category::Dresses, 1}, {Category::Socks, 0}, {Category::Shoes, 1}, {Category::Bags, 1}};
    for (const auto& [category, position] : choices) {
        room->OpenCategory(category);
        Tap(position);
    }
    // The contest's figure starts bare and its loader, in its own order, reads only the store.
    const FigureLookup figure(w.Path("Canvas"), Figure::DressUp, "the contest");
    FigureLayers layers;
    for (const FigurePartName& p : kFigureParts)
        layers.Set(p.part, figure.Find(p.part));
    // She is still wearing the choices from the taps, so each clothing layer is hidden and its
    // picture emptied first. Whatever shows afterwards was put there by the contest's loader and
    // is not left over from the room.
    for (FigurePart clothing : {FigurePart::Dress, FigurePart::Socks, FigurePart::ShoeLeft,
                                FigurePart::ShoeRight, FigurePart::Bag}) {
        Layer(clothing)->SetActive(false);
        Layer(clothing)->GetComponent<engine::Image>()->SetSprite("");
    }
    LookLoader(LookRoom::Contest, layers, room->data, room->makeUpData, room->jewelryData).LoadLook();
    ExpectWears(*this, {{FigurePart::Dress, "art/dress1.svg"},
                        {FigurePart::Socks, "art/socks0.svg"},
                        {FigurePart::ShoeLeft, "art/shoe_l1.svg"},
                        {FigurePart::ShoeRight, "art/shoe_r1.svg"},
                        {FigurePart::Bag, "art/bag1.svg"}});
}

// The cheer is drawn by chance, so the test asks only for some cheers and some silence. For a
// single shout with independent draws at four in ten, 40 silent taps would have a chance of 0.6 to
// the power 40, about one in a billion, and 40 cheers far less.
TEST_F(DressUp, NowAndThenAChoiceIsCheered) {
    Enter();
    room->OpenCategory(Category::Dresses);
    AudioSource* shout = engine::FindFirst<SoundManager>()->dressUpShouts.at(0).Get();
    int cheers = 0;
    for (int tap = 0; tap < 40; ++tap) {
        // Stopping the shout before each tap keeps one long shout from being counted twice. The
        // tap then alternates between dresses 0 and 1, so each tap picks a dress other than the
        // one just put on.
        shout->Stop();
        Tap(static_cast<std::size_t>(tap % 2));
        if (shout->IsPlaying()) ++cheers;
    }
    EXPECT_GT(cheers, 0);
    EXPECT_LT(cheers, 40) << "four choices in ten, on average";
}

TEST_F(DressUp, ResetTakesOneCategoryBackToHerDefaultAndForgetsOnlyItsKey) {
    struct Case {
        int princess;
        Category category;
        std::vector<Look> look;
    };
    const Case cases[] = {
        {0, Category::Dresses, LayersOf(Category::Dresses, "art/dress_default.svg")},
        {0, Category::Socks, LayersOf(Category::Socks, "art/socks_default.svg")},
        {0, Category::Shoes, LayersOf(Category::Shoes, "art/shoe_default_l.svg", "art/shoe_default_r.svg")},
        {0, Category::Bags, LayersOf(Category::Bags, "art/bag_default.svg")},
        // Without a default of her own the layer goes; without a left shoe both shoes go.
        {1, Category::Dresses, LayersOf(Category::Dresses, "")},
        {1, Category::Socks, LayersOf(Category::Socks, "")},
        {1, Category::Shoes, LayersOf(Category::Shoes, "", "")},
        {1, Category::Bags, LayersOf(Category::Bags, "")},
    };
    for (int princess : {0, 1}) {
        // All four clothing keys are stored before entering, so each reset has a choice to undo,
        // and the keys still waiting show that it touched no other. "Hair" is set as well, as a
        // key that no category here may remove.
        for (const char* key : kChosenKeys)
            engine::Prefs().SetInt(key, 0);
        engine::Prefs().SetInt("Hair", 0);
        Enter(princess);
        std::vector<std::string> gone;
        for (const Case& c : cases) {
            if (c.princess != princess) continue;
            SCOPED_TRACE(std::to_string(princess) + " " +
                         std::string(DressUpGameManager::CategoryWord(c.category)));
            room->OpenCategory(c.category);
            TapReset();
            // Keys already reset pile up in this list, and after each reset the store must lack
            // exactly those. After Dresses and Socks, for example, "Dress" and "Socks" must be
            // missing while "Shoes" and "Bag" are still there.
            gone.emplace_back(DressUpGameManager::StoreKey(c.category));
            ExpectWears(*this, c.look);
            for (const Look& l : c.look)
                if (!l.sprite.empty()) {
                    EXPECT_TRUE(Particle(l.part)->ActiveSelf()) << "with the change effect";
                }
            for (const char* key : kChosenKeys)
                EXPECT_EQ(engine::Prefs().HasKey(key), std::find(gone.begin(), gone.end(), key) == gone.end())
                    << key;
            EXPECT_TRUE(engine::Prefs().HasKey("Hair"));
        }
        Restart();
    }
    // The button resets only the category the list shows, and nothing once the list is cleared.
    engine::Prefs().SetInt("Bag", 1);
    engine::Prefs().SetInt("Dress", 1);
    Enter();
    room->OpenCategory(Category::Socks);
    TapReset();
    EXPECT_TRUE(engine::Prefs().HasKey("Bag"));
    EXPECT_TRUE(engine::Prefs().HasKey("Dress"));
    room->OpenCategory(Category::Dresses);
    // Dresses were open, so the reset button was set to act on them. Clearing the list must take
    // that action away too, or the next tap would delete "Dress" and put the default back on her.
    room->ClearItemsScroll();
    TapReset();
    EXPECT_TRUE(engine::Prefs().HasKey("Dress")) << "a cleared list leaves the button without an action";
    EXPECT_EQ(Sprite(FigurePart::Dress), "art/dress1.svg");
}

TEST_F(DressUp, ALockedItemOnlyAsksForAVideo) {
    Enter();
    struct Case {
        Category category;
        const char* itemKey;
        std::vector<Look> look; ///< still her defaults
    };
    const Case cases[] = {
        {Category::Dresses, "DressUp#Dresses#2", LayersOf(Category::Dresses, "art/dress_default.svg")},
        {Category::Socks, "DressUp#Socks#2", LayersOf(Category::Socks, "art/socks_default.svg")},
        {Category::Shoes, "DressUp#Shoes#2",
         LayersOf(Category::Shoes, "art/shoe_default_l.svg", "art/shoe_default_r.svg")},
        {Category::Bags, "DressUp#Bags#2", LayersOf(Category::Bags, "art/bag_default.svg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemKey);
        // The dialog from the category before would still be up, so it is hidden first. Finding it
        // active after the tap then shows that this locked item opened it.
        w.Path("Canvas/PopUps/PopUpDialog")->SetActive(false);
        room->OpenCategory(c.category);
        Tap(2);
        // The key has three parts split by '#': the room, the category's word and the position. It
        // is what the reward later uses to find the item, so the bags' third entry must give
        // "DressUp#Bags#2".
        EXPECT_EQ(AdsManager::watchVideoForItem, c.itemKey);
        EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpDialog")->ActiveSelf());
        EXPECT_EQ(w.Get<engine::Text>(kDialog + std::string("HeaderHolder/TextHeader"))->text,
                  "Watch video?");
        EXPECT_EQ(w.Get<engine::Text>(kDialog + std::string("ContentHolder/TextBG/TextHeader"))->text,
                  "Watch video to unlock item?");
        ExpectWears(*this, c.look);
        for (const Look& l : c.look)
            EXPECT_FALSE(Particle(l.part)->ActiveSelf());
        EXPECT_FALSE(engine::Prefs().HasKey(DressUpGameManager::StoreKey(c.category)));
        EXPECT_FALSE(w.Path(kCheck)->ActiveSelf());
    }
}

TEST_F(DressUp, WithoutAVideoYesShowsTheNotReadyMessageAndUnlocksNothing) {
    // The failing ad service is chosen before the scene boots and the manager is initialized. Two
    // seconds then pass so that its start is over by the time the locked dress is tapped.
    AdsSdk::UseDemo(AdsMode::Fail);
    Enter();
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    room->OpenCategory(Category::Dresses);
    Tap(2);
    // Capture starts after the set-up, so the messages checked below belong to the answer. The
    // first marks the not-ready branch; the second marks the branch that plays a video and must be
    // absent.
    engine::LogCapture log;
    Answer("ButtonYes");
    EXPECT_TRUE(log.Contains("PRIKAZI NIJE READY POPUP"));
    EXPECT_FALSE(log.Contains("GLEDA VIDEO ZA REWARD"));
    EXPECT_TRUE(log.Contains("Video reward is not available!")) << "the ad service checks again";
    EXPECT_TRUE(w.Get<Menu>("Canvas/PopUps/PopUpMessage")->IsOpen());
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader")->text,
        "VIDEO NOT READY");
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader")
            ->text,
        "Video not ready, please try again later!");
    EXPECT_FALSE(room->data.dresses[2].unlocked);
    EXPECT_TRUE(Entry(2)->Child(1)->ActiveSelf());
    EXPECT_FALSE(engine::Prefs().HasKey("GirlDressesUnlocked"));
    EXPECT_FALSE(engine::Prefs().HasKey("Dress"));
}

TEST_F(DressUp, ARewardUnlocksTheItemItNamesAndHidesALockOnlyInItsOwnList) {
    Enter();
    auto* ads = engine::FindFirst<AdsManager>();
    room->OpenCategory(Category::Socks);
    // The key is set by hand and names a dress while the list shows socks. Both have a locked
    // entry at position 2, so a lock hidden by position alone, without comparing the category,
    // would be caught here.
    AdsManager::watchVideoForItem = "DressUp#Dresses#2";
    ads->VideoRewarded();
    EXPECT_TRUE(room->data.dresses[2].unlocked);
    EXPECT_TRUE(Entry(2)->Child(1)->ActiveSelf()) << "entry 2 is a pair of socks, still locked";
    // Saving writes the whole list of open positions, not just the new one: dresses 0 and 1 were
    // open from the start, and 2 is added. The socks list is written at the same moment with its
    // own two.
    EXPECT_EQ(engine::Prefs().GetString("GirlDressesUnlocked"), "0,1,2,");
    EXPECT_EQ(engine::Prefs().GetString("GirlSocksUnlocked"), "0,1,") << "every wardrobe list is written";
    EXPECT_FALSE(engine::Prefs().HasKey("Dress")) << "the unlock does not put it on her";

    AdsManager::watchVideoForItem = "DressUp#Socks#2";
    ads->VideoRewarded();
    EXPECT_FALSE(Entry(2)->Child(1)->ActiveSelf()) << "the list shows the socks: their lock goes";
    EXPECT_EQ(engine::Prefs().GetString("GirlSocksUnlocked"), "0,1,2,");

    engine::LogCapture log;
    // The bags have three entries, positions 0 to 2, so 3 is the first one past the end. The key
    // after it names a list that does not exist. Both must be reported in the log and leave the
    // third bag locked.
    AdsManager::watchVideoForItem = "DressUp#Bags#3";
    ads->VideoRewarded();
    EXPECT_TRUE(log.Contains("is outside its list"));
    AdsManager::watchVideoForItem = "DressUp#Hats#1";
    ads->VideoRewarded();
    EXPECT_TRUE(log.Contains("has no list \"Hats\""));
    EXPECT_FALSE(room->data.bags[2].unlocked);

    room->OpenCategory(Category::Dresses);
    EXPECT_FALSE(Entry(2)->Child(1)->ActiveSelf()) << "reopened, the list shows the current flags";
    Tap(2);
    EXPECT_EQ(engine::Prefs().GetInt("Dress", -1), 2) << "now it is hers to choose";
}

TEST_F(DressUp, TheWayToTheMapCoversTheScreenAndKeepsEveryChoice) {
    for (const char* key : kChosenKeys)
        engine::Prefs().SetInt(key, 0);
    Enter();
    room->BackToMap();
    // The steps add up from the call: at 0.35 s the cover is still off, at 0.45 s it is up over
    // the old room, and at 1.15 s the map is loaded. A change to the waiting time or the cover's
    // length has to be matched here.
    w.Run(0.35);
    EXPECT_FALSE(w.Path("Canvas/Transition")->ActiveSelf()) << "the cover waits 0.4 s";
    w.Run(0.1);
    ASSERT_TRUE(w.Path("Canvas/Transition")->ActiveSelf());
    EXPECT_TRUE(w.Get<Animator>("Canvas/Transition")->IsInState("Transition"));
    EXPECT_EQ(w.SceneName(), "DressUpRoom");
    w.Run(0.7);
    EXPECT_EQ(w.SceneName(), "Map");
    for (const char* key : kChosenKeys)
        EXPECT_TRUE(engine::Prefs().HasKey(key)) << key;
}

TEST_F(DressUp, TheBackKeyLeadsToTheMap) {
    w.WithPlatform();
    Enter();
    engine::Input::InjectKey(engine::Key::Back);
    // The test above finds the map loaded 1.15 s after BackToMap(), so 1.3 s leaves room for the
    // same way out begun by the key.
    w.Run(1.3);
    EXPECT_EQ(w.SceneName(), "Map");
}

TEST_F(DressUp, TheBackKeyDuringAVideoIsTheVideosAndTheRewardStillUnlocks) {
    // An ad on screen puts the game in the background; leaving the room under it would lose the
    // reward the child is watching for.
    w.WithPlatform();
    AdsSdk::UseDemo(AdsMode::Demo);
    Enter();
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    engine::FindFirst<AdsManager>()->IsVideoRewardAvailable();
    room->OpenCategory(Category::Dresses);
    Tap(2);
    engine::LogCapture log;
    Answer("ButtonYes");
    ASSERT_TRUE(log.Contains("GLEDA VIDEO ZA REWARD"));
    engine::Input::InjectKey(engine::Key::Back);
    // This is the same wait that leads to the map in the test before, so still being in the room
    // shows that the key press was not taken by it. The ten seconds that follow give the demo
    // video time to reach its reward.
    w.Run(1.3);
    EXPECT_EQ(w.SceneName(), "DressUpRoom");
    w.Run(10.0);
    EXPECT_TRUE(log.Contains("VideoRewarded: unlocked Dresses 2"));
    EXPECT_TRUE(room->data.dresses[2].unlocked);
    EXPECT_EQ(engine::Prefs().GetString("GirlDressesUnlocked"), "0,1,2,");

    // With the video closed the back key is the room's again.
    auto* demo = dynamic_cast<DemoAdsSdk*>(&AdsSdk::Current());
    // Closing the ad from the test is offered by the demo service, so the current service is cast
    // to that type, and the test stops here if another one is in use.
    ASSERT_NE(demo, nullptr);
    demo->CloseShownAd();
    w.Run(0.1);
    engine::Input::InjectKey(engine::Key::Back);
    w.Run(1.3);
    EXPECT_EQ(w.SceneName(), "Map");
}

TEST_F(DressUp, HomeForgetsTheChosenClothesHairAndPiecesButNotTheMakeUpOrTheUnlocks) {
    // These nine are the chosen garments, hair and jewelry pieces. The second list stays, and its
    // names are close on purpose: "SideStones1Tiara" and "BaseColorNecklace" must survive although
    // "Tiara" and "Necklace" go.
    const char* forgotten[] = {"Dress", "Necklace", "Bracelet", "Hair", "Shoes",
                               "Bag",   "Tiara",    "Earrings", "Socks"};
    const char* kept[] = {
        "Blush", "EyeShadow", "EyeLash", "Lipstick", "SideStones1Tiara", "BaseColorNecklace", "SelectedGirl"};
    for (const char* key : forgotten)
        engine::Prefs().SetInt(key, 0);
    for (const char* key : kept)
        engine::Prefs().SetInt(key, 0);
    engine::Prefs().SetString("GirlDressesUnlocked", "2,");
    Enter();
    room->BackToHome();
    // The keys are checked before any frame runs, so BackToHome() has to delete them at once and
    // not when the home scene finally loads.
    for (const char* key : forgotten)
        EXPECT_FALSE(engine::Prefs().HasKey(key)) << key;
    for (const char* key : kept)
        EXPECT_TRUE(engine::Prefs().HasKey(key)) << key;
    EXPECT_EQ(engine::Prefs().GetString("GirlDressesUnlocked"), "2,");
    w.Run(1.2);
    EXPECT_EQ(w.SceneName(), "HomeScene");
}

TEST_F(DressUp, ANextSceneThatIsNotThereLeavesTheChildInTheRoomUncovered) {
    Enter();
    engine::LogCapture log;
    room->LoadNextLevel();
    // After 1.2 s the change has been tried and has failed. The cover stops blocking taps by then,
    // and half a second later its node is off as well.
    w.Run(1.2);
    EXPECT_TRUE(log.Contains("Can't load scene: ")) << "\"GroomChoose\" is not among the fixture's scenes";
    EXPECT_TRUE(log.Contains("GroomChoose"));
    EXPECT_EQ(w.SceneName(), "DressUpRoom");
    EXPECT_FALSE(w.Get<engine::CanvasGroup>("Canvas/Transition")->blocksRaycasts)
        << "taps reach the room again";
    w.Run(0.5);
    EXPECT_FALSE(w.Path("Canvas/Transition")->ActiveSelf());
    // Asked again, the cover takes the taps again while it is up.
    room->LoadNextLevel();
    // Half a second is past the 0.4 s wait, so the cover is up again. The first failure had turned
    // its blocking off, and this shows that a new request turns it back on.
    w.Run(0.5);
    EXPECT_TRUE(w.Path("Canvas/Transition")->ActiveSelf());
    EXPECT_TRUE(w.Get<engine::CanvasGroup>("Canvas/Transition")->blocksRaycasts);
}

TEST_F(DressUp, AStoredPositionOutsideItsListKeepsHerDefaultWithOneWarning) {
    // Each list has three entries, so 0 to 2 are valid, and the two values miss the range on
    // either side. The stored -1 must be reported like any other bad position, not taken for
    // "nothing stored". Shoes dress two layers, yet one warning is expected.
    engine::Prefs().SetInt("Dress", 7);
    engine::Prefs().SetInt("Shoes", -1);
    engine::LogCapture log;
    Enter();
    EXPECT_EQ(log.Count("stored \"Dress\" 7 is outside the dresses (3 entries)"), 1u);
    EXPECT_EQ(log.Count("stored \"Shoes\" -1 is outside the shoes (3 entries)"), 1u);
    ExpectWears(*this, {{FigurePart::Dress, "art/dress_default.svg"},
                        {FigurePart::ShoeLeft, "art/shoe_default_l.svg"}});
    EXPECT_EQ(engine::Prefs().GetInt("Dress", -1), 7) << "nothing stored is lost";
}

TEST_F(DressUp, ARoomWithoutItsCanvasSaysSoAndStaysQuiet) {
    engine::LogCapture log;
    // Enter() would load the usual room, so this scene is booted directly. The log capture is
    // opened before that because the message is written while the room starts.
    w.Boot("NoCanvas");
    w.Frame();
    auto* lost = engine::FindFirst<DressUpGameManager>();
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(log.Contains("DressUpGameManager: there is no 'Canvas' game object on the scene!"));
    // These calls need nodes that were not found at the start, and they have to return without
    // harm. Leaving must still work with no cover to show.
    lost->OpenCategory(Category::Dresses);
    lost->ChangeDress("art/dress0.svg", true);
    lost->BackToMap();
    w.Run(1.2);
    EXPECT_EQ(w.SceneName(), "Map") << "the way out still works";
}

} // namespace
} // namespace game
