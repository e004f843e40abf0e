// The workshop's controller on the fixture workshop (tests/game/jewelry/WorkshopWorld.h): the piece
// choice, the repair and its end, the decoration menus and the locked items.

#include "game/jewelry/JewelryMakerManager.h"

#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSdk.h"
#include "game/shell/Menu.h"
#include "tests/game/jewelry/WorkshopWorld.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using test::ShellWorld;
using test::Workshop;

// The piece choice's root node; the tests read its menu state and append the path of its close
// button.
constexpr const char* kPopUp = "Canvas/JewelryMakerMenu/ChooseJewelryPiecePopUp";

// Walks through the four kinds and checks what each switches on. JewerlyHolder stays active beside
// the one matching stand, and of the interface buttons just the kind's change button and BtnMap
// may show. The close button is hidden because no piece has been chosen yet.
TEST_F(Workshop, OpensOnTheKindsPiecesWithItsStandItsSoundAndNoWayOut) {
    struct Case {
        JewelryType kind;
        const char* stand;
        const char* change;
        const char* sound;
        std::size_t pieces; ///< entries filled; the rest stay as authored
        int locked;         ///< the locked one, or -1
    };
    const Case cases[] = {
        {JewelryType::Necklace, "NecklaceStand", "BtnChangeNecklace", "ChooseNecklaceModel", 2, 1},
        {JewelryType::Tiara, "TiaraStand", "BtnChangeTiara", "ChooseTiaraModel", 4, 3},
        {JewelryType::Bracelet, "BraceletStand", "BtnChangeBracelet", "ChooseBraceletModel", 3, -1},
        {JewelryType::Earrings, "EarringsStand", "BtnChangeEarrings", "ChooseEarringsModel", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stand);
        Enter(c.kind);
        for (const char* stand :
             {"NecklaceStand", "TiaraStand", "BraceletStand", "EarringsStand", "JewerlyHolder"})
            EXPECT_EQ(w.Path("Canvas/JewelryMakerMenu/JewelryStand/" + std::string(stand))->ActiveSelf(),
                      std::string(stand) == c.stand || std::string(stand) == "JewerlyHolder")
                << stand;
        for (const auto& button : w.Path("Canvas/JewelryMakerMenu/Interface")->Children())
            EXPECT_EQ(button->ActiveSelf(), button->Name() == c.change || button->Name() == "BtnMap")
                << button->Name();
        EXPECT_TRUE(engine::FindFirst<SoundManager>()->SourceFor(c.sound)->IsPlaying());
        EXPECT_TRUE(w.Path(kPopUp)->ActiveSelf());
        EXPECT_TRUE(w.Get<Menu>(kPopUp)->IsOpen());
        EXPECT_FALSE(w.Path(std::string(kPopUp) + "/AnimationHolder/Body/CloseButton")->ActiveSelf());
        const engine::Node* entries = w.Path(kPieces);
        for (std::size_t i = 0; i < entries->ChildCount(); ++i) {
            const engine::Image* picture = entries->Child(i)->GetComponent<engine::Image>();
            // Entries below the kind's piece count get a picture and the rest keep their
            // placeholder. For tiaras, with four pieces and the last locked, entries 0 to 3 are
            // filled, entry 3 shows its lock, and any later entry stays as authored.
            EXPECT_EQ(picture->sprite.path, i < c.pieces ? "art/icon.svg" : "art/placeholder.svg") << i;
            EXPECT_EQ(picture->preserveAspect, i < c.pieces) << i;
            if (i < c.pieces) {
                // A kind without a locked piece uses -1, which no index can equal, so every filled
                // entry must then have its lock hidden.
                EXPECT_EQ(entries->Child(i)->Child(0)->ActiveSelf(), static_cast<int>(i) == c.locked) << i;
            }
        }
        EXPECT_EQ(m->mainStone.Get(), w.Path(kStones)->Child(0));
    }
}

TEST_F(Workshop, NeverToldOtherwiseItIsTheEarringsWorkshop) {
    Enter();
    EXPECT_EQ(JewelryMakerManager::chosenJewelryType, JewelryType::Earrings);
    EXPECT_TRUE(w.Path("Canvas/JewelryMakerMenu/JewelryStand/EarringsStand")->ActiveSelf());
}

TEST_F(Workshop, EntryStartsAWhiteStoneOfTheFirstShapeWithItsOwnCatalogueCopy) {
    // The shared design is soiled on purpose with two stickers and a green colour, as an earlier
    // stone would leave it. Entering must start over, or the new stone would inherit them.
    Design().stickers.assign(2, "art/sticker.svg");
    Design().color = {0, 1, 0, 1};
    // Position 1 is the locked necklace in the table above, so its flag and its hidden lock both
    // have to come from this stored list.
    engine::Prefs().SetString("NecklacesUnlocked", "1,");
    Enter(JewelryType::Necklace);
    EXPECT_EQ(Design().color, Color::White());
    EXPECT_TRUE(Design().stickers.empty());
    EXPECT_EQ(Design().mainStoneTemplate, "prefabs/jewelry/stone.prefab.json");
    EXPECT_TRUE(m->jewelryData.necklacePieces[1].unlocked) << "the stored unlocks are merged";
    EXPECT_FALSE(w.Path(kPieces)->Child(1)->Child(0)->ActiveSelf());
    EXPECT_EQ(JewelryMakerManager::Instance.Get(), m);
    EXPECT_EQ(Jewelry::stickerTemplate, "prefabs/jewelry/sticker.prefab.json");
}

// The mark that the tutorial was shown is stored with the save. That is why the second half
// restarts on the same save and picks another piece: with "TutorialShown" at 1 the pop-up has to
// stay closed.
TEST_F(Workshop, TheFirstPieceEverChosenShowsTheTutorialOnce) {
    Enter(JewelryType::Tiara);
    ChoosePiece(2);
    EXPECT_EQ(engine::Prefs().GetInt("TutorialShown", 0), 1);
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpTutorial")->ActiveSelf());
    EXPECT_FALSE(w.Get<Menu>(kPopUp)->IsOpen()) << "the choice closes";
    EXPECT_EQ(m->indexOfJewelry, 2);
    ASSERT_NE(Piece(), nullptr);
    EXPECT_EQ(Piece()->Parent(), w.Path(kHolder));

    w.Restart();
    SetUp();
    Enter(JewelryType::Tiara);
    ChoosePiece(0);
    EXPECT_FALSE(w.Path("Canvas/PopUps/PopUpTutorial")->ActiveSelf()) << "not after a restart either";
}

// Position 3 is the tiaras' locked piece. The tap sets the item key and opens the dialog but
// changes nothing else: no piece hangs in the holder, the choice stays open, and the tutorial is
// not used up.
TEST_F(Workshop, ALockedPieceOnlyAsksForAVideo) {
    Enter(JewelryType::Tiara);
    ChoosePiece(3);
    EXPECT_EQ(AdsManager::watchVideoForItem, "JewelryMaker#Tiaras#3");
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpDialog")->ActiveSelf());
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader")->text,
        "Watch video?");
    EXPECT_EQ(w.Path(kHolder)->ChildCount(), 0u);
    EXPECT_FALSE(engine::Prefs().HasKey("TutorialShown"));
    EXPECT_TRUE(w.Get<Menu>(kPopUp)->IsOpen());
}

TEST_F(Workshop, WithoutAVideoYesShowsTheNotReadyMessageAndPlacesNothing) {
    AdsSdk::UseDemo(AdsMode::Fail);
    Enter(JewelryType::Necklace);
    engine::FindFirst<AdsManager>()->Initialize();
    w.Run(2.0);
    ChoosePiece(1);
    // Capture starts just before the answer, so what it holds comes from tapping Yes. The holder
    // is still empty at the end because a video that cannot play gives no piece.
    engine::LogCapture log;
    ShellWorld::Tap(w.Get<Button>("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes"));
    EXPECT_TRUE(log.Contains("PRIKAZI NIJE READY POPUP"));
    EXPECT_FALSE(log.Contains("GLEDA VIDEO ZA REWARD"));
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpMessage")->ActiveSelf());
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader")->text,
        "VIDEO NOT READY");
    EXPECT_EQ(
        w.Get<engine::Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextHeader")
            ->text,
        "Video not ready, please try again later!");
    EXPECT_EQ(w.Path(kHolder)->ChildCount(), 0u);
}

TEST_F(Workshop, TheThirdToolToFinishEndsTheRepairWhateverTheOrder) {
    std::array<const char*, 3> order = {"ItemCloth", "ItemHammer", "ItemWelder"};
    // next_permutation returns false after the highest order, so starting from the sorted one is
    // what makes the loop visit all six orders of the three tools. Both calls compare the pointers
    // and not the spelling, so which order comes first may differ.
    std::sort(order.begin(), order.end());
    do {
        SCOPED_TRACE(std::string(order[0]) + " " + order[1] + " " + order[2]);
        Mend(JewelryType::Bracelet, 2);
        Finish(order[0]);
        Finish(order[1]);
        // Two finished tools must not store anything yet. The key can be absent here because the
        // loop deletes it at the end of each round.
        EXPECT_FALSE(engine::Prefs().HasKey("Bracelet"));
        Finish(order[2]);
        EXPECT_EQ(engine::Prefs().GetInt("Bracelet", -1), 2);
        EXPECT_TRUE(m->dentsRemoved && m->dirtRemoved && m->jewelryRepaired);
        m->CheckIfRepairPhaseFinished(); // and once more by hand: stores the same again
        EXPECT_EQ(engine::Prefs().GetInt("Bracelet", -1), 2);
        engine::Prefs().DeleteKey("Bracelet");
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(Workshop, TheRepairsEndStoresThePieceClearsItsDecorationAndSlidesTheDecorationIn) {
    for (const char* key :
         {"SideStones1Bracelet", "SideStones2Bracelet", "BaseColorBracelet", "BaseColorTiara"})
        engine::Prefs().SetInt(key, 0);
    Mend(JewelryType::Bracelet, 2);
    // A record from an earlier piece is faked with a wide stone, two stickers and a blue colour.
    // The repair's end must empty the stickers and whiten the colour but keep the shape, so a
    // shape other than the one used at entry is needed to tell.
    GlobalVariables::braceletMainStoneData.mainStoneTemplate = "prefabs/jewelry/stone_wide.prefab.json";
    GlobalVariables::braceletMainStoneData.stickers.assign(2, "art/sticker.svg");
    GlobalVariables::braceletMainStoneData.color = {0, 0, 1, 1};
    // Without this wait the first slides could still be moving, and the positions read at the end
    // would not belong to the repair's end alone.
    w.Run(2.0); // the slides that put the tools in view are done
    FinishRepair();
    EXPECT_EQ(engine::Prefs().GetInt("Bracelet", -1), 2);
    for (const char* key : {"SideStones1Bracelet", "SideStones2Bracelet", "BaseColorBracelet"})
        EXPECT_FALSE(engine::Prefs().HasKey(key)) << key;
    EXPECT_TRUE(engine::Prefs().HasKey("BaseColorTiara")) << "another kind keeps its decoration";
    const MainStoneStruct& record = GlobalVariables::braceletMainStoneData;
    EXPECT_TRUE(record.stickers.empty());
    EXPECT_EQ(record.color, Color::White());
    EXPECT_EQ(record.mainStoneTemplate, "prefabs/jewelry/stone_wide.prefab.json") << "the shape stays";

    EXPECT_FALSE(w.Path("Canvas/JewelryMakerMenu/Interface/BtnCheck")->ActiveSelf());
    // The check button comes with a delay: it is still hidden 1.1 s after the repair ends and
    // shown at 1.3 s. By 1.8 s the slides are over, with the tools at -15 and the decoration at 0.
    w.Run(1.1);
    EXPECT_FALSE(w.Path("Canvas/JewelryMakerMenu/Interface/BtnCheck")->ActiveSelf());
    w.Run(0.2);
    EXPECT_TRUE(w.Path("Canvas/JewelryMakerMenu/Interface/BtnCheck")->ActiveSelf());
    w.Run(0.5);
    EXPECT_NEAR(w.Path("Canvas/JewelryMakerMenu/Items")->WorldPosition().x, -15.0f, 1e-4f);
    EXPECT_NEAR(w.Path("Canvas/JewelryMakerMenu/DecorationItems")->WorldPosition().x, 0.0f, 1e-4f);
}

TEST_F(Workshop, ANewPieceAfterARepairStartsOverWithTheToolsInView) {
    Mend(JewelryType::Necklace);
    FinishRepair();
    w.Run(2.5);
    engine::Node* old = Piece();
    ChoosePiece(0);
    // The old piece is marked for destruction and not gone yet, so its pointer can still be read
    // here, before a frame has run. The new piece must already be a different node.
    EXPECT_TRUE(old->IsDestroyPending());
    EXPECT_NE(Piece(), old);
    EXPECT_FALSE(m->dentsRemoved || m->dirtRemoved || m->jewelryRepaired);
    EXPECT_FALSE(w.Path("Canvas/JewelryMakerMenu/Interface/BtnCheck")->ActiveSelf());
    for (const char* tool : {"ItemCloth", "ItemWelder", "ItemHammer"}) {
        EXPECT_TRUE(Tool(tool)->isDraggable) << tool;
        EXPECT_FALSE(w.Path("Canvas/JewelryMakerMenu/Items/" + std::string(tool) + "/Check")->ActiveSelf());
    }
    // The 7 is a marker that no tap here would store. If the new choice or the slides wrote the
    // piece's position too early, it would turn into 0 during the next two seconds.
    engine::Prefs().SetInt("Necklace", 7);
    w.Run(2.0);
    EXPECT_EQ(engine::Prefs().GetInt("Necklace", -1), 7) << "stored again only when this repair ends";
    EXPECT_NEAR(w.Path("Canvas/JewelryMakerMenu/Items")->WorldPosition().x, 0.0f, 1e-4f);
    // The picture is the reverse of a repair's end: the tools are back at 0 and the decoration
    // waits at 15, off to the other side.
    EXPECT_NEAR(w.Path("Canvas/JewelryMakerMenu/DecorationItems")->WorldPosition().x, 15.0f, 1e-4f);
    EXPECT_EQ(w.Path(kHolder)->ChildCount(), 1u);
}

// --- decoration ------------------------------------------------------------------------------

TEST_F(Workshop, EveryMenuListsItsItemsInOrderWithTheLockedOnesMarked) {
    // The menus belong to the decoration phase, so the piece is mended first. Each menu is then
    // opened twice, and the table gives the number of entries, the locked position and the look of
    // the first icon.
    Mend(JewelryType::Necklace);
    FinishRepair();
    struct Case {
        Choice choice;
        const char* row;
        std::size_t count;
        int locked;
        const char* picture; ///< the first icon's picture, or nullptr for a tinted one
        Color tint;
    };
    const Case cases[] = {
        {Choice::BaseColor, kRow, 3, 2, nullptr, {1, 0.84f, 0, 1}},
        {Choice::SideStones1, kRow, 3, 2, "art/side0.svg", Color::White()},
        {Choice::SideStones2, kRow, 3, 2, "art/side0.svg", Color::White()},
        {Choice::MainStoneShape, kStoneRow, 3, 2, "art/icon.svg", Color::White()},
        {Choice::MainStoneColor, kStoneRow, 3, 2, nullptr, {0.9f, 0.1f, 0.2f, 1}},
        {Choice::MainStonePattern, kStoneRow, 3, 2, "art/pattern.svg", Color::White()},
        {Choice::MainStoneSticker, kStoneRow, 6, 5, "art/sticker.svg", Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(JewelryMakerManager::ItemKeyWord(c.choice)));
        m->OpenChoices(c.choice);
        // The row is pushed to -120 between the two openings, so an unreset scroll would show in
        // the position check and doubled entries in the count.
        w.Path(c.row)->SetAnchoredPosition({-120, 0});
        m->OpenChoices(c.choice); // opened twice, scrolled between: the row starts over
        w.Frame();
        ASSERT_EQ(w.Path(c.row)->ChildCount(), c.count);
        EXPECT_EQ(w.Path(c.row)->AnchoredPosition(), (engine::Vec2{0, 0}));
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(w.Path(c.row)->Child(i)->Child(1)->ActiveSelf(), static_cast<int>(i) == c.locked) << i;
        const engine::Image* icon = w.Path(c.row)->Child(0)->Child(0)->GetComponent<engine::Image>();
        // A colour menu tints its icon and has no picture of its own to compare, so its cases hold
        // nullptr and only the tint is checked. The other menus must leave the icon white.
        if (c.picture) {
            EXPECT_EQ(icon->sprite.path, c.picture);
        }
        EXPECT_EQ(icon->color, c.tint);
        EXPECT_TRUE(w.Path(c.row)->Parent()->Parent()->GetComponent<Animator>()->IsInState(
            JewelryMakerManager::kChoicesOpenState));
    }
}

TEST_F(Workshop, ABaseColourIsStoredAtOnceAndTheColourShownTakenOffByASecondTap) {
    Mend(JewelryType::Necklace);
    FinishRepair();
    m->OpenBaseColorsMenu();
    engine::Image* base = ImageBelow(Piece(), "JewBase");
    TapChoice(kRow, 1);
    EXPECT_EQ(engine::Prefs().GetInt("BaseColorNecklace", -1), 1);
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->SourceFor("SideStonesAndClothesChosen")->IsPlaying());
    // The store is checked right after the tap, but the colour on the piece fades towards its
    // goal, so half a second passes before it is compared.
    w.Run(0.5);
    EXPECT_EQ(base->color, (Color{0.3f, 0.6f, 0.9f, 1}));
    // Tapping the colour already shown takes it off: the key is deleted, not set to some other
    // value, and the piece fades back to white.
    TapChoice(kRow, 1);
    EXPECT_FALSE(engine::Prefs().HasKey("BaseColorNecklace"));
    w.Run(0.5);
    EXPECT_EQ(base->color, Color::White());

    // Colours count as the same when their squared channel differences add up to less than 1e-10.
    struct Case {
        Color shown;
        bool same;
    };
    const Case cases[] = {
        {{0.3f, 0.6f, 0.9f, 1}, true},
        {{0.3f + 5e-6f, 0.6f, 0.9f, 1}, true},                  // 2.5e-11
        {{0.3f + 5e-6f, 0.6f + 5e-6f, 0.9f - 5e-6f, 1}, true},  // 7.5e-11
        {{0.3f + 1.2e-5f, 0.6f, 0.9f, 1}, false},               // 1.44e-10
        {{0.3f + 6e-6f, 0.6f + 6e-6f, 0.9f + 6e-6f, 1}, false}, // 1.08e-10
        {{0.3f, 0.6f, 0.9f, 0.99f}, false},
    };
    for (const Case& c : cases) {
        // The shown colour is set by hand and a stored choice of 0 is put beside it. If the two
        // colours count as the same, the tap removes the key; if not, it stores 1 and the key
        // remains. The last case differs by 0.01 in alpha alone, which adds 1e-4, so alpha counts
        // too.
        base->color = c.shown;
        engine::Prefs().SetInt("BaseColorNecklace", 0);
        TapChoice(kRow, 1);
        EXPECT_EQ(engine::Prefs().HasKey("BaseColorNecklace"), !c.same) << c.shown.r << " " << c.shown.a;
        // The fade started by this tap has to end first, or it would go on changing the colour
        // that the next case sets by hand.
        w.Run(0.5);
    }
}

// A pair is one piece with a second earring nested inside it, so one tap must dress both paths.
// The decoration keys end in "Earring", without the plural s, and the stones chosen in the second
// menu must leave the first menu's key alone.
TEST_F(Workshop, SideStonesOfAPairAreStoredUnderTheEarringKeysAndShowOnBothEarrings) {
    Mend(JewelryType::Earrings);
    FinishRepair();
    m->OpenSideStones2SelectMenu();
    TapChoice(kRow, 1);
    EXPECT_EQ(engine::Prefs().GetInt("SideStones2Earring", -1), 1);
    EXPECT_FALSE(engine::Prefs().HasKey("SideStones1Earring"));
    for (const char* path :
         {"JewBase/SideStones2/SideStones0", "SecondEarring/JewBase/SideStones2/SideStones0"})
        EXPECT_EQ(ImageBelow(Piece(), path)->sprite.path, "art/side1.svg") << path;
    m->OpenSideStones1SelectMenu();
    TapChoice(kRow, 0);
    EXPECT_EQ(engine::Prefs().GetInt("SideStones1Earring", -1), 0);
    m->OpenBaseColorsMenu();
    TapChoice(kRow, 0);
    EXPECT_EQ(engine::Prefs().GetInt("BaseColorEarring", -1), 0);
}

TEST_F(Workshop, TheFinishedPieceShowsWhatTheStoneShowedInTheMenu) {
    Mend(JewelryType::Necklace);
    FinishRepair();
    m->OpenMainStoneDecorationMenu();
    engine::Image* color = ImageBelow(Stone(), "Color");
    engine::Image* pattern = ImageBelow(Stone(), "Mask/Pattern");
    m->OpenMainStoneColorsSelectMenu();
    TapChoice(kStoneRow, 0);
    EXPECT_EQ(Design().color, (Color{0.9f, 0.1f, 0.2f, 1}));
    EXPECT_TRUE(engine::FindFirst<SoundManager>()->SourceFor("ColorChosen")->IsPlaying());
    w.Run(0.5);
    EXPECT_EQ(color->color, (Color{0.9f, 0.1f, 0.2f, 1}));
    // Taking the colour off has to reach both the stone on screen and the shared design, because
    // the finished piece is built from the design. Colour 1 is then chosen so that there is
    // something to find on the piece.
    TapChoice(kStoneRow, 0); // the colour shown, tapped again, comes off the stone and the record
    w.Run(0.5);
    EXPECT_EQ(color->color, Color::White());
    EXPECT_EQ(Design().color, Color::White());
    TapChoice(kStoneRow, 1);

    m->OpenMainStonePatternsSelectMenu();
    TapChoice(kStoneRow, 1);
    EXPECT_EQ(pattern->sprite.path, "art/pattern1.svg");
    EXPECT_EQ(Design().pattern, "art/pattern1.svg");
    TapChoice(kStoneRow, 1);
    EXPECT_EQ(pattern->sprite.path, "art/clear.svg");
    EXPECT_TRUE(Design().pattern.empty());
    // Pattern 0 goes on and comes off again, so the finished stone is compared while its pattern
    // shows the clear picture.
    TapChoice(kStoneRow, 0);
    TapChoice(kStoneRow, 0);

    m->OpenMainStoneStickersSelectMenu();
    // Three different stickers go on one after another. The design keeps each one spread over four
    // lists, for picture, position, size and rotation, so the lists must grow together or a
    // sticker could not be rebuilt.
    for (std::size_t i = 0; i < 3; ++i)
        TapChoice(kStoneRow, i);
    for (std::size_t n : {Design().stickers.size(), Design().stickerPositions.size(),
                          Design().stickerDeltaSizes.size(), Design().stickerRotations.size()})
        EXPECT_EQ(n, 3u);
    EXPECT_EQ(StoneStickers()->ChildCount(), 3u);
    w.Run(0.5);

    m->MainStoneDecorationFinished();
    EXPECT_FALSE(w.Get<Animator>("Canvas/MainStoneDecorationMenu")->GetBool("IsOpen"));
    // Building the stones may replace old children, so a frame passes before the slots are read.
    // Each slot must then repeat the menu stone's colour, pattern and three stickers.
    w.Frame();
    for (const auto& slot : Piece()->Find("JewBase/MainStones")->Children()) {
        SCOPED_TRACE(slot->Name());
        const engine::Node* built = slot->Child(0);
        EXPECT_EQ(ImageBelow(built, "Color")->color, color->color);
        EXPECT_EQ(ImageBelow(built, "Mask/Pattern")->sprite.path, pattern->sprite.path);
        EXPECT_EQ(built->Find("Mask/Stickers")->ChildCount(), 3u);
    }
    // Finishing also copies the shared design into the record of this kind, here with the second
    // colour, the one chosen last.
    EXPECT_EQ(GlobalVariables::necklaceMainStoneData.color, (Color{0.2f, 0.8f, 0.4f, 1}));
}

TEST_F(Workshop, ANewShapeDuringAColourFadeEndsOnTheColourTheStoneWasHeadingFor) {
    Mend(JewelryType::Tiara);
    FinishRepair();
    m->OpenMainStoneDecorationMenu();
    m->OpenMainStoneColorsSelectMenu();
    TapChoice(kStoneRow, 1);
    // Three frames are enough to start the colour fade but not to end it, so the shape is changed
    // while the stone is between white and its new colour.
    w.Frames(3);
    m->OpenMainStoneShapesSelectMenu();
    TapChoice(kStoneRow, 1);
    engine::Image* color = ImageBelow(Stone(), "Color");
    // Right after the change the new stone must still be on its way. Half a second later it has to
    // reach the goal colour, which shows that the fade moved to the new stone and did not stop
    // with the old one.
    EXPECT_FALSE(color->color == (Color{0.2f, 0.8f, 0.4f, 1})) << "it takes over the colour on its way";
    w.Run(0.5);
    EXPECT_EQ(color->color, (Color{0.2f, 0.8f, 0.4f, 1}));
    EXPECT_EQ(Design().color, color->color);
}

TEST_F(Workshop, FinishingAPairsStoneFillsTheEarringRecordAndBuildsItOnBothEarrings) {
    Mend(JewelryType::Earrings);
    FinishRepair();
    m->OpenMainStoneDecorationMenu();
    m->OpenMainStoneStickersSelectMenu();
    TapChoice(kStoneRow, 0);
    TapChoice(kStoneRow, 1);
    m->MainStoneDecorationFinished();
    w.Frame();
    EXPECT_EQ(GlobalVariables::earringMainStoneData.stickers.size(), 2u);
    // The necklace's record must stay without a stone, which shows that the copy went to the
    // record of the kind being made.
    EXPECT_FALSE(GlobalVariables::necklaceMainStoneData.HasStone());
    for (const char* slots : {"JewBase/MainStones", "SecondEarring/JewBase/MainStones"})
        for (const auto& slot : Piece()->Find(slots)->Children()) {
            ASSERT_EQ(slot->ChildCount(), 1u) << slots;
            EXPECT_EQ(slot->Child(0)->Find("Mask/Stickers")->ChildCount(), 2u) << slots;
        }
    // Finished again after a change: the stones are built anew, the record copied anew.
    TapChoice(kStoneRow, 2);
    m->MainStoneDecorationFinished();
    w.Frame();
    EXPECT_EQ(GlobalVariables::earringMainStoneData.stickers.size(), 3u);
    const engine::Node* slot = Piece()->Find("SecondEarring/JewBase/MainStones")->Child(0);
    // One child in the slot means that the second finish replaced the earlier stone instead of
    // adding another on top. Its three stickers show that it was built from the changed design.
    ASSERT_EQ(slot->ChildCount(), 1u);
    EXPECT_EQ(slot->Child(0)->Find("Mask/Stickers")->ChildCount(), 3u);
}

TEST_F(Workshop, ALockedChoiceInEveryMenuOnlyAsksForAVideo) {
    Mend(JewelryType::Necklace);
    FinishRepair();
    // The design is copied by value before the taps, so it can be compared afterwards with the
    // shared one that a wrongly accepted choice would have changed.
    const MainStoneStruct before = Design();
    struct Case {
        Choice choice;
        const char* row;
        std::size_t position;
        const char* key;
    };
    const Case cases[] = {
        {Choice::BaseColor, kRow, 2, "JewelryMaker#BaseColors#2"},
        {Choice::SideStones1, kRow, 2, "JewelryMaker#SideStones#2"},
        {Choice::SideStones2, kRow, 2, "JewelryMaker#SideStones#2"},
        {Choice::MainStoneShape, kStoneRow, 2, "JewelryMaker#MainStones#2"},
        {Choice::MainStoneColor, kStoneRow, 2, "JewelryMaker#MainStoneColors#2"},
        {Choice::MainStonePattern, kStoneRow, 2, "JewelryMaker#MainStonePatterns#2"},
        {Choice::MainStoneSticker, kStoneRow, 5, "JewelryMaker#MainStoneStickers#5"},
    };
    for (const Case& c : cases) {
        // Emptied before each tap, since the two side-stone cases expect the same key and an old
        // one would let the second pass without a request.
        AdsManager::watchVideoForItem.clear();
        m->OpenChoices(c.choice);
        TapChoice(c.row, c.position);
        EXPECT_EQ(AdsManager::watchVideoForItem, c.key);
    }
    EXPECT_TRUE(w.Path("Canvas/PopUps/PopUpDialog")->ActiveSelf());
    for (const char* key : {"BaseColorNecklace", "SideStones1Necklace", "SideStones2Necklace"})
        EXPECT_FALSE(engine::Prefs().HasKey(key));
    EXPECT_EQ(StoneStickers()->ChildCount(), 0u);
    EXPECT_EQ(Design().mainStoneTemplate, before.mainStoneTemplate);
    EXPECT_EQ(Design().color, before.color);
}

TEST_F(Workshop, ARewardUnlocksItsItemAndHidesItsLockOnlyWhereThatItemShows) {
    Enter(JewelryType::Tiara);
    struct Case {
        const char* word;
        int position;
        IRewardedUnlock::Outcome outcome;
    };
    // Four tiaras make 3 the last valid position and 4 the first outside. Necklaces are unlocked
    // although tiaras are on show, so the lookup goes by the word in the key and not by the kind
    // on the stand.
    const Case cases[] = {
        {"Tiaras", 3, IRewardedUnlock::Outcome::Unlocked},
        {"Necklaces", 1, IRewardedUnlock::Outcome::Unlocked},
        {"Tiaras", 4, IRewardedUnlock::Outcome::OutsideList},
        {"SideStones", 2, IRewardedUnlock::Outcome::Unlocked},
        {"MainStonePatterns", 2, IRewardedUnlock::Outcome::Unlocked},
        {"MainStoneStickers", 9, IRewardedUnlock::Outcome::OutsideList},
        {"Hairs", 0, IRewardedUnlock::Outcome::UnknownCategory},
    };
    // Both rows are filled first, one with side stones and one with stone colours. Position 2 of
    // the patterns is then unlocked while the colour row has its own lock at position 2, which
    // must stay visible.
    m->OpenSideStones1SelectMenu();
    m->OpenMainStoneColorsSelectMenu();
    for (const Case& c : cases)
        EXPECT_EQ(m->UnlockRewardedItem(c.word, c.position), c.outcome) << c.word << " " << c.position;
    EXPECT_TRUE(m->jewelryData.tiaraPieces[3].unlocked);
    EXPECT_TRUE(m->jewelryData.necklacePieces[1].unlocked);
    EXPECT_TRUE(m->jewelryData.sideStones[2].unlocked);
    EXPECT_TRUE(m->jewelryData.mainStonePatters[2].unlocked);
    EXPECT_FALSE(w.Path(kPieces)->Child(3)->Child(0)->ActiveSelf()) << "the tiara shown is unlocked";
    EXPECT_FALSE(w.Path(kRow)->Child(2)->Child(1)->ActiveSelf()) << "the side stones shown";
    EXPECT_TRUE(w.Path(kStoneRow)->Child(2)->Child(1)->ActiveSelf()) << "the row shows colours, not patterns";

    // Unlocking changes the flags in memory, and this separate call writes them. Each list is
    // stored whole, so the tiaras become "0,1,2,3," with the three that were open from the start.
    m->SaveRewardedUnlocks();
    EXPECT_EQ(engine::Prefs().GetString("TiarasUnlocked"), "0,1,2,3,");
    EXPECT_EQ(engine::Prefs().GetString("JewelrySideStonesUnlocked"), "0,1,2,");
    EXPECT_EQ(engine::Prefs().GetString("NecklacesUnlocked"), "0,1,");
}

TEST_F(Workshop, TheRewardDispatchReachesTheWorkshopByItsItemKey) {
    Enter(JewelryType::Necklace);
    AdsManager::watchVideoForItem = "JewelryMaker#Necklaces#1";
    // Unlike the test above, nothing is called on the workshop directly: the ad manager splits the
    // key, finds the workshop, unlocks the necklace and has the list saved. The piece can then be
    // chosen in the same visit.
    engine::FindFirst<AdsManager>()->VideoRewarded();
    EXPECT_TRUE(m->jewelryData.necklacePieces[1].unlocked);
    EXPECT_FALSE(w.Path(kPieces)->Child(1)->Child(0)->ActiveSelf());
    EXPECT_EQ(engine::Prefs().GetString("NecklacesUnlocked"), "0,1,");
    ChoosePiece(1);
    EXPECT_NE(Piece(), nullptr) << "the unlocked piece can be chosen now";
}

} // namespace
} // namespace game
