#pragma once
// The fixture workshop of tests/fixtures/jewelry with the services of its Boot scene: a small
// catalogue (the last piece of each kind and the last item of most menus locked), a piece with two
// rust spots, a dent and a broken place, an earring pair of two such earrings, two stone shapes (40
// and 60 wide) and a 10-unit sticker.

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "game/jewelry/Jewelry.h"
#include "game/jewelry/JewelryMakerManager.h"
#include "game/shell/ChosenJewelry.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/ItemList.h"
#include "game/toolkit/ItemDrag.h"
#include "tests/game/shell/ShellWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace game::test {

class Workshop : public ::testing::Test {
public:
    using Choice = JewelryMakerManager::Choice;
    static constexpr const char* kPieces =
        "Canvas/JewelryMakerMenu/ChooseJewelryPiecePopUp/AnimationHolder/Body/Pieces";
    static constexpr const char* kHolder = "Canvas/JewelryMakerMenu/JewelryStand/JewerlyHolder";
    static constexpr const char* kRow =
        "Canvas/JewelryMakerMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder";
    static constexpr const char* kStoneRow = "Canvas/MainStoneDecorationMenu/DecorationItems/"
                                             "DecorationChoices/DecorationChoicesScroll/ChoicesHolder";
    static constexpr const char* kStones = "Canvas/MainStoneDecorationMenu/MainStoneHolder";

    void SetUp() override {
        engine::Content::SetRoot(std::filesystem::path(TIARA_TEST_FIXTURES) / "jewelry");
        engine::Prefabs::ClearCache();
        w.scenes->Rescan();
    }
    void TearDown() override { engine::Prefabs::ClearCache(); }

    /// The workshop for `kind`, after its first frame.
    void Enter(JewelryType kind) {
        ChosenJewelry::type = kind;
        Enter();
    }
    /// The workshop for the kind chosen now.
    void Enter() {
        w.Boot("JewelryWorkshop");
        w.Frame();
        m = engine::FindFirst<JewelryMakerManager>();
        ASSERT_NE(m, nullptr);
    }
    /// Enters for `kind`, chooses piece `position` and closes the tutorial.
    void Mend(JewelryType kind, std::size_t position = 0) {
        engine::Prefs().SetInt("TutorialShown", 1);
        Enter(kind);
        ChoosePiece(position);
    }
    void ChoosePiece(std::size_t position) const {
        ShellWorld::Tap(w.Path(kPieces)->Child(position)->GetComponent<Button>());
    }

    engine::Node* Piece() const { return m->jewelry.Get(); }
    engine::Image* ImageAt(std::string_view path) const {
        engine::Node* node = w.Path(path);
        return node ? node->GetComponent<engine::Image>() : nullptr;
    }
    static engine::Image* ImageBelow(const engine::Node* node, std::string_view path) {
        return node->Find(path)->GetComponent<engine::Image>();
    }
    ItemDrag* Tool(std::string_view name) const {
        return w.Get<ItemDrag>("Canvas/JewelryMakerMenu/Items/" + std::string(name));
    }
    /// Every target of the tool done, as the tool counts them: the tool's itemDone reaches the
    /// workshop through the scene's wiring.
    void Finish(std::string_view tool) const {
        ItemDrag* drag = Tool(tool);
        while (drag->targetsToBeDone > drag->targetsDone)
            drag->DecreseTargetsToBeDone();
    }
    void FinishRepair() const {
        for (const char* tool : {"ItemCloth", "ItemWelder", "ItemHammer"})
            Finish(tool);
    }
    /// A tap on entry `position` of a row.
    void TapChoice(const char* row, std::size_t position) const {
        ShellWorld::Tap(w.Path(row)->GetComponent<ItemList>()->Entry(position)->GetComponent<Button>());
    }
    engine::Node* Stone() const { return m->mainStone.Get(); }
    engine::Node* StoneStickers() const { return Stone()->Find("Mask/Stickers"); }
    static MainStoneStruct& Design() { return GlobalVariables::DecoratedMainStoneData; }

    ShellWorld w;
    JewelryMakerManager* m = nullptr;
};

} // namespace game::test
