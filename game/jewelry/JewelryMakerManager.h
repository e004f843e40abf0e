#pragma once
// The jewelry workshop's controller, on the scene object "JewelryMakerManager". The map chose the
// kind of piece (MenuManager.SetJewelryType); the workshop opens on a pop-up of that kind's pieces,
// puts the chosen one on its stand and lets the child mend it with three tools: the cloth wipes the
// rust, the hammer knocks out the dents, the welder closes the broken places. Each tool reports
// through its `itemDone` (wired to HammeringDone, JewelryCleaned, JewelryWelded); the third ends the
// repair: the piece is stored, the tools slide away to the left and the decoration buttons come in.
//
// Decorating: the base colour and the two groups of side stones change the piece and are stored at
// once under the kind's keys; tapping the colour the piece shows takes it off again. The main stone
// is designed in its own menu (shape, colour, pattern, stickers) in
// GlobalVariables::DecoratedMainStoneData; finishing it copies the design into the kind's record,
// keeps that in the store and builds it on the piece. A locked item offers a rewarded video; the
// reward comes back through IRewardedUnlock.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/ads/IRewardedUnlock.h"
#include "game/catalogue/Color.h"
#include "game/catalogue/JewelryData.h"
#include "game/catalogue/JewelryType.h"
#include "game/shell/ChosenJewelry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ItemList;
class Jewelry;
class MenuManager;

class JewelryMakerManager : public engine::Behaviour, public IRewardedUnlock {
    TIARA_COMPONENT(JewelryMakerManager)
public:
    /// The seven decoration menus, in the order of their buttons.
    enum class Choice {
        BaseColor,
        SideStones1,
        SideStones2,
        MainStoneShape,
        MainStoneColor,
        MainStonePattern,
        MainStoneSticker
    };

    // Paths below "Canvas" that the workshop relies on.
    static constexpr const char* kInterface = "JewelryMakerMenu/Interface";
    static constexpr const char* kMapButton = "JewelryMakerMenu/Interface/BtnMap";
    static constexpr const char* kCheckButton = "JewelryMakerMenu/Interface/BtnCheck";
    static constexpr const char* kStand = "JewelryMakerMenu/JewelryStand";
    static constexpr const char* kJewelryHolder = "JewelryMakerMenu/JewelryStand/JewerlyHolder";
    static constexpr const char* kItems = "JewelryMakerMenu/Items";
    static constexpr const char* kDecorationItems = "JewelryMakerMenu/DecorationItems";
    static constexpr const char* kChoicesHolder =
        "JewelryMakerMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder";
    static constexpr const char* kPiecePopUp = "JewelryMakerMenu/ChooseJewelryPiecePopUp";
    static constexpr const char* kPieces =
        "JewelryMakerMenu/ChooseJewelryPiecePopUp/AnimationHolder/Body/Pieces";
    static constexpr const char* kPopUpCloseButton =
        "JewelryMakerMenu/ChooseJewelryPiecePopUp/AnimationHolder/Body/CloseButton";
    static constexpr const char* kDecorationMenu = "MainStoneDecorationMenu";
    static constexpr const char* kMainStoneHolder = "MainStoneDecorationMenu/MainStoneHolder";
    static constexpr const char* kStoneChoicesHolder =
        "MainStoneDecorationMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder";
    static constexpr const char* kTutorial = "PopUps/PopUpTutorial";
    /// A piece-choice entry's lock mark: its first child.
    static constexpr const char* kLockImage = "LockImage";
    /// Hidden when a necklace, tiara or earrings are chosen; a scene object of that name anywhere.
    static constexpr const char* kNativeAd = "NativeAdWithCover";
    static constexpr const char* kChoicesOpenState = "JewelryDecorationChoicesMenuOpen";
    /// World x of the tool panel and of the decoration buttons, in view and out of it.
    static constexpr float kInView = 0;
    static constexpr float kOutLeft = -15;
    static constexpr float kOutRight = 15;
    /// The check button comes this long after the repair.
    static constexpr float kCheckDelay = 1.2f;

    /// The live workshop controller, set when one is created.
    static inline engine::Ref<JewelryMakerManager> Instance;
    /// The kind of piece the workshop works on; the map's buttons choose it.
    static inline JewelryType& chosenJewelryType = ChosenJewelry::type;

    // --- the catalogue ------------------------------------------------------------------------
    /// The scene names the catalogue by its file (the field "jewelryData"); the controller reads it
    /// into its own copy, `jewelryData`, so unlocks never touch the authored file.
    std::string jewelryDataFile{JewelryData::kCatalogueFile};
    JewelryData jewelryData;

    // --- the repair -----------------------------------------------------------------------------
    bool dentsRemoved = false;
    bool dirtRemoved = false;
    bool jewelryRepaired = false;
    engine::Ref<engine::Node> jewelryHolder; ///< the piece on the stand is its child

    // --- the decoration ----------------------------------------------------------------------
    engine::Ref<engine::Node> choicesHolder;
    engine::PrefabRef baseColorChoiceTemplate;
    engine::PrefabRef sideStoneChoiceTemplate;
    engine::Ref<engine::Node> mainStoneHolder; ///< the stone being designed is its child
    engine::PrefabRef mainStoneColorChoiceTemplate;
    engine::PrefabRef mainStoneShapeChoiceTemplate;
    engine::PrefabRef mainStoneStickerChoiceTemplate;
    engine::PrefabRef mainStonePatternChoiceTemplate;
    engine::Ref<engine::Node> mainStoneDecorationChoicesHolder;
    /// The sticker put on the stone; also what every later scene builds stickers from.
    engine::PrefabRef stickerTemplate;
    /// A clear picture, shown on the stone when its pattern is taken off.
    std::string transparentSprite;

    engine::Ref<engine::Node> jewelry;   ///< the piece on the stand
    engine::Ref<engine::Node> mainStone; ///< the stone in the decoration menu
    engine::Ref<engine::Node> canvas;
    int indexOfJewelry = 0;

    void Awake() override;
    void Start() override;

    // --- the repair (wired to the tools' itemDone) -------------------------------------------
    void HammeringDone();
    void JewelryCleaned();
    void JewelryWelded();
    void CheckIfRepairPhaseFinished();
    void ResetCleaningPhase();
    /// Puts a new piece from `pieceTemplate` on the stand and starts its repair.
    void SetJewelryPiece(const std::string& pieceTemplate);
    /// The tools slide in, the decoration buttons out, the check button goes.
    void RestartItemMenus();
    /// The piece is stored and its decoration starts afresh; the decoration buttons slide in.
    void RepairPhaseFinished();
    /// A tap on entry `position` of the piece-choice pop-up.
    void PieceTapped(std::size_t position);
    engine::Routine MoveToPos(engine::Ref<engine::Node> goToMove, engine::Vec2 moveToPos);
    engine::Routine SetActiveAfterTime(engine::Ref<engine::Node> go, float time);

    // --- the decoration menus (wired to the decoration buttons) ------------------------------
    void OpenBaseColorsMenu() { OpenChoices(Choice::BaseColor); }
    void OpenSideStones1SelectMenu() { OpenChoices(Choice::SideStones1); }
    void OpenSideStones2SelectMenu() { OpenChoices(Choice::SideStones2); }
    void OpenMainStoneShapesSelectMenu() { OpenChoices(Choice::MainStoneShape); }
    void OpenMainStoneColorsSelectMenu() { OpenChoices(Choice::MainStoneColor); }
    void OpenMainStoneStickersSelectMenu() { OpenChoices(Choice::MainStoneSticker); }
    void OpenMainStonePatternsSelectMenu() { OpenChoices(Choice::MainStonePattern); }
    /// Fills the menu's row with one choice per catalogue item, in catalogue order, and pops it open.
    void OpenChoices(Choice choice);
    void ClearChoicesMenuAndShow();
    void ClearMainStoneChoicesMenuAndShow();
    void OpenMainStoneDecorationMenu();
    /// Closes the main-stone menu, makes the design the kind's finished stone (kept in the store
    /// too) and builds it on the piece.
    void MainStoneDecorationFinished();
    /// A tap on choice `position` of a menu: applies it, or offers the video for a locked one.
    void ChoiceTapped(Choice choice, std::size_t position);
    /// The colour fade: 20 steps of 0.05, one every 0.01 s, the last exactly on `endColor`.
    engine::Routine ChangeColor(engine::Ref<engine::Image> image, Color startColor, Color endColor);
    /// The not-ready message; `message` is not shown (the text is the workshop's own).
    void ShowVideoNotReadyPopUp(const std::string& message);

    // --- the rewarded unlock -----------------------------------------------------------------
    Outcome UnlockRewardedItem(std::string_view category, int position) override;
    void SaveRewardedUnlocks() override;

    /// The words of item keys: "Necklaces", "Tiaras", "Bracelets", "Earrings" for the pieces, and
    /// "BaseColors", "SideStones" (both side-stone menus), "MainStones", "MainStoneColors",
    /// "MainStonePatterns", "MainStoneStickers" for the menus.
    static std::string_view PieceKeyWord(JewelryType type);
    static std::string_view ItemKeyWord(Choice choice);
    /// "JewelryMaker#" + word + "#".
    static std::string ItemKeyPrefix(std::string_view word);

    static void Reflect(engine::TypeBuilder<JewelryMakerManager>& t);

private:
    engine::Node* CanvasFind(const char* path) const;
    MenuManager* Menus() const;
    Jewelry* PieceOnStand() const;
    const std::vector<JewelryPieceData>* KindPieces() const;
    void FillPieceChoice();
    void Offer(const std::string& itemKey);
    static void PlayChoiceSound(Choice choice);
    ItemList* Row(Choice choice) const;
    /// The menu's holder row: cleared, scrolled back and popped open.
    void ClearRow(engine::Node* holder) const;
    bool* UnlockedFlag(Choice choice, std::size_t position);
    std::size_t ItemCount(Choice choice) const;
    void Apply(Choice choice, std::size_t position);
    void ApplyBaseColor(std::size_t position);
    void ApplySideStones(Choice choice, std::size_t position);
    void ApplyShape(std::size_t position);
    void ApplyStoneColor(std::size_t position);
    void ApplyPattern(std::size_t position);
    void ApplySticker(std::size_t position);
    void FadeStone(engine::Image* image, Color from, Color to);

    std::vector<engine::Connection> pieceChoices;
    /// The menu shown in each row, if any: a reward hides the lock mark only where its item shows.
    std::optional<Choice> pieceRow;
    std::optional<Choice> stoneRow;
    /// The stone's colour fades still on their way and where the last one ends, so a new shape
    /// takes over the colour the stone is heading for, not one from the middle of a fade.
    std::vector<engine::RoutineHandle> stoneFades;
    Color stoneFadeTarget = Color::White();
};

} // namespace game
