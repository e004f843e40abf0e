// The make-up salon's controller on the fixture salon of tests/fixtures/look: a bare salon figure,
// the item list, the check button and the pop-ups, with the services of its Boot scene and the
// fixture catalogues (the third item of every make-up list is locked).

#include "game/makeup/MakeUpManager.h"

#include "engine/core/Find.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"
#include "game/ads/DemoAdsSdk.h"
#include "game/princess/Figure.h"
#include "game/shell/ItemList.h"
#include "tests/game/shell/ShellWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;
using Category = MakeUpManager::Category;

constexpr const char* kContent = "Canvas/InterfaceHolder/ItemSelectScroll/Viewport/Content";
// Ends in a slash because the salon path of a figure part is appended to it directly.
constexpr const char* kFigure = "Canvas/GirlHolder/PrincessFinalMakeUp/";

class Salon : public ::testing::Test {
public:
    void SetUp() override {
        engine::Content::SetRoot(std::filesystem::path(TIARA_TEST_FIXTURES) / "look");
        // Cached prefabs are dropped along with the change of content root, so none loaded from
        // another fixture folder is used here; TearDown does the same for the tests that follow.
        engine::Prefabs::ClearCache();
        w.scenes->Rescan();
    }
    void TearDown() override { engine::Prefabs::ClearCache(); }
    /// The salon with what is stored now, after its first frame.
    void Enter() {
        w.Boot("MakeUpSalon");
        w.Frame();
        // The controller is looked up afresh after each boot, since a test may enter more than
        // once. Stored values have to be set before this call to be part of the look she comes in
        // with.
        salon = engine::FindFirst<MakeUpManager>();
        ASSERT_NE(salon, nullptr);
    }
    engine::Node* Layer(FigurePart part) const {
        return w.Path(kFigure + std::string(FigurePath(part, Figure::Salon)));
    }
    engine::Image* ImageOf(FigurePart part) const { return Layer(part)->GetComponent<engine::Image>(); }
    // Goes through the list component, while other checks read the content's children directly;
    // the category test makes sure both give the same node.
    engine::Node* Entry(std::size_t i) const { return w.Path(kContent)->GetComponent<ItemList>()->Entry(i); }
    /// A tap on entry `i` of the list, as the child's finger gives it.
    void Tap(std::size_t i) const { ShellWorld::Tap(Entry(i)->GetComponent<Button>()); }
    void TapReset() const { ShellWorld::Tap(w.Get<Button>("Canvas/InterfaceHolder/ItemSelectScroll/Reset")); }
    void Open(Category category) const { salon->OpenCategory(category); }
    // Asks the source of one named sound, so other sounds playing at the same time do not matter.
    bool Playing(const char* sound) const {
        return engine::FindFirst<SoundManager>()->SourceFor(sound)->IsPlaying();
    }

    ShellWorld w;
    MakeUpManager* salon = nullptr;
};

TEST_F(Salon, ComesInWearingTheStoredLookWithItsOwnCopyOfTheCatalogue) {
    // Everything is stored before Enter, as the salon reads it on the way in. The unlock list is a
    // string of indices, each followed by a comma, here just eyelash 2.
    engine::Prefs().SetInt("Hair", 1);
    engine::Prefs().SetInt("Lipstick", 0);
    engine::Prefs().SetInt("Tiara", 0);
    engine::Prefs().SetString("EyeLashesUnlocked", "2,");
    Enter();
    EXPECT_EQ(ImageOf(FigurePart::HairFront)->sprite.path, "art/hair_m1.svg");
    EXPECT_TRUE(Layer(FigurePart::MouthOpenHappyLipStick)->ActiveSelf());
    EXPECT_EQ(ImageOf(FigurePart::MouthOpenHappyLipStick)->sprite.path, "art/lip0.svg");
    // The tiara shows as a child created under its layer, where hair and lipstick are pictures set
    // on theirs.
    EXPECT_EQ(Layer(FigurePart::Tiara)->ChildCount(), 1u);
    EXPECT_EQ(ImageOf(FigurePart::Head)->sprite.path, "art/head.svg") << "the selected princess's own skin";
    EXPECT_TRUE(salon->data.eyeLashes[2].unlocked) << "the stored unlocks are merged into the copy";
    EXPECT_FALSE(salon->data.hairs[2].unlocked);
    // A stored look alone does not bring up the check button; it appears with a choice made during
    // the visit.
    EXPECT_FALSE(w.Path("Canvas/CheckBtn")->ActiveSelf());
    EXPECT_EQ(salon->itemsScroll.Get(), w.Path(kContent));
}

TEST_F(Salon, EachCategoryListsItsItemsInCatalogueOrderWithTheLockedOnesMarked) {
    Enter();
    struct Case {
        Category category;
        std::size_t count;
        std::size_t locked;  ///< the one locked entry
        std::string picture; ///< the first entry's icon
        Color tint;          ///< of the first entry's icon: a colour at alpha 1, or none (white)
        bool preserveAspect;
    };
    const Case cases[] = {
        {Category::Hair, 3, 2, "art/hair_m0.svg", Color::White(), true},
        {Category::Blush, 3, 2, "art/icon.svg", {1, 0.4f, 0.4f, 1}, true},
        {Category::EyeShadow, 3, 2, "art/icon.svg", {0.5f, 0.2f, 0.8f, 1}, false},
        {Category::EyeLash, 3, 2, "art/lash0.svg", Color::White(), false},
        {Category::Lipstick, 2, 1, "art/lipicon0.svg", Color::White(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MakeUpManager::ItemKeyWord(c.category)));
        // Opened twice, and scrolled away between: one entry per item, back at the start.
        Open(c.category);
        // Scrolled well away from the start, so the position of (0, 0) below can only come from
        // opening the category again.
        w.Path(kContent)->SetAnchoredPosition({0, 250});
        Open(c.category);
        // The frame lets the first opening's entries go and the new ones be laid out before they
        // are counted.
        w.Frame();
        ASSERT_EQ(w.Path(kContent)->ChildCount(), c.count);
        EXPECT_EQ(w.Path(kContent)->AnchoredPosition(), (engine::Vec2{0, 0}));
        for (std::size_t i = 0; i < c.count; ++i) {
            engine::Node* entry = w.Path(kContent)->Child(i);
            EXPECT_EQ(entry, Entry(i));
            // An entry's first child is its icon and its second the lock mark.
            EXPECT_EQ(entry->Child(1)->ActiveSelf(), i == c.locked)
                << "the lock marks the locked item only: " << i;
            // Entries sit 90 units apart with the first at -45, so the three are at -45, -135 and
            // -225.
            EXPECT_EQ(entry->AnchoredPosition().y, -45.0f - 90.0f * static_cast<float>(i))
                << "one under another";
        }
        const engine::Image* icon = Entry(0)->Child(0)->GetComponent<engine::Image>();
        EXPECT_EQ(icon->sprite.path, c.picture);
        EXPECT_EQ(icon->preserveAspect, c.preserveAspect);
        EXPECT_EQ(icon->color, c.tint);
        EXPECT_TRUE(
            w.Get<Animator>("Canvas/InterfaceHolder/ItemSelectScroll")->IsInState("OpenVerticalScrollMenu"));
    }
    // The last case leaves two lipsticks listed. The sum is 180, which reaches 45 units past the
    // second entry at -135.
    EXPECT_EQ(w.Path(kContent)->SizeDelta().y, 45 + 40 + 90 + 5) << "the content holds both lipsticks";
    salon->CloseSelectScroll();
    w.Frame();
    EXPECT_TRUE(
        w.Get<Animator>("Canvas/InterfaceHolder/ItemSelectScroll")->IsInState("CloseVerticalScrollMenu"));
    // Closing only plays the animation; emptying the list is the separate ClearItemScroll.
    EXPECT_EQ(w.Path(kContent)->ChildCount(), 2u) << "closing keeps the entries";
}

TEST_F(Salon, AnUnlockedItemIsPutOnHerAndStoredAtOnce) {
    Enter();
    struct Case {
        Category category;
        std::size_t position;
        const char* key;
        // Whether choosing an item plays the chime. Hair is the one category that stays without
        // it.
        bool chimes;
        std::function<void(Salon&)> check;
    };
    const Case cases[] = {
        {Category::Hair, 0, "Hair", false,
         [](Salon& s) { EXPECT_EQ(s.ImageOf(FigurePart::HairFront)->sprite.path, "art/hair_m0.svg"); }},
        {Category::Blush, 1, "Blush", true,
         [](Salon& s) {
             EXPECT_EQ(s.ImageOf(FigurePart::Blush)->color, (Color{0.2f, 0.6f, 0.7f, 0.5f}));
         }},
        {Category::EyeShadow, 1, "EyeShadow", true,
         [](Salon& s) {
             // One choice has to reach both eyes, with the catalogue's alpha of 0.7 kept.
             for (FigurePart side : {FigurePart::EyeShadowLeft, FigurePart::EyeShadowRight}) {
                 EXPECT_TRUE(s.Layer(side)->ActiveSelf());
                 EXPECT_EQ(s.ImageOf(side)->color, (Color{0.1f, 0.6f, 0.3f, 0.7f}));
             }
         }},
        {Category::EyeLash, 0, "EyeLash", true,
         [](Salon& s) {
             EXPECT_TRUE(s.Layer(FigurePart::EyeLashLeft)->ActiveSelf());
             EXPECT_EQ(s.ImageOf(FigurePart::EyeLashRight)->sprite.path, "art/lash0.svg");
             // Chosen lashes use one pair of layers and her default lashes another, so the default
             // pair must be hidden or both would show together.
             EXPECT_FALSE(s.Layer(FigurePart::EyeLash2Left)->ActiveSelf());
             EXPECT_FALSE(s.Layer(FigurePart::EyeLash2Right)->ActiveSelf());
         }},
        {Category::Lipstick, 0, "Lipstick", true,
         [](Salon& s) {
             EXPECT_EQ(s.ImageOf(FigurePart::MouthOpenHappyLipStick)->sprite.path, "art/lip0.svg");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Open(c.category);
        // Silenced first, so a chime left from the case before cannot pass for this one's.
        engine::FindFirst<SoundManager>()->SourceFor("MakeUpChosen")->Stop();
        Tap(c.position);
        // Read right after the tap, before any fade has run: the choice is stored at once. The
        // fallback of -1 tells a missing key from a stored position 0.
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), static_cast<int>(c.position));
        EXPECT_TRUE(w.Path("Canvas/CheckBtn")->ActiveSelf());
        EXPECT_EQ(Playing("MakeUpChosen"), c.chimes);
        EXPECT_TRUE(w.Get<ParticleEffect>("Canvas/GirlHolder/Sparkles")->IsPlaying());
        // Longer than the colour fades, which take twenty steps of 0.02 s, or 0.4 s. The hair
        // needs no waiting for its check, because its new picture is set in the moment of the tap.
        w.Run(0.7); // the fades
        c.check(*this);
    }
    // All five keys are read again together, which also shows that no later choice overwrote an
    // earlier one's key.
    w.Restart(); // on the same save, as a relaunch
    for (const Case& c : cases)
        EXPECT_EQ(engine::Prefs().GetInt(c.key, -1), static_cast<int>(c.position)) << c.key;
}

TEST_F(Salon, TheHairCrossFadesAndANewStyleRestartsFromThePictureShown) {
    Enter();
    engine::Image* front = ImageOf(FigurePart::HairFront);
    engine::Image* overlay = ImageOf(FigurePart::HairFrontMorph);
    const std::string before = front->sprite.path;
    salon->ChangeHair("art/hair_m0.svg");
    EXPECT_EQ(front->sprite.path, "art/hair_m0.svg");
    EXPECT_EQ(overlay->sprite.path, before);
    // The first step runs within the call itself. Each rise adds 0.05 to the front and takes 0.025
    // from the overlay, hence 0.975.
    EXPECT_EQ(front->color, (Color{1, 1, 1, 0.05f})) << "the new hair rises in the frame of the tap";
    EXPECT_EQ(overlay->color, (Color{1, 1, 1, 0.975f}));
    // About ten steps in, so the second style arrives while the first is still rising.
    w.Run(0.2);
    salon->ChangeHair("art/hair_m1.svg");
    // The overlay takes the picture the front had at that moment, hair_m0, and not the older one
    // it was still fading out.
    EXPECT_EQ(overlay->sprite.path, "art/hair_m0.svg") << "the overlay starts from what was shown";
    EXPECT_EQ(overlay->color, (Color{1, 1, 1, 0.975f}));
    EXPECT_EQ(salon->RunningRoutineCount(), 1) << "the first fade was stopped";
    // A step every 0.02 s, two frames at 60 a second: 19 more rises, 9 falls, then clear.
    w.Frames(38);
    EXPECT_NEAR(front->color.a, 1.0f, 1e-5f);
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-5f);
    // The overlay now falls alone, by 0.06 a step: 0.5 to 0.44.
    w.Frames(2);
    EXPECT_NEAR(overlay->color.a, 0.44f, 1e-5f);
    // Eight more steps make nine falls, 0.5 - 9 * 0.06 = -0.04. The step after that sets the alpha
    // to exactly 0 and ends the routine.
    w.Frames(16);
    EXPECT_NEAR(overlay->color.a, -0.04f, 1e-5f) << "the last fall goes just below zero";
    w.Frames(2);
    EXPECT_EQ(overlay->color, (Color{1, 1, 1, 0})) << "then clear";
    EXPECT_EQ(salon->RunningRoutineCount(), 0);
    EXPECT_EQ(front->sprite.path, "art/hair_m1.svg");
    EXPECT_NEAR(front->color.a, 1.0f, 1e-5f);
}

TEST_F(Salon, TwoBlushesTappedQuicklyEndOnTheSecond) {
    Enter();
    salon->ChangeBlush({1, 0, 0, 1});
    // Leaves the first fade unfinished, so the red one would still pull at the colour if the
    // second call did not replace it.
    w.Frames(5);
    salon->ChangeBlush({0, 0, 1, 0.5f});
    // 36 frames are 18 steps, too few to arrive. The four after them complete the twenty, and the
    // colour must then be the second one, with its alpha of 0.5.
    w.Frames(36);
    EXPECT_FALSE(ImageOf(FigurePart::Blush)->color == (Color{0, 0, 1, 0.5f})) << "twenty steps of 0.02 s";
    w.Frames(4);
    EXPECT_EQ(ImageOf(FigurePart::Blush)->color, (Color{0, 0, 1, 0.5f}));
}

TEST_F(Salon, ResetTakesOneCategoryBackToHerDefaultAndForgetsOnlyItsKey) {
    // All five categories start with a stored choice, so each reset has a key to remove and four
    // others it could wrongly touch.
    for (const char* key : {"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick"})
        engine::Prefs().SetInt(key, 0);
    Enter();
    struct Case {
        Category category;
        const char* key;
        std::function<void(Salon&)> check;
    };
    const Case cases[] = {
        {Category::Lipstick, "Lipstick",
         [](Salon& s) { EXPECT_FALSE(s.Layer(FigurePart::MouthOpenHappyLipStick)->ActiveSelf()); }},
        {Category::Hair, "Hair",
         [](Salon& s) { EXPECT_EQ(s.ImageOf(FigurePart::HairFront)->sprite.path, "art/hair_default.svg"); }},
        {Category::Blush, "Blush",
         [](Salon& s) {
             EXPECT_EQ(s.ImageOf(FigurePart::Blush)->color, (Color{1, 0.5f, 0.5f, 0.8f}));
         }},
        {Category::EyeShadow, "EyeShadow",
         [](Salon& s) {
             EXPECT_EQ(s.ImageOf(FigurePart::EyeShadowLeft)->color, (Color{0.2f, 0.4f, 0.6f, 1}));
         }},
        {Category::EyeLash, "EyeLash",
         [](Salon& s) {
             // The reverse of choosing a lash: the default pair of layers comes back and the
             // chosen pair is hidden.
             EXPECT_TRUE(s.Layer(FigurePart::EyeLash2Left)->ActiveSelf());
             EXPECT_EQ(s.ImageOf(FigurePart::EyeLash2Left)->sprite.path, "art/lash_default.svg");
             EXPECT_FALSE(s.Layer(FigurePart::EyeLashLeft)->ActiveSelf());
         }},
    };
    // Grows by one key per case. After each reset a key must exist exactly when it is not in this
    // list, so earlier resets are checked again as well.
    std::vector<std::string> gone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Open(c.category);
        // A choice still fading in must not undo the reset.
        Tap(1);
        // Stopped between the tap and the reset, so that a chime heard afterwards could only come
        // from the reset.
        engine::FindFirst<SoundManager>()->SourceFor("MakeUpChosen")->Stop();
        TapReset();
        gone.emplace_back(c.key);
        // Waits longer than a colour fade takes, so one left running would have changed her look
        // by the time of the check.
        w.Run(0.7);
        c.check(*this);
        for (const char* key : {"Hair", "Blush", "EyeShadow", "EyeLash", "Lipstick"})
            EXPECT_EQ(engine::Prefs().HasKey(key), std::find(gone.begin(), gone.end(), key) == gone.end())
                << key;
        EXPECT_FALSE(Playing("MakeUpChosen")) << "a reset is silent";
    }
    // The button resets only the category the list shows.
    Open(Category::Blush);
    // Written straight to the store, without opening its category, so the list still shows blushes
    // when the button is tapped.
    engine::Prefs().SetInt("Lipstick", 1);
    TapReset();
    EXPECT_TRUE(engine::Prefs().HasKey("Lipstick"));
    // Clearing also drops the button's action. Without that, the next tap would still reset Blush,
    // the category opened last.
    salon->ClearItemScroll();
    engine::Prefs().SetInt("Blush", 1);
    TapReset();
    EXPECT_TRUE(engine::Prefs().HasKey("Blush")) << "a cleared list leaves the button without an action";
}

TEST_F(Salon, ALockedItemAsksForAVideoAndChangesNothing) {
    Enter();
    // Her default lashes are on the second pair of layers, so that is the picture which must not
    // change.
    const std::string lash = ImageOf(FigurePart::EyeLash2Left)->sprite.path;
    Open(Category::EyeLash);
    Tap(2);
    // The request names the salon, the list and the item's index, joined by #. The list name is
    // the request's own: eyelashes are "Mascaras" here but "EyeLashesUnlocked" in the store.
    EXPECT_EQ(AdsManager::watchVideoForItem, "MakeUpSalon#Mascaras#2");
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpDialog")->ActiveSelf());
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader")->text,
        "Watch video?");
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextHeader")
            ->text,
        "Watch video to unlock item?");
    EXPECT_EQ(ImageOf(FigurePart::EyeLash2Left)->sprite.path, lash);
    EXPECT_FALSE(engine::Prefs().HasKey("EyeLash"));
    EXPECT_FALSE(w.Path("Canvas/CheckBtn")->ActiveSelf());

    struct Prefix {
        Category category;
        std::size_t position;
        const char* key;
    };
    // Each tap on a locked item replaces the request before it, so only the latest one is ever
    // pending.
    for (const Prefix& p : {Prefix{Category::Hair, 2, "MakeUpSalon#Hairs#2"},
                            Prefix{Category::Blush, 2, "MakeUpSalon#Blushes#2"},
                            Prefix{Category::EyeShadow, 2, "MakeUpSalon#EyeShadows#2"},
                            Prefix{Category::Lipstick, 1, "MakeUpSalon#Lipsticks#1"}}) {
        Open(p.category);
        Tap(p.position);
        EXPECT_EQ(AdsManager::watchVideoForItem, p.key);
    }
}

TEST_F(Salon, WithoutAVideoYesShowsTheNotReadyMessageForEveryCategoryLipsticksToo) {
    // Chosen before the salon and its ads start up, so that the service is already the failing one
    // when it is initialized.
    AdsSdk::UseDemo(AdsMode::Fail);
    Enter();
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    for (Category category : {Category::Hair, Category::Lipstick}) {
        SCOPED_TRACE(std::string(MakeUpManager::ItemKeyWord(category)));
        // Hidden by hand, because the first category's message would otherwise still be open and
        // the second pass would prove nothing.
        w.Path("Canvas/PopUps/PopUpMessage")->SetActive(false);
        Open(category);
        Tap(category == Category::Lipstick ? 1 : 2);
        // A fresh capture in each pass, begun after the item is tapped, so it holds only what the
        // Yes button causes.
        engine::LogCapture log;
        ShellWorld::Tap(
            w.Get<Button>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes"));
        EXPECT_TRUE(log.Contains("PRIKAZI NIJE READY POPUP"));
        EXPECT_FALSE(log.Contains("GLEDA VIDEO ZA REWARD"));
        EXPECT_TRUE(log.Contains("Video reward is not available!")) << "the ad service checks again";
        EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpMessage")->ActiveSelf());
        EXPECT_TRUE(w.Get<Menu>("Canvas/PopUps/PopUpMessage")->IsOpen());
        EXPECT_EQ(
            w.Get<engine::Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader")
                ->text,
            "VIDEO NOT READY");
        EXPECT_EQ(w.Get<engine::Text>(
                       "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader")
                      ->text,
                  "Video not ready, please try again later!");
    }
    // A failed video must neither unlock the hair in the salon's copy nor write an unlock list to
    // the store.
    EXPECT_FALSE(salon->data.hairs[2].unlocked);
    EXPECT_FALSE(engine::Prefs().HasKey("HairsUnlocked"));
}

TEST_F(Salon, AWatchedVideoUnlocksExactlyTheLastItemAskedFor) {
    Enter();
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    // Called for its effect: the result is dropped and the flag videoReady is checked in its
    // place.
    engine::FindFirst<AdsManager>()->IsVideoRewardAvailable();
    ASSERT_TRUE(AdsManager::videoReady);

    Open(Category::Blush);
    // A declined request stays behind until the eyelash request replaces it. The checks on the
    // blushes further down show that the video paid for the eyelash only.
    Tap(2); // asked, then no
    ShellWorld::Tap(w.Get<Button>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonNo"));
    Open(Category::EyeLash);
    Tap(2);
    engine::LogCapture log;
    ShellWorld::Tap(w.Get<Button>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes"));
    EXPECT_TRUE(log.Contains("GLEDA VIDEO ZA REWARD"));
    // The cast relies on the demo service being the current one; it gives access to the ad being
    // shown and to closing it.
    auto& demo = static_cast<DemoAdsSdk&>(AdsSdk::Current());
    ASSERT_NE(demo.Showing(), 0u);
    // The ad has to run its time before it is closed; the unlock is then looked for one frame
    // later.
    w.Run(10.1); // watched to the end
    demo.CloseShownAd();
    w.Frame();
    EXPECT_TRUE(salon->data.eyeLashes[2].unlocked);
    EXPECT_FALSE(salon->data.blushes[2].unlocked);
    EXPECT_FALSE(Entry(2)->Child(1)->ActiveSelf()) << "its lock mark goes";
    // The store holds the whole list of unlocked indices, not just the new one. The blushes' list
    // is written too, without index 2.
    EXPECT_EQ(engine::Prefs().GetString("EyeLashesUnlocked"), "0,1,2,");
    EXPECT_EQ(engine::Prefs().GetString("BlushesUnlocked"), "0,1,");
    EXPECT_FALSE(engine::Prefs().HasKey("EyeLash")) << "the unlock does not put it on her";

    Tap(2);
    EXPECT_EQ(engine::Prefs().GetInt("EyeLash", -1), 2) << "now it is hers to choose";

    // The restart keeps the store, but the content root and the scene list are set up again before
    // the salon can be entered.
    w.Restart();
    engine::Content::SetRoot(std::filesystem::path(TIARA_TEST_FIXTURES) / "look");
    w.scenes->Rescan();
    Enter();
    Open(Category::EyeLash);
    w.Frame();
    EXPECT_FALSE(Entry(2)->Child(1)->ActiveSelf()) << "still unlocked after a restart";
}

TEST_F(Salon, ARewardForAnotherCategoryThanTheOneShownLeavesTheListsLocksAlone) {
    Enter();
    Open(Category::Blush);
    // The request is set by hand and the reward given directly, since only the handling of the
    // reward matters here, not the video.
    AdsManager::watchVideoForItem = "MakeUpSalon#Hairs#2";
    engine::FindFirst<AdsManager>()->VideoRewarded();
    EXPECT_TRUE(salon->data.hairs[2].unlocked);
    // Index 2 exists in both lists, so a lock mark cleared by index alone would open the wrong
    // item on the screen.
    EXPECT_TRUE(Entry(2)->Child(1)->ActiveSelf()) << "entry 2 is a blush, still locked";
    EXPECT_EQ(engine::Prefs().GetString("HairsUnlocked"), "0,1,2,");

    // There are only three blushes, so index 7 names none. The reward must pass without unlocking
    // the last one in its place.
    AdsManager::watchVideoForItem = "MakeUpSalon#Blushes#7";
    engine::FindFirst<AdsManager>()->VideoRewarded();
    EXPECT_FALSE(salon->data.blushes[2].unlocked);
}

} // namespace
} // namespace game
