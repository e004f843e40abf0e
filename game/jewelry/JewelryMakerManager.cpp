/*
 * Runs the workshop scene from choosing a piece, through mending it with three tools, to
 * decorating it and its main stone. Awake loads the catalogue and starts a blank stone, Start
 * opens the piece pop-up, and a tapped piece goes on the stand and hands its impurities to the
 * tools. Three flags collect the tools' reports in whatever order they come; with all three set,
 * the tools slide away and the decoration items slide in. The choice menus share one path: a row
 * is filled from a catalogue list, and a tap returns as a choice and a position, to be offered if
 * locked or applied if not. Base colour and side stones go straight to the piece and the
 * preferences, while stone changes gather in GlobalVariables::DecoratedMainStoneData until the
 * decoration is finished.
 */
#include "game/jewelry/JewelryMakerManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/PreferenceStore.h"
#include "game/ads/ItemKey.h"
#include "game/jewelry/Jewelry.h"
#include "game/shell/EngineParts.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/ItemList.h"
#include "game/shell/LockedItemOffer.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/SoundManager.h"
#include "game/toolkit/ItemDrag.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game {

namespace {

/// What the workshop shows and says for each kind of piece, by its JewelryType value.
struct Kind {
    // The sound name Start hands to the MenuManager when the workshop opens for this kind.
    const char* sound;
    // A path below the canvas, like `changeButton`; Start shows both nodes after hiding everything
    // in their groups.
    const char* stand;
    const char* changeButton;
};
// The rows stand in the order of JewelryType's values, because KindOf uses the value as the index:
// value 1 picks the tiara row. A new kind needs its row at the matching place.
constexpr std::array<Kind, 4> kKinds = {{
    {"ChooseNecklaceModel", "JewelryMakerMenu/JewelryStand/NecklaceStand",
     "JewelryMakerMenu/Interface/BtnChangeNecklace"},
    {"ChooseTiaraModel", "JewelryMakerMenu/JewelryStand/TiaraStand",
     "JewelryMakerMenu/Interface/BtnChangeTiara"},
    {"ChooseBraceletModel", "JewelryMakerMenu/JewelryStand/BraceletStand",
     "JewelryMakerMenu/Interface/BtnChangeBracelet"},
    {"ChooseEarringsModel", "JewelryMakerMenu/JewelryStand/EarringsStand",
     "JewelryMakerMenu/Interface/BtnChangeEarrings"},
}};

// Null for a value outside the table, here 4 or more, so Start then plays no sound and shows no
// stand instead of reading past the end.
const Kind* KindOf(JewelryType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kKinds.size() ? &kKinds[index] : nullptr;
}

constexpr JewelryType kPieceKinds[] = {JewelryType::Necklace, JewelryType::Tiara, JewelryType::Bracelet,
                                       JewelryType::Earrings};
// Searched by key word in UnlockRewardedItem. Both side-stone choices have the word "SideStones",
// so the search stops at SideStones1; that is enough, as both use the same catalogue list.
constexpr JewelryMakerManager::Choice kChoices[] = {
    JewelryMakerManager::Choice::BaseColor,        JewelryMakerManager::Choice::SideStones1,
    JewelryMakerManager::Choice::SideStones2,      JewelryMakerManager::Choice::MainStoneShape,
    JewelryMakerManager::Choice::MainStoneColor,   JewelryMakerManager::Choice::MainStonePattern,
    JewelryMakerManager::Choice::MainStoneSticker,
};

// Rests on the order of the Choice values: the shape and everything after it belong to the stone,
// everything before it to the piece. A choice put in the wrong half would be shown in the wrong
// row.
bool OnTheStone(JewelryMakerManager::Choice choice) {
    return choice >= JewelryMakerManager::Choice::MainStoneShape;
}

/// The menu's catalogue list, whatever its record type.
template <class Data, class Fn>
decltype(auto) WithList(Data& data, JewelryMakerManager::Choice choice, Fn&& fn) {
    using Choice = JewelryMakerManager::Choice;
    // The return type is deduced, so `fn` has to return the same type for each list although the
    // record types differ. A const catalogue hands out const lists, which lets ItemCount use this
    // as well as UnlockedFlag, which needs a writable one.
    switch (choice) {
    case Choice::BaseColor:
        return fn(data.baseColors);
    case Choice::SideStones1:
    case Choice::SideStones2:
        return fn(data.sideStones);
    case Choice::MainStoneShape:
        return fn(data.mainStoneShapes);
    case Choice::MainStoneColor:
        return fn(data.mainStoneColors);
    case Choice::MainStonePattern:
        return fn(data.mainStonePatters);
    case Choice::MainStoneSticker:
        break;
    }
    return fn(data.mainStoneStickers);
}

engine::Image* ImageOf(const engine::Node* node) {
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

// A null node, a missing path and a node without a picture all end as null, so callers test once
// for the whole chain.
engine::Image* ImageAt(const engine::Node* node, std::string_view path) {
    return node ? ImageOf(node->Find(path)) : nullptr;
}

} // namespace

void JewelryMakerManager::Reflect(engine::TypeBuilder<JewelryMakerManager>& t) {
    // The name "jewelryData" is bound to `jewelryDataFile`, the path that Awake loads from, and
    // not to the loaded catalogue in the member `jewelryData`.
    t.Field("jewelryData", &JewelryMakerManager::jewelryDataFile)
        .Field("dentsRemoved", &JewelryMakerManager::dentsRemoved)
        .Field("dirtRemoved", &JewelryMakerManager::dirtRemoved)
        .Field("jewelryRepaired", &JewelryMakerManager::jewelryRepaired)
        .Field("jewelryHolder", &JewelryMakerManager::jewelryHolder)
        .Field("choicesHolder", &JewelryMakerManager::choicesHolder)
        .Field("baseColorChoiceTemplate", &JewelryMakerManager::baseColorChoiceTemplate)
        .Field("sideStoneChoiceTemplate", &JewelryMakerManager::sideStoneChoiceTemplate)
        .Field("mainStoneHolder", &JewelryMakerManager::mainStoneHolder)
        .Field("mainStoneColorChoiceTemplate", &JewelryMakerManager::mainStoneColorChoiceTemplate)
        .Field("mainStoneShapeChoiceTemplate", &JewelryMakerManager::mainStoneShapeChoiceTemplate)
        .Field("mainStoneStickerChoiceTemplate", &JewelryMakerManager::mainStoneStickerChoiceTemplate)
        .Field("mainStonePatternChoiceTemplate", &JewelryMakerManager::mainStonePatternChoiceTemplate)
        .Field("mainStoneDecorationChoicesHolder", &JewelryMakerManager::mainStoneDecorationChoicesHolder)
        .Field("stickerTemplate", &JewelryMakerManager::stickerTemplate)
        .Field("transparentSprite", &JewelryMakerManager::transparentSprite)
        .Field("jewelry", &JewelryMakerManager::jewelry)
        .Field("mainStone", &JewelryMakerManager::mainStone)
        .Field("canvas", &JewelryMakerManager::canvas)
        .Field("indexOfJewelry", &JewelryMakerManager::indexOfJewelry)
        .Method("HammeringDone", &JewelryMakerManager::HammeringDone)
        .Method("JewelryCleaned", &JewelryMakerManager::JewelryCleaned)
        .Method("JewelryWelded", &JewelryMakerManager::JewelryWelded)
        .Method("CheckIfRepairPhaseFinished", &JewelryMakerManager::CheckIfRepairPhaseFinished)
        .Method("ResetCleaningPhase", &JewelryMakerManager::ResetCleaningPhase)
        .Method("SetJewelryPiece", &JewelryMakerManager::SetJewelryPiece)
        .Method("RestartItemMenus", &JewelryMakerManager::RestartItemMenus)
        .Method("RepairPhaseFinished", &JewelryMakerManager::RepairPhaseFinished)
        .Method("OpenBaseColorsMenu", &JewelryMakerManager::OpenBaseColorsMenu)
        .Method("OpenSideStones1SelectMenu", &JewelryMakerManager::OpenSideStones1SelectMenu)
        .Method("OpenSideStones2SelectMenu", &JewelryMakerManager::OpenSideStones2SelectMenu)
        .Method("OpenMainStoneShapesSelectMenu", &JewelryMakerManager::OpenMainStoneShapesSelectMenu)
        .Method("OpenMainStoneColorsSelectMenu", &JewelryMakerManager::OpenMainStoneColorsSelectMenu)
        .Method("OpenMainStoneStickersSelectMenu", &JewelryMakerManager::OpenMainStoneStickersSelectMenu)
        .Method("OpenMainStonePatternsSelectMenu", &JewelryMakerManager::OpenMainStonePatternsSelectMenu)
        .Method("ClearChoicesMenuAndShow", &JewelryMakerManager::ClearChoicesMenuAndShow)
        .Method("ClearMainStoneChoicesMenuAndShow", &JewelryMakerManager::ClearMainStoneChoicesMenuAndShow)
        .Method("OpenMainStoneDecorationMenu", &JewelryMakerManager::OpenMainStoneDecorationMenu)
        .Method("MainStoneDecorationFinished", &JewelryMakerManager::MainStoneDecorationFinished)
        .Method("ShowVideoNotReadyPopUp", &JewelryMakerManager::ShowVideoNotReadyPopUp);
}

// --- creation and scene start ------------------------------------------------------------------

void JewelryMakerManager::Awake() {
    // The first workshop to awake takes Instance, and one that finds it taken has its own node
    // destroyed. The process reset at the end of the file empties Instance, so that the next run
    // can claim it again.
    if (!Instance)
        Instance = this;
    else
        engine::Engine::Get().Destroy(GetNode());

    // A private copy: what is loaded or unlocked here never reaches the authored catalogue.
    jewelryData = JewelryData::LoadFile(engine::Content::Root(), jewelryDataFile).value_or(JewelryData{});
    // Has to follow the load, since the assignment above replaces the whole catalogue and would
    // wipe out whatever the preferences had brought in.
    jewelryData.LoadDataFromPrefs();
    // Stones on finished pieces, here and in every later scene, are built from this workshop's sticker.
    if (!stickerTemplate.Empty()) Jewelry::stickerTemplate = stickerTemplate.path;

    // Every visit starts a new stone: white, the first shape, no pattern, no stickers.
    GlobalVariables::DecoratedMainStoneData.Clear();
    // The record names a stone from the beginning, so a decoration finished without a tap on a
    // shape still has a template to build. With no shapes in the catalogue the record stays as
    // Clear left it.
    if (!jewelryData.mainStoneShapes.empty())
        GlobalVariables::DecoratedMainStoneData.mainStoneTemplate =
            jewelryData.mainStoneShapes.front().stoneTemplate;
}

// Logs a path that is missing below an existing canvas, so callers only test for null. Without a
// canvas it returns null silently; Start has already logged that case.
engine::Node* JewelryMakerManager::CanvasFind(const char* path) const {
    engine::Node* root = canvas.Get();
    engine::Node* node = root ? root->Find(path) : nullptr;
    if (!node && root)
        engine::Log::Error(std::string("JewelryMakerManager: there is no 'Canvas/") + path +
                           "' on the scene!");
    return node;
}

// The MenuManager is looked for on the canvas node itself, not below it.
MenuManager* JewelryMakerManager::Menus() const {
    engine::Node* root = canvas.Get();
    return root ? root->GetComponent<MenuManager>() : nullptr;
}

void JewelryMakerManager::Start() {
    // A reference that is already set is kept; the search only fills an empty one. The same holds
    // for the four holders below.
    if (!canvas) canvas = FindCanvas();
    engine::Node* root = canvas.Get();
    if (!root) {
        engine::Log::Error("JewelryMakerManager: there is no 'Canvas' game object on the scene!");
        return;
    }
    if (!jewelryHolder) jewelryHolder = root->Find(kJewelryHolder);
    if (!choicesHolder) choicesHolder = root->Find(kChoicesHolder);
    if (!mainStoneHolder) mainStoneHolder = root->Find(kMainStoneHolder);
    if (!mainStoneDecorationChoicesHolder) mainStoneDecorationChoicesHolder = root->Find(kStoneChoicesHolder);

    // Hides everything in both groups before the lines below show what this visit needs. Run
    // later, it would hide the kind's own stand and button again.
    for (const char* group : {kInterface, kStand})
        if (engine::Node* node = CanvasFind(group))
            for (const auto& child : node->Children())
                child->SetActive(false);
    if (engine::Node* holder = CanvasFind(kJewelryHolder)) holder->SetActive(true);
    // The stone already in the holder becomes the current one; ApplyShape later takes the colour,
    // pattern and stickers over from it.
    if (engine::Node* stones = CanvasFind(kMainStoneHolder)) mainStone = stones->Child(0);
    if (engine::Node* map = CanvasFind(kMapButton)) map->SetActive(true);

    if (const Kind* kind = KindOf(chosenJewelryType)) {
        if (MenuManager* menus = Menus()) menus->PlaySound(kind->sound);
        if (engine::Node* stand = CanvasFind(kind->stand)) stand->SetActive(true);
        if (engine::Node* change = CanvasFind(kind->changeButton)) change->SetActive(true);
    }
    FillPieceChoice();
    if (engine::Node* popUp = CanvasFind(kPiecePopUp)) {
        if (MenuManager* menus = Menus()) menus->ShowPopUpMenu(popUp);
        // The first choice cannot be put off: there is nothing to mend without a piece.
        if (engine::Node* close = CanvasFind(kPopUpCloseButton)) close->SetActive(false);
    }
}

// Null when the catalogue has no list for the chosen kind; both users stop there.
const std::vector<JewelryPieceData>* JewelryMakerManager::KindPieces() const {
    return jewelryData.Pieces(chosenJewelryType);
}

// Fills entries that already stand in the pop-up instead of creating them: entry i shows piece i,
// so a tap's position is also the catalogue position.
void JewelryMakerManager::FillPieceChoice() {
    engine::Node* entries = CanvasFind(kPieces);
    const std::vector<JewelryPieceData>* pieces = KindPieces();
    if (!entries || !pieces) return;
    // With 5 entries and 7 pieces, the pieces at positions 0 to 4 are set up and 5 and 6 have no
    // entry. With more entries than pieces, the surplus entries are left as they are.
    if (entries->ChildCount() < pieces->size())
        engine::Log::Warning("JewelryMakerManager: the piece choice has " +
                             std::to_string(entries->ChildCount()) + " entries for " +
                             std::to_string(pieces->size()) + " pieces; the last ones cannot be chosen");
    // The connections of an earlier fill go first, so that one tap does not choose the piece
    // twice.
    pieceChoices.clear();
    const std::size_t count = std::min(entries->ChildCount(), pieces->size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* entry = entries->Child(i);
        const JewelryPieceData& piece = (*pieces)[i];
        // The entry's first child is its lock mark; UnlockRewardedItem hides the same child when
        // the piece is unlocked while the workshop is open.
        if (engine::Node* lock = entry->Child(0)) lock->SetActive(!piece.unlocked);
        if (engine::Image* picture = ImageOf(entry)) {
            picture->SetSprite(piece.shape);
            picture->preserveAspect = true;
        }
        if (auto* button = entry->GetComponent<Button>()) {
            // The callback holds a reference that it checks on each tap instead of a bare `this`,
            // so a tap after the workshop is gone does nothing.
            engine::Ref<JewelryMakerManager> self = this;
            pieceChoices.push_back(button->onClick.Connect([self, i] {
                if (JewelryMakerManager* m = self.Get()) m->PieceTapped(i);
            }));
        }
    }
}

// --- the piece --------------------------------------------------------------------------------

void JewelryMakerManager::PieceTapped(std::size_t position) {
    const std::vector<JewelryPieceData>* pieces = KindPieces();
    if (!pieces || position >= pieces->size()) return;
    const JewelryPieceData& piece = (*pieces)[position];
    // A locked piece leaves the stand and the pop-up as they are and only makes the offer. For the
    // necklace at position 2 the key is made from "JewelryMaker#Necklaces#" and 2.
    if (!piece.unlocked) {
        Offer(ItemKey::Make(ItemKeyPrefix(PieceKeyWord(chosenJewelryType)), static_cast<int>(position)));
        return;
    }
    SetJewelryPiece(piece.piece);
    if (MenuManager* menus = Menus()) menus->ClosePopUpMenu(CanvasFind(kPiecePopUp));
    // Kept for RepairPhaseFinished, which stores it as the chosen piece once the mending is done;
    // until then the preferences still hold the earlier choice.
    indexOfJewelry = static_cast<int>(position);
    if (chosenJewelryType != JewelryType::Bracelet)
        if (engine::Node* ad = engine::Engine::Get().Find(kNativeAd)) ad->SetActive(false);
}

void JewelryMakerManager::SetJewelryPiece(const std::string& pieceTemplate) {
    engine::PreferenceStore& prefs = engine::Prefs();
    // The key is written as soon as the first piece is chosen, so the tutorial pop-up opens once
    // and not again for later pieces or visits while the preference is kept.
    if (!prefs.HasKey(JewelryData::kTutorialShownKey)) {
        prefs.SetInt(JewelryData::kTutorialShownKey, 1);
        if (MenuManager* menus = Menus()) menus->ShowPopUpMenu(CanvasFind(kTutorial));
    }
    RestartItemMenus();
    // All three flags fall before the new piece registers with the tools. A flag left from the
    // piece before would count as work done here: with the dents flag still set, cleaning and
    // welding alone would end the repair.
    jewelryRepaired = false;
    dentsRemoved = false;
    dirtRemoved = false;
    engine::Node* holder = jewelryHolder.Get();
    if (!holder) {
        engine::Log::Error("JewelryMakerManager: there is no jewelryHolder to put the piece on");
        return;
    }
    // A destroyed node goes at the end of the frame, so the old piece may still be in the holder
    // beside the new one. Later code therefore reaches the piece through `jewelry`, not through
    // the holder's children.
    for (const auto& child : holder->Children())
        engine::Engine::Get().Destroy(child.get());
    jewelry = engine::Prefabs::Instantiate(pieceTemplate, holder);
    Jewelry* piece = PieceOnStand();
    // A prefab that could not be built ends here too, since an empty `jewelry` also gives null.
    if (!piece) {
        engine::Log::Error("JewelryMakerManager: the piece " + pieceTemplate + " has no Jewelry component");
        return;
    }
    // Comes last because it collects the tools' targets from the piece just built. The call is
    // virtual, so an earring pair registers the impurities of both earrings.
    piece->RegisterForRepair();
}

Jewelry* JewelryMakerManager::PieceOnStand() const {
    engine::Node* piece = jewelry.Get();
    return piece ? piece->GetComponent<Jewelry>() : nullptr;
}

// Brings the scene back to the mending phase: the tools slide into view, the decoration items go
// off to the right, and the check button stays hidden until the next repair is finished.
void JewelryMakerManager::RestartItemMenus() {
    if (engine::Node* check = CanvasFind(kCheckButton)) check->SetActive(false);
    engine::Node* items = CanvasFind(kItems);
    engine::Node* decoration = CanvasFind(kDecorationItems);
    // Only the x position changes; the height is read from the node, so the slide is level.
    if (items) StartRoutine(MoveToPos(items, {kInView, items->WorldPosition().y}));
    if (decoration) StartRoutine(MoveToPos(decoration, {kOutRight, decoration->WorldPosition().y}));
    if (!items) return;
    // Makes each tool draggable again and hides its "Check" mark, so the next piece does not start
    // with tools that look finished. Children without an ItemDrag only have their mark hidden.
    for (const auto& tool : items->Children()) {
        if (auto* drag = tool->GetComponent<ItemDrag>()) drag->isDraggable = true;
        if (engine::Node* check = tool->FindChild("Check")) check->SetActive(false);
    }
}

// Each of the three reports sets its own flag and then tests the other two, so the last one to
// arrive ends the phase. If cleaning and welding are reported first, neither finds the dents flag
// set, and this call starts RepairPhaseFinished.
void JewelryMakerManager::HammeringDone() {
    engine::Log::Info("HAMMERING DONE");
    dentsRemoved = true;
    if (jewelryRepaired && dirtRemoved) RepairPhaseFinished();
}

void JewelryMakerManager::JewelryCleaned() {
    dirtRemoved = true;
    if (dentsRemoved && jewelryRepaired) RepairPhaseFinished();
}

// `jewelryRepaired` stands for the welding alone, not for the whole repair, which needs all three
// flags.
void JewelryMakerManager::JewelryWelded() {
    jewelryRepaired = true;
    if (dentsRemoved && dirtRemoved) RepairPhaseFinished();
}

// Tests the flags without setting one. They stay set after the phase ends, until SetJewelryPiece
// or ResetCleaningPhase clears them, so a call in between runs RepairPhaseFinished again.
void JewelryMakerManager::CheckIfRepairPhaseFinished() {
    if (dentsRemoved && dirtRemoved && jewelryRepaired) RepairPhaseFinished();
}

// Clears the flags only; the tools, their targets and the piece on the stand stay as they are.
void JewelryMakerManager::ResetCleaningPhase() {
    dentsRemoved = false;
    dirtRemoved = false;
    jewelryRepaired = false;
}

// The reverse of RestartItemMenus: the tools leave to the left and the decoration items come into
// view. It also makes the mended piece the stored one of its kind.
void JewelryMakerManager::RepairPhaseFinished() {
    if (engine::Node* items = CanvasFind(kItems))
        StartRoutine(MoveToPos(items, {kOutLeft, items->WorldPosition().y}));
    if (engine::Node* decoration = CanvasFind(kDecorationItems))
        StartRoutine(MoveToPos(decoration, {kInView, decoration->WorldPosition().y}));
    if (auto* sound = engine::FindFirst<SoundManager>()) sound->PlaySound("MoveMenu");

    const JewelryType type = chosenJewelryType;
    engine::PreferenceStore& prefs = engine::Prefs();
    // Stored under the kind's own key, so the pieces chosen for the other kinds are kept.
    prefs.SetInt(JewelryData::ChosenPieceKey(type), indexOfJewelry);
    // A newly mended piece starts undecorated.
    for (std::string_view key : {JewelryData::SideStones1Key(type), JewelryData::SideStones2Key(type),
                                 JewelryData::BaseColorKey(type)})
        prefs.DeleteKey(key);
    if (MainStoneStruct* record = GlobalVariables::MainStoneDataOf(type)) {
        // Cleared first and stored after, so that the stored stone is the empty one. Otherwise the
        // stone designed for the previous piece of this kind would stay with the new one.
        record->Clear();
        GlobalVariables::StoreMainStone(type, jewelryData);
    }
    if (engine::Node* check = CanvasFind(kCheckButton)) StartRoutine(SetActiveAfterTime(check, kCheckDelay));
}

// Slides a node from where it stands to `moveToPos` in about 100 steps of 0.01, waiting 0.01 s
// before each. Progress counts steps, not measured time: after 25 steps the node is a quarter of
// the way, and longer waits stretch the slide.
engine::Routine JewelryMakerManager::MoveToPos(engine::Ref<engine::Node> goToMove, engine::Vec2 moveToPos) {
    engine::Node* node = goToMove.Get();
    if (!node) co_return;
    const engine::Vec2 start = node->WorldPosition();
    float t = 0;
    do {
        co_await engine::Seconds(0.01f);
        t += 0.01f;
        // Fetched again after each wait, because the node may have been destroyed meanwhile; the
        // pointer from before the wait must not be used.
        node = goToMove.Get();
        if (!node) co_return;
        node->SetWorldPosition(engine::Lerp(start, moveToPos, std::clamp(t, 0.0f, 1.0f)));
    } while (t < 1);
    // Adding 0.01 over and over does not land exactly on 1, so the end position is set outright.
    node->SetWorldPosition(moveToPos);
}

// Holds a reference across the wait, so a node destroyed before the time is up is skipped.
engine::Routine JewelryMakerManager::SetActiveAfterTime(engine::Ref<engine::Node> go, float time) {
    co_await engine::Seconds(time);
    if (engine::Node* node = go.Get()) node->SetActive(true);
}

// --- the decoration menus --------------------------------------------------------------------

ItemList* JewelryMakerManager::Row(Choice choice) const {
    // There are two rows, one for the piece and one for the stone; the choice decides which one is
    // meant and which holder the error names.
    engine::Node* holder = OnTheStone(choice) ? mainStoneDecorationChoicesHolder.Get() : choicesHolder.Get();
    if (!holder) {
        engine::Log::Error(std::string("JewelryMakerManager: there is no '") +
                           (OnTheStone(choice) ? kStoneChoicesHolder : kChoicesHolder) + "' for the choices");
        return nullptr;
    }
    if (auto* list = holder->GetComponent<ItemList>()) return list;
    // Without settings of its own the choices stack on the template's place; the row still works.
    engine::Log::Warning("JewelryMakerManager: " + holder->Path() +
                         " has no ItemList; its choices are not laid out");
    // The added list stays on the holder, so the next call finds it and the warning is not
    // repeated.
    return holder->AddComponent<ItemList>();
}

// Empties a row and replays the opening animation of its menu, the node two levels above the
// holder. Without that parent, grandparent or animator the row is still emptied.
void JewelryMakerManager::ClearRow(engine::Node* holder) const {
    if (!holder) return;
    if (engine::Node* parent = holder->Parent())
        if (engine::Node* menu = parent->Parent())
            if (auto* animator = menu->GetComponent<Animator>()) {
                // Resets the animator before playing, so the opening starts afresh even when the
                // menu is already open for another choice.
                animator->Rebind();
                animator->Play(kChoicesOpenState);
            }
    // A holder with an ItemList leaves the clearing to it; the steps below do the same job by hand
    // for one without, moving it back to its origin and destroying the entries.
    if (auto* list = holder->GetComponent<ItemList>()) {
        list->Clear();
        return;
    }
    holder->SetAnchoredPosition({0, 0});
    for (const auto& child : holder->Children())
        engine::Engine::Get().Destroy(child.get());
}

void JewelryMakerManager::ClearChoicesMenuAndShow() {
    ClearRow(choicesHolder.Get());
    // An empty row shows no choice, and UnlockRewardedItem relies on that to leave lock marks
    // alone.
    pieceRow.reset();
}

void JewelryMakerManager::ClearMainStoneChoicesMenuAndShow() {
    ClearRow(mainStoneDecorationChoicesHolder.Get());
    stoneRow.reset();
}

std::size_t JewelryMakerManager::ItemCount(Choice choice) const {
    return WithList(jewelryData, choice, [](const auto& list) { return list.size(); });
}

// Null when the position lies outside the list, which makes this the range check as well:
// ChoiceTapped calls it before Apply, whose helpers index the lists unchecked. The pointer leads
// into the catalogue, so writing through it unlocks the item.
bool* JewelryMakerManager::UnlockedFlag(Choice choice, std::size_t position) {
    return WithList(jewelryData, choice, [position](auto& list) -> bool* {
        return position < list.size() ? &list[position].unlocked : nullptr;
    });
}

// Clears the row, then adds one entry for each item of the choice's list. The choice is noted as
// shown only after the last entry, so each early return leaves the row cleared and marked as
// showing nothing.
void JewelryMakerManager::OpenChoices(Choice choice) {
    const bool onStone = OnTheStone(choice);
    if (onStone)
        ClearMainStoneChoicesMenuAndShow();
    else
        ClearChoicesMenuAndShow();
    ItemList* row = Row(choice);
    if (!row) return;
    // Indexed by the value of `choice`, so the order has to follow the Choice values: index 4 is
    // the stone colour. The two side-stone choices share a template and take two places.
    const engine::PrefabRef* templates[] = {&baseColorChoiceTemplate,       &sideStoneChoiceTemplate,
                                            &sideStoneChoiceTemplate,       &mainStoneShapeChoiceTemplate,
                                            &mainStoneColorChoiceTemplate,  &mainStonePatternChoiceTemplate,
                                            &mainStoneStickerChoiceTemplate};
    const engine::PrefabRef& templateRef = *templates[static_cast<std::size_t>(choice)];
    // Loaded once before the loop, since all entries of a row are made from the same template.
    const engine::Node* entryTemplate = engine::Prefabs::Template(templateRef.path);
    if (!entryTemplate) {
        engine::Log::Error("JewelryMakerManager: the choice template '" + templateRef.path +
                           "' cannot be loaded");
        return;
    }
    engine::Ref<JewelryMakerManager> self = this;
    const std::size_t count = ItemCount(choice);
    for (std::size_t i = 0; i < count; ++i) {
        ItemList::Icon icon;
        bool locked = false;
        // Colours tint the template's own picture, while the other choices replace the picture;
        // whichever the case does not set keeps the icon's default.
        switch (choice) {
        case Choice::BaseColor:
            icon.tint = jewelryData.baseColors[i].baseColor;
            locked = !jewelryData.baseColors[i].unlocked;
            break;
        case Choice::SideStones1:
        case Choice::SideStones2:
            icon.picture = jewelryData.sideStones[i].sideStone;
            locked = !jewelryData.sideStones[i].unlocked;
            break;
        case Choice::MainStoneShape:
            icon.picture = jewelryData.mainStoneShapes[i].shape;
            locked = !jewelryData.mainStoneShapes[i].unlocked;
            break;
        case Choice::MainStoneColor:
            icon.tint = jewelryData.mainStoneColors[i].mainStoneColor;
            locked = !jewelryData.mainStoneColors[i].unlocked;
            break;
        case Choice::MainStonePattern:
            icon.picture = jewelryData.mainStonePatters[i].stonePattern;
            locked = !jewelryData.mainStonePatters[i].unlocked;
            break;
        case Choice::MainStoneSticker:
            icon.picture = jewelryData.mainStoneStickers[i].mainStoneSticker;
            locked = !jewelryData.mainStoneStickers[i].unlocked;
            break;
        }
        // Locked items get an entry too. The callback carries only the choice and position, and
        // ChoiceTapped reads the lock state at the tap, so an item unlocked while the row is open
        // works without refilling it.
        row->Add(*entryTemplate, icon, locked, [self, choice, i] {
            if (JewelryMakerManager* m = self.Get()) m->ChoiceTapped(choice, i);
        });
    }
    (onStone ? stoneRow : pieceRow) = choice;
}

void JewelryMakerManager::PlayChoiceSound(Choice choice) {
    auto* sound = engine::FindFirst<SoundManager>();
    if (!sound) return;
    sound->PlaySound(OnTheStone(choice) ? "ColorChosen" : "SideStonesAndClothesChosen");
}

void JewelryMakerManager::ChoiceTapped(Choice choice, std::size_t position) {
    // A position outside the list is dropped here without a sound.
    const bool* unlocked = UnlockedFlag(choice, position);
    if (!unlocked) return;
    if (!*unlocked) {
        if (auto* sound = engine::FindFirst<SoundManager>()) sound->Play_ButtonClick();
        // Both side-stone choices give the same key, so one unlock opens the stone for either
        // group.
        Offer(ItemKey::Make(ItemKeyPrefix(ItemKeyWord(choice)), static_cast<int>(position)));
        return;
    }
    PlayChoiceSound(choice);
    Apply(choice, position);
}

// Expects a position already checked by the caller; the helpers below index their catalogue lists
// with it directly.
void JewelryMakerManager::Apply(Choice choice, std::size_t position) {
    switch (choice) {
    case Choice::BaseColor:
        ApplyBaseColor(position);
        break;
    case Choice::SideStones1:
    case Choice::SideStones2:
        ApplySideStones(choice, position);
        break;
    case Choice::MainStoneShape:
        ApplyShape(position);
        break;
    case Choice::MainStoneColor:
        ApplyStoneColor(position);
        break;
    case Choice::MainStonePattern:
        ApplyPattern(position);
        break;
    case Choice::MainStoneSticker:
        ApplySticker(position);
        break;
    }
}

void JewelryMakerManager::ApplyBaseColor(std::size_t position) {
    Jewelry* piece = PieceOnStand();
    engine::Image* base = ImageAt(jewelry.Get(), Jewelry::kBase);
    if (!piece || !base) return;
    const Color color = jewelryData.baseColors[position].baseColor;
    const std::string_view key = JewelryData::BaseColorKey(chosenJewelryType);
    // Compares with what the picture shows now, not with the preference. This works because the
    // fade ends exactly on its target, so a finished colour equals its catalogue entry.
    if (!(base->color == color)) {
        piece->ChangeBaseColor(color);
        engine::Prefs().SetInt(key, static_cast<int>(position));
    } else {
        // The colour the piece shows, tapped again, comes off.
        piece->ChangeBaseColor(Color::White());
        // A missing key means no base colour was chosen, the same state RepairPhaseFinished leaves
        // for a newly mended piece.
        engine::Prefs().DeleteKey(key);
    }
}

// Unlike the colours and the pattern, a side stone tapped again does not come off; the same
// picture is set once more.
void JewelryMakerManager::ApplySideStones(Choice choice, std::size_t position) {
    Jewelry* piece = PieceOnStand();
    if (!piece) return;
    const std::string& sprite = jewelryData.sideStones[position].sideStone;
    const bool first = choice == Choice::SideStones1;
    if (first)
        piece->SetSideStones1(sprite);
    else
        piece->SetSideStones2(sprite);
    // Each group has its own key for each kind, though the positions in both refer to the same
    // list of side stones.
    engine::Prefs().SetInt(first ? JewelryData::SideStones1Key(chosenJewelryType)
                                 : JewelryData::SideStones2Key(chosenJewelryType),
                           static_cast<int>(position));
}

void JewelryMakerManager::FadeStone(engine::Image* image, Color from, Color to) {
    // Handles of finished fades go first, or the list would gain one for each colour tap and
    // ApplyShape could not tell whether a fade is still on its way.
    std::erase_if(stoneFades, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    stoneFades.push_back(StartRoutine(ChangeColor(image, from, to)));
    // Kept because a fade may have to be started again on another stone, and the handles do not
    // tell where it was heading.
    stoneFadeTarget = to;
}

void JewelryMakerManager::ApplyShape(std::size_t position) {
    engine::Node* holder = mainStoneHolder.Get();
    if (!holder) return;
    const JewelryMainStoneData& shape = jewelryData.mainStoneShapes[position];
    engine::Node* previous = mainStone.Get();
    // The new stone is built before the old one is touched, so a prefab that fails leaves the
    // current stone and the record as they were.
    engine::Node* stone = engine::Prefabs::Instantiate(shape.stoneTemplate, holder);
    if (!stone) return; // the prefab's faults are logged by its loader
    mainStone = stone;
    if (previous) {
        engine::Image* oldColor = ImageAt(previous, "Color");
        engine::Image* newColor = ImageAt(stone, "Color");
        if (oldColor && newColor) {
            // Takes the colour as it is at this moment, even halfway through a fade, so the change
            // of shape causes no jump in colour.
            newColor->color = oldColor->color;
            // A fade on its way goes on on the new stone, to where it was heading.
            std::erase_if(stoneFades, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
            // The old routines hold the old picture and are stopped. If the stone was halfway from
            // red to blue, the new one starts at that mixed colour and takes a full fade from
            // there to blue.
            if (!stoneFades.empty()) {
                for (const engine::RoutineHandle& fade : stoneFades)
                    StopRoutine(fade);
                stoneFades.clear();
                FadeStone(newColor, newColor->color, stoneFadeTarget);
            }
        }
        // The transparent picture of a stone without a pattern is carried over in the same way. A
        // stone that lacks the part on either side keeps its own.
        engine::Image* oldPattern = ImageAt(previous, "Mask/Pattern");
        engine::Image* newPattern = ImageAt(stone, "Mask/Pattern");
        if (oldPattern && newPattern) newPattern->sprite = oldPattern->sprite;
        engine::Node* oldStickers = previous->Find("Mask/Stickers");
        engine::Node* newStickers = stone->Find("Mask/Stickers");
        if (oldStickers && newStickers) {
            // In their order, so each keeps its place in the record.
            std::vector<engine::Node*> moving;
            // Collected into a list of their own first, because moving a sticker to another parent
            // changes the children being walked.
            for (const auto& sticker : oldStickers->Children())
                if (!sticker->IsDestroyPending()) moving.push_back(sticker.get());
            for (engine::Node* sticker : moving)
                sticker->SetParent(newStickers, true);
        }
        // Only after the stickers have moved out, since those still below the old stone would go
        // with it.
        engine::Engine::Get().Destroy(previous);
    }
    // The template alone changes in the record; colour, pattern and stickers were carried over, so
    // their entries still describe the stone.
    GlobalVariables::DecoratedMainStoneData.mainStoneTemplate = shape.stoneTemplate;
    engine::Log::Info("Main stone shape: " + stone->Name());
}

void JewelryMakerManager::ApplyStoneColor(std::size_t position) {
    engine::Image* image = ImageAt(mainStone.Get(), "Color");
    if (!image) return;
    const Color color = jewelryData.mainStoneColors[position].mainStoneColor;
    // The colour the stone shows, tapped again, comes off, in the record as well as on the stone.
    const Color target = image->color == color ? Color::White() : color;
    // The fade runs on while the record gets the target at once, so a decoration finished in
    // mid-fade stores the final colour and not a mixed one.
    FadeStone(image, image->color, target);
    GlobalVariables::DecoratedMainStoneData.color = target;
}

void JewelryMakerManager::ApplyPattern(std::size_t position) {
    engine::Image* image = ImageAt(mainStone.Get(), "Mask/Pattern");
    if (!image) return;
    const std::string& pattern = jewelryData.mainStonePatters[position].stonePattern;
    // Tells by the path of the shown picture whether the same pattern was tapped again. If so, the
    // stone gets the transparent picture, while the record gets an empty pattern instead of that
    // picture's path.
    const bool shown = image->sprite.path == pattern;
    image->SetSprite(shown ? transparentSprite : pattern);
    GlobalVariables::DecoratedMainStoneData.pattern = shown ? std::string() : pattern;
}

// Each tap adds another sticker, even of the same picture; nothing here takes one off.
void JewelryMakerManager::ApplySticker(std::size_t position) {
    engine::Node* stickers = mainStone ? mainStone->Find("Mask/Stickers") : nullptr;
    if (!stickers) {
        engine::Log::Error("JewelryMakerManager: the stone in the decoration menu has no 'Mask/Stickers'");
        return;
    }
    engine::Node* sticker = engine::Prefabs::Instantiate(stickerTemplate.path, stickers);
    if (!sticker) return;
    const std::string& picture = jewelryData.mainStoneStickers[position].mainStoneSticker;
    if (engine::Image* image = ImageOf(sticker)) image->SetSprite(picture);
    MainStoneStruct& record = GlobalVariables::DecoratedMainStoneData;
    // The four lists run in parallel: entry n of each describes the same sticker, in the order of
    // the stickers on the stone. All four must grow together, or later stickers would get another
    // one's place, size or rotation.
    record.stickers.push_back(picture);
    record.stickerPositions.push_back(sticker->AnchoredPosition());
    record.stickerDeltaSizes.push_back(sticker->SizeDelta());
    record.stickerRotations.push_back(sticker->WorldRotation());
}

void JewelryMakerManager::OpenMainStoneDecorationMenu() {
    if (MenuManager* menus = Menus()) menus->ShowMenu(CanvasFind(kDecorationMenu));
}

// Closes the menu, then hands the design on: to the kind's record, to the store, and to the piece
// on the stand. If the kind has no record, the menu still closes but nothing is stored or shown.
void JewelryMakerManager::MainStoneDecorationFinished() {
    if (engine::Node* menu = CanvasFind(kDecorationMenu))
        if (auto* animator = menu->GetComponent<Animator>()) animator->SetBool(Menu::kIsOpen, false);
    const JewelryType type = chosenJewelryType;
    MainStoneStruct* record = GlobalVariables::MainStoneDataOf(type);
    if (!record) return;
    // A copy: later changes in the menu do not reach the finished stone until it is finished again.
    *record = GlobalVariables::DecoratedMainStoneData;
    // Gets only the kind and the catalogue, not the stone, so the kind's record has to be filled
    // before this call.
    GlobalVariables::StoreMainStone(type, jewelryData);
    // Replaces the stones of an earlier finish, so the menu can be opened and finished repeatedly.
    // For an earring pair the call passes on to the second earring.
    if (Jewelry* piece = PieceOnStand()) piece->SetMainStones(GlobalVariables::DecoratedMainStoneData);
}

engine::Routine JewelryMakerManager::ChangeColor(engine::Ref<engine::Image> image, Color startColor,
                                                 Color endColor) {
    return Jewelry::ChangeColor(image, startColor, endColor);
}

// The argument has no effect on what is shown; the callback in Offer passes an empty one.
void JewelryMakerManager::ShowVideoNotReadyPopUp(const std::string& /*message*/) {
    LockedItemOffer::ShowVideoNotReady(canvas.Get());
}

// Shared by locked pieces and locked menu items. Nothing is unlocked here; the catalogue changes
// only when UnlockRewardedItem is called. The callback checks its reference, so it does nothing
// once the workshop is gone.
void JewelryMakerManager::Offer(const std::string& itemKey) {
    engine::Ref<JewelryMakerManager> self = this;
    LockedItemOffer::Offer(canvas.Get(), itemKey, [self] {
        if (JewelryMakerManager* m = self.Get()) m->ShowVideoNotReadyPopUp("");
    });
}

// --- the rewarded unlock --------------------------------------------------------------------

std::string_view JewelryMakerManager::PieceKeyWord(JewelryType type) {
    // These words go into the item keys and are compared again in UnlockRewardedItem, so a changed
    // word would no longer match a key made with the old one.
    switch (type) {
    case JewelryType::Necklace:
        return "Necklaces";
    case JewelryType::Tiara:
        return "Tiaras";
    case JewelryType::Bracelet:
        return "Bracelets";
    case JewelryType::Earrings:
        break;
    }
    return "Earrings";
}

std::string_view JewelryMakerManager::ItemKeyWord(Choice choice) {
    // Both side-stone choices share one word because they share one list. No word here may equal a
    // piece word, since UnlockRewardedItem searches the pieces first and would never reach the
    // item.
    switch (choice) {
    case Choice::BaseColor:
        return "BaseColors";
    case Choice::SideStones1:
    case Choice::SideStones2:
        return "SideStones";
    case Choice::MainStoneShape:
        return "MainStones";
    case Choice::MainStoneColor:
        return "MainStoneColors";
    case Choice::MainStonePattern:
        return "MainStonePatterns";
    case Choice::MainStoneSticker:
        break;
    }
    return "MainStoneStickers";
}

std::string JewelryMakerManager::ItemKeyPrefix(std::string_view word) {
    // "Tiaras" becomes "JewelryMaker#Tiaras#"; the position is not part of it and goes to
    // ItemKey::Make separately.
    return "JewelryMaker#" + std::string(word) + "#";
}

IRewardedUnlock::Outcome JewelryMakerManager::UnlockRewardedItem(std::string_view word, int position) {
    // Tested before the cast, which would turn -1 into a huge index. A negative position therefore
    // gives OutsideList even for a word that no category has.
    if (position < 0) return Outcome::OutsideList;
    const auto at = static_cast<std::size_t>(position);
    // Searches the piece kinds first and the menu choices after. The unlock reaches the catalogue
    // for whichever kind the word names, also one this visit does not show.
    for (JewelryType type : kPieceKinds) {
        if (PieceKeyWord(type) != word) continue;
        std::vector<JewelryPieceData>* pieces = jewelryData.Pieces(type);
        // With 4 pieces, position 3 is the last one accepted; 4 gives OutsideList and changes
        // nothing.
        if (!pieces || at >= pieces->size()) return Outcome::OutsideList;
        (*pieces)[at].unlocked = true;
        // The pop-up shows the pieces of the workshop's kind only.
        if (type == chosenJewelryType)
            if (engine::Node* entries = canvas ? canvas->Find(kPieces) : nullptr)
                if (engine::Node* entry = entries->Child(at))
                    if (engine::Node* lock = entry->Child(0)) lock->SetActive(false);
        return Outcome::Unlocked;
    }
    const auto* choice = std::find_if(std::begin(kChoices), std::end(kChoices),
                                      [word](Choice c) { return ItemKeyWord(c) == word; });
    // Reached with a word that names neither a piece kind nor a menu list; nothing has been
    // changed by then.
    if (choice == std::end(kChoices)) return Outcome::UnknownCategory;
    bool* unlocked = UnlockedFlag(*choice, at);
    if (!unlocked) return Outcome::OutsideList;
    *unlocked = true;
    // A row may show another menu by now; its entry at that position is another item.
    const std::optional<Choice>& shown = OnTheStone(*choice) ? stoneRow : pieceRow;
    // Compares words, not choices: the search above finds SideStones1 for "SideStones", but the
    // row may be open for SideStones2, and its lock mark has to go as well.
    if (shown && ItemKeyWord(*shown) == word)
        if (ItemList* row = Row(*choice)) row->HideLockMark(at);
    return Outcome::Unlocked;
}

void JewelryMakerManager::SaveRewardedUnlocks() {
    // UnlockRewardedItem changes the catalogue in memory only; without this call its unlocks would
    // be gone when the next workshop loads the catalogue and the preferences.
    jewelryData.SaveDataToPrefs();
}

} // namespace game

TIARA_REGISTER(game::JewelryMakerManager)

// A fresh start of the game in the same process has no workshop yet.
TIARA_PROCESS_RESET([] { game::JewelryMakerManager::Instance = nullptr; })
