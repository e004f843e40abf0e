// The look loader on the small fixture figures of tests/fixtures/look (one per room, every part at
// its room's path), the fixture catalogues there and a real store: what each room shows for what is
// stored, and what it skips when the stored look does not fit the catalogue or the figure.

#include "game/princess/LookLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "game/jewelry/JewelryEarring.h"
#include "game/princess/Figure.h"
#include "game/princess/FigureLayers.h"
#include "game/shell/GlobalVariables.h"
#include "tests/game/catalogue/TempStore.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

std::filesystem::path LookFixtures() {
    return std::filesystem::path(TIARA_TEST_FIXTURES) / "look";
}

/// What the dress-up room's change operations do, recorded.
class RecordedChanges : public IClothingChanges {
public:
    explicit RecordedChanges(const FigureLayers& figureLayers) : layers(figureLayers) {}
    void ChangeDress(const std::string& sprite, bool effect) override {
        Change(FigurePart::Dress, sprite, effect);
    }
    void ChangeSocks(const std::string& sprite, bool effect) override {
        Change(FigurePart::Socks, sprite, effect);
    }
    void ChangeBag(const std::string& sprite, bool effect) override {
        Change(FigurePart::Bag, sprite, effect);
    }
    void ChangeShoes(const Shoes& shoes, bool effect) override {
        Change(FigurePart::ShoeLeft, shoes.leftShoe, effect);
        Change(FigurePart::ShoeRight, shoes.rightShoe, effect);
    }
    std::vector<std::string> calls;

private:
    void Change(FigurePart part, const std::string& sprite, bool effect) {
        calls.push_back(std::string(FigurePartKey(part)) + " " + sprite + (effect ? " with effect" : ""));
        layers.Get(part)->SetActive(true);
        layers.ImageOf(part)->SetSprite(sprite);
    }
    const FigureLayers& layers;
};

Figure FigureOf(LookRoom room) {
    switch (room) {
    case LookRoom::Salon:
        return Figure::Salon;
    case LookRoom::DressUp:
        return Figure::DressUp;
    case LookRoom::Contest:
        break;
    }
    return Figure::Contest;
}

const char* PrefabOf(Figure figure) {
    switch (figure) {
    case Figure::Salon:
        return "prefabs/figure_salon.prefab.json";
    case Figure::DressUp:
        return "prefabs/figure_dressUp.prefab.json";
    default:
        return "prefabs/figure_contest.prefab.json";
    }
}

/// One room's figure below a fresh "Canvas", its layers found as the room's controller finds them,
/// the fixture catalogues and the room's loader.
class LookWorld {
public:
    explicit LookWorld(LookRoom lookRoom, const std::vector<FigurePart>& missing = {}) : room(lookRoom) {
        engine::Log::SetConsoleEnabled(false);
        engine::ProcessState::ResetAll();
        previousRoot = engine::Content::Root();
        engine::Content::SetRoot(LookFixtures());
        engine::Prefabs::ClearCache();
        engine = std::make_unique<engine::Engine>();
        canvas = engine->ActiveScene().AddRoot("Canvas");

        const Figure figure = FigureOf(room);
        const std::string root = FigureRoot(figure);
        engine::Node* holder = canvas;
        if (const auto slash = root.rfind('/'); slash != std::string::npos) {
            for (std::string_view rest = std::string_view(root).substr(0, slash); !rest.empty();) {
                const auto next = rest.find('/');
                holder = holder->AddChild(std::string(rest.substr(0, next)));
                rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
            }
        }
        figureRoot = engine::Prefabs::Instantiate(PrefabOf(figure), holder);
        for (FigurePart part : missing)
            engine->DestroyImmediate(FindFigurePart(figureRoot, part, figure));

        girls = GirlsData::LoadFile(LookFixtures()).value_or(GirlsData{});
        makeUp = MakeUpData::LoadFile(LookFixtures()).value_or(MakeUpData{});
        jewelry = JewelryData::LoadFile(LookFixtures()).value_or(JewelryData{});
        EXPECT_FALSE(girls.characters.empty() || makeUp.hairs.empty() || jewelry.earringPieces.empty())
            << "the fixture catalogues did not load";
    }
    ~LookWorld() {
        engine.reset();
        engine::Prefabs::ClearCache();
        engine::Content::SetRoot(previousRoot);
        engine::ProcessState::ResetAll();
        engine::Log::SetConsoleEnabled(true);
    }
    LookWorld(const LookWorld&) = delete;
    LookWorld& operator=(const LookWorld&) = delete;

    /// Finds the layers (warning about those the figure lacks) and runs the room's scene start.
    void LoadLook() {
        girls.LoadDataFromPrefs();
        const FigureLookup lookup(canvas, FigureOf(room), "Test");
        for (const FigurePartName& p : kFigureParts)
            if (!FigurePath(p.part, FigureOf(room)).empty()) layers.Set(p.part, lookup.Find(p.part));
        Loader().LoadLook();
    }
    LookLoader Loader() {
        return {room, layers, girls, makeUp, jewelry, room == LookRoom::DressUp ? &changes : nullptr};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(1.0f / 60.0f);
    }

    engine::Node* Part(FigurePart part) const { return FindFigurePart(figureRoot, part, FigureOf(room)); }
    bool Shown(FigurePart part) const { return Part(part)->ActiveSelf(); }
    const std::string& Sprite(FigurePart part) const {
        return Part(part)->GetComponent<engine::Image>()->sprite.path;
    }
    Color ColorOf(FigurePart part) const { return Part(part)->GetComponent<engine::Image>()->color; }
    /// The piece placed under an anchor (nullptr when there is none).
    engine::Node* PieceOn(FigurePart anchor) const {
        engine::Node* node = Part(anchor);
        return node ? node->Child(0) : nullptr;
    }

    test::TempStore store;
    LookRoom room;
    std::unique_ptr<engine::Engine> engine;
    engine::Node* canvas = nullptr;
    engine::Node* figureRoot = nullptr;
    GirlsData girls;
    MakeUpData makeUp;
    JewelryData jewelry;
    FigureLayers layers;
    RecordedChanges changes{layers};

private:
    std::filesystem::path previousRoot;
};

using Stored = std::vector<std::pair<const char*, int>>;

struct Case {
    const char* what;
    LookRoom room;
    Stored stored;
    std::function<void(LookWorld&)> check;
    /// Lines the run must log (each once); any other warning fails the case.
    std::vector<std::string> warnings = {};
};

const Color kPrincessBlush{1, 0.5f, 0.5f, 0.8f};
const Color kPrincessShadow{0.2f, 0.4f, 0.6f, 1};

TEST(LookLoader, ShowsWhatIsStoredAndSkipsWhatDoesNotFit) {
    using P = FigurePart;
    const Case cases[] = {
        {"no keys, dress-up room: her defaults go through the room's changes",
         LookRoom::DressUp,
         {},
         [](LookWorld& w) {
             EXPECT_FALSE(w.Shown(P::MouthOpenHappyLipStick));
             const std::vector<std::string> changes = {
                 "Socks art/socks_default.svg", "Dress art/dress_default.svg", "Bag art/bag_default.svg",
                 "ShoeLeft art/shoe_default_l.svg", "ShoeRight art/shoe_default_r.svg"};
             EXPECT_EQ(w.changes.calls, changes);
             EXPECT_EQ(w.Sprite(P::HairFront), "art/hair_default.svg");
             EXPECT_EQ(w.Sprite(P::EyeOutlineLeft), "art/eye.svg");
             EXPECT_EQ(w.Sprite(P::EyeOutlineRight), "art/eye.svg");
             EXPECT_EQ(w.Sprite(P::EyeBrowLeft), "art/brow.svg");
             EXPECT_EQ(w.Sprite(P::EyeBrowRight), "art/brow.svg");
             for (P shadow : {P::EyeShadowLeft, P::EyeShadowRight}) {
                 EXPECT_TRUE(w.Shown(shadow));
                 EXPECT_EQ(w.ColorOf(shadow), kPrincessShadow);
             }
             EXPECT_EQ(w.ColorOf(P::Blush), kPrincessBlush);
             // Her own skin on the figure every princess shares.
             EXPECT_EQ(w.Sprite(P::Head), "art/head.svg");
             EXPECT_EQ(w.Sprite(P::Neck), "art/neck.svg");
             EXPECT_EQ(w.Sprite(P::Body), "art/body.svg");
             EXPECT_EQ(w.Sprite(P::Legs), "art/legs.svg");
             EXPECT_EQ(w.Sprite(P::MouthHolder), "art/mouth.svg");
         }},
        {"no keys, dress-up room, a princess without defaults: the clothes are hidden",
         LookRoom::DressUp,
         {{"SelectedGirl", 1}},
         [](LookWorld& w) {
             EXPECT_TRUE(w.changes.calls.empty());
             for (P part : {P::Dress, P::Socks, P::Bag, P::ShoeLeft, P::ShoeRight, P::MouthOpenHappyLipStick})
                 EXPECT_FALSE(w.Shown(part)) << FigurePartKey(part);
             EXPECT_EQ(w.Sprite(P::HairFront), "") << "outside the salon an empty default hair is put on too";
             EXPECT_EQ(w.Sprite(P::EyeOutlineLeft), "art/figure.svg") << "no eye picture: the figure's stays";
             EXPECT_EQ(w.ColorOf(P::EyeShadowLeft), (Color{0.9f, 0.9f, 0.9f, 1}));
             EXPECT_TRUE(w.Shown(P::Blush));
             EXPECT_EQ(w.ColorOf(P::Blush), (Color{0.1f, 0.1f, 0.1f, 1}));
             EXPECT_EQ(w.Sprite(P::Head), "art/figure.svg") << "no skin picture: the figure's stays";
         }},
        {"no keys, salon: the lipstick stays as the scene has it; her lashes and eye shadow",
         LookRoom::Salon,
         {},
         [](LookWorld& w) {
             EXPECT_TRUE(w.Shown(P::MouthOpenHappyLipStick));
             EXPECT_EQ(w.Sprite(P::HairFront), "art/hair_default.svg");
             EXPECT_TRUE(w.Shown(P::EyeLash2Left));
             EXPECT_TRUE(w.Shown(P::EyeLash2Right));
             EXPECT_EQ(w.Sprite(P::EyeLash2Left), "art/lash_default.svg");
             EXPECT_EQ(w.Sprite(P::EyeLash2Right), "art/lash_default.svg");
             EXPECT_FALSE(w.Shown(P::EyeLashLeft));
             EXPECT_FALSE(w.Shown(P::EyeLashRight));
             EXPECT_EQ(w.ColorOf(P::EyeShadowRight), kPrincessShadow);
             EXPECT_EQ(w.Sprite(P::Dress), "art/figure.svg") << "the salon dresses nobody";
         }},
        {"no keys, salon, a princess without a default hair: the figure's hair stays",
         LookRoom::Salon,
         {{"SelectedGirl", 1}},
         [](LookWorld& w) {
             EXPECT_EQ(w.Sprite(P::HairFront), "art/figure.svg");
             EXPECT_TRUE(w.Shown(P::EyeLashLeft)) << "no default lashes: the figure's stay";
             EXPECT_EQ(w.Sprite(P::EyeLashLeft), "art/figure.svg");
         }},
        {"no keys, contest: clothes set directly, their shown state untouched",
         LookRoom::Contest,
         {},
         [](LookWorld& w) {
             EXPECT_FALSE(w.Shown(P::MouthOpenHappyLipStick));
             EXPECT_EQ(w.Sprite(P::Dress), "art/dress_default.svg");
             EXPECT_EQ(w.Sprite(P::ShoeLeft), "art/shoe_default_l.svg");
             EXPECT_EQ(w.Sprite(P::ShoeRight), "art/shoe_default_r.svg");
             EXPECT_EQ(w.Sprite(P::Bag), "art/bag_default.svg");
             EXPECT_EQ(w.Sprite(P::Socks), "art/socks_default.svg");
         }},
        {"\"Hair\" 0 is the first make-up hair",
         LookRoom::Salon,
         {{"Hair", 0}},
         [](LookWorld& w) { EXPECT_EQ(w.Sprite(P::HairFront), "art/hair_m0.svg"); }},
        {"\"Hair\" in the dress-up room: the make-up pass runs after the clothes pass",
         LookRoom::DressUp,
         {{"Hair", 1}, {"Dress", 1}},
         [](LookWorld& w) {
             EXPECT_EQ(w.Sprite(P::HairFront), "art/hair_m1.svg");
             EXPECT_TRUE(w.Shown(P::Dress));
             EXPECT_EQ(w.Sprite(P::Dress), "art/dress1.svg");
         }},
        {"the contest loads the clothes, the make-up and the jewelry too",
         LookRoom::Contest,
         {{"Shoes", 1}, {"Socks", 0}, {"Bag", 1}, {"Lipstick", 1}, {"Bracelet", 0}},
         [](LookWorld& w) {
             EXPECT_EQ(w.Sprite(P::ShoeLeft), "art/shoe_l1.svg");
             EXPECT_EQ(w.Sprite(P::ShoeRight), "art/shoe_r1.svg");
             EXPECT_EQ(w.Sprite(P::Socks), "art/socks0.svg");
             EXPECT_EQ(w.Sprite(P::Bag), "art/bag1.svg");
             EXPECT_TRUE(w.Shown(P::MouthOpenHappyLipStick));
             EXPECT_EQ(w.Sprite(P::MouthOpenHappyLipStick), "art/lip1.svg");
             EXPECT_NE(w.PieceOn(P::Bracelet), nullptr);
         }},
        {"an eyelash style of type 0 shows only the \"EyeLash\" pair",
         LookRoom::DressUp,
         {{"EyeLash", 0}},
         [](LookWorld& w) {
             EXPECT_TRUE(w.Shown(P::EyeLashLeft));
             EXPECT_TRUE(w.Shown(P::EyeLashRight));
             EXPECT_EQ(w.Sprite(P::EyeLashLeft), "art/lash0.svg");
             EXPECT_EQ(w.Sprite(P::EyeLashRight), "art/lash0.svg");
             EXPECT_FALSE(w.Shown(P::EyeLash2Left));
             EXPECT_FALSE(w.Shown(P::EyeLash2Right));
         }},
        {"an eyelash style of type 1 shows only the \"EyeLash2\" pair",
         LookRoom::Salon,
         {{"EyeLash", 1}},
         [](LookWorld& w) {
             EXPECT_TRUE(w.Shown(P::EyeLash2Left));
             EXPECT_TRUE(w.Shown(P::EyeLash2Right));
             EXPECT_EQ(w.Sprite(P::EyeLash2Left), "art/lash1.svg");
             EXPECT_FALSE(w.Shown(P::EyeLashLeft));
             EXPECT_FALSE(w.Shown(P::EyeLashRight));
         }},
        {"the make-up keys in the salon",
         LookRoom::Salon,
         {{"Blush", 1}, {"EyeShadow", 0}, {"Lipstick", 0}},
         [](LookWorld& w) {
             EXPECT_EQ(w.ColorOf(P::Blush), (Color{0.2f, 0.6f, 0.7f, 0.5f}));
             EXPECT_EQ(w.ColorOf(P::EyeShadowLeft), (Color{0.5f, 0.2f, 0.8f, 0.7f}));
             EXPECT_EQ(w.ColorOf(P::EyeShadowRight), (Color{0.5f, 0.2f, 0.8f, 0.7f}));
             EXPECT_TRUE(w.Shown(P::MouthOpenHappyLipStick));
             EXPECT_EQ(w.Sprite(P::MouthOpenHappyLipStick), "art/lip0.svg");
         }},
        {"earrings are two pieces, each without its second and third child, decorated alike",
         LookRoom::Salon,
         {{"Earrings", 0}, {"SideStones1Earring", 1}, {"SideStones2Earring", 0}, {"BaseColorEarring", 1}},
         [](LookWorld& w) {
             engine::Node* left = w.PieceOn(P::EarringLeft);
             engine::Node* right = w.PieceOn(P::EarringRight);
             ASSERT_NE(left, nullptr);
             ASSERT_NE(right, nullptr);
             EXPECT_EQ(w.Part(P::EarringLeft)->ChildCount(), 1u);
             EXPECT_EQ(w.Part(P::EarringRight)->ChildCount(), 1u);
             for (engine::Node* piece : {left, right}) {
                 EXPECT_TRUE(piece->Child(0)->ActiveSelf());
                 EXPECT_FALSE(piece->Child(1)->ActiveSelf());
                 EXPECT_FALSE(piece->Child(2)->ActiveSelf());
                 for (const char* group : {"JewBase/SideStones1", "JewBase/SideStones2"})
                     EXPECT_FALSE(piece->Find(group)->Children().empty());
                 EXPECT_EQ(piece->Find("JewBase/SideStones1/SideStones0")
                               ->GetComponent<engine::Image>()
                               ->sprite.path,
                           "art/side1.svg");
                 EXPECT_EQ(piece->Find("JewBase/SideStones2/SideStones0")
                               ->GetComponent<engine::Image>()
                               ->sprite.path,
                           "art/side0.svg");
             }
             EXPECT_EQ(left->GetComponent<JewelryEarring>()->secondEarring.Get(), right);
             w.Frames(25);
             for (engine::Node* piece : {left, right})
                 EXPECT_EQ(piece->Find("JewBase")->GetComponent<engine::Image>()->color,
                           (Color{0.3f, 0.6f, 0.9f, 1}));
         }},
        {"a bracelet shows in the dress-up room",
         LookRoom::DressUp,
         {{"Bracelet", 1}},
         [](LookWorld& w) { EXPECT_NE(w.PieceOn(P::Bracelet), nullptr); }},
        {"a bracelet does not show in the salon",
         LookRoom::Salon,
         {{"Bracelet", 1}},
         [](LookWorld& w) { EXPECT_EQ(w.PieceOn(P::Bracelet), nullptr); }},
        {"a side-stone key without its piece shows nothing",
         LookRoom::DressUp,
         {{"SideStones1Tiara", 1}, {"BaseColorTiara", 0}},
         [](LookWorld& w) { EXPECT_EQ(w.PieceOn(P::Tiara), nullptr); }},
        {"a piece is fitted under its anchor",
         LookRoom::Contest,
         {{"Necklace", 0}, {"Tiara", 0}},
         [](LookWorld& w) {
             // Both 200 x 100; the anchors are 140 x 112 and 200 x 100.
             EXPECT_FLOAT_EQ(w.PieceOn(P::Necklace)->LocalScale().x, 0.7f);
             EXPECT_FLOAT_EQ(w.PieceOn(P::Necklace)->LocalScale().y, 0.7f);
             EXPECT_FLOAT_EQ(w.PieceOn(P::Tiara)->LocalScale().x, 1.0f);
         }},
        {"a stored position outside its list skips that layer only",
         LookRoom::DressUp,
         {{"Blush", 9}, {"Necklace", 3}, {"EyeShadow", 1}},
         [](LookWorld& w) {
             EXPECT_EQ(w.ColorOf(P::Blush), kPrincessBlush);
             EXPECT_EQ(w.PieceOn(P::Necklace), nullptr);
             EXPECT_EQ(w.ColorOf(P::EyeShadowLeft), (Color{0.1f, 0.6f, 0.3f, 0.7f}));
         },
         {"stored \"Blush\" 9 is outside the blushes (3 entries)",
          "stored \"Necklace\" 3 is outside the necklaces (1 entry)"}},
        {"a negative position is outside too",
         LookRoom::Salon,
         {{"Hair", -1}},
         [](LookWorld& w) { EXPECT_EQ(w.Sprite(P::HairFront), "art/hair_default.svg"); },
         {"stored \"Hair\" -1 is outside the make-up hairs (3 entries)"}},
        {"a selected princess outside the list: her defaults are skipped, her make-up is not",
         LookRoom::Salon,
         {{"SelectedGirl", 5}, {"Blush", 0}},
         [](LookWorld& w) {
             EXPECT_EQ(w.Sprite(P::HairFront), "art/figure.svg");
             EXPECT_EQ(w.ColorOf(P::Blush), (Color{1, 0.4f, 0.4f, 0.5f}));
         },
         {"selected princess 5 is outside characters (2 princesses)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookWorld w(c.room);
        for (const auto& [key, value] : c.stored)
            engine::Prefs().SetInt(key, value);
        engine::LogCapture log;
        w.LoadLook();
        c.check(w);
        for (const std::string& line : c.warnings)
            EXPECT_EQ(log.Count(line), 1u) << line;
        std::size_t warned = 0;
        for (const std::string& line : log.Lines())
            if (line.find("outside") != std::string::npos || line.find("left out") != std::string::npos)
                ++warned;
        EXPECT_EQ(warned, c.warnings.size()) << "every skip says so once, and nothing else warns";
    }
}

TEST(LookLoader, ALayerTheFigureLacksIsSkippedWithOneWarning) {
    LookWorld w(LookRoom::Salon, {FigurePart::Blush, FigurePart::Tiara, FigurePart::EyeLash2Left});
    engine::Prefs().SetInt("Blush", 0);
    engine::Prefs().SetInt("Tiara", 0);
    engine::Prefs().SetInt("EyeLash", 1);
    engine::LogCapture log;
    w.LoadLook();
    EXPECT_EQ(w.Sprite(FigurePart::EyeLash2Right), "art/lash1.svg") << "the other eye still gets its lashes";
    w.Loader().DefaultBlush();
    w.Loader().DefaultEyeLash();
    for (const char* path :
         {"Canvas/GirlHolder/PrincessFinalMakeUp/AnimationHolder/Legs/Body/Neck/Head/Blush",
          "Canvas/GirlHolder/PrincessFinalMakeUp/AnimationHolder/Legs/Body/Neck/Head/Tiara",
          "Canvas/GirlHolder/PrincessFinalMakeUp/AnimationHolder/Legs/Body/Neck/Head/EyesHolder/"
          "EyeHolderLeft/EyeOpenLeft/EyeLashesAndLiner/EyeLash2"})
        EXPECT_EQ(log.Count(path), 1u) << path;
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(LookLoader, AFinishedMainStoneIsBuiltOnThePieceForTheRestOfTheRun) {
    {
        LookWorld w(LookRoom::DressUp);
        Jewelry::stickerTemplate = "prefabs/jewelry/sticker.prefab.json";
        engine::Prefs().SetInt("Necklace", 0);
        MainStoneStruct& stone = GlobalVariables::necklaceMainStoneData;
        stone.mainStoneTemplate = "prefabs/jewelry/stone.prefab.json";
        stone.color = {1, 0, 0.5f, 1};
        stone.pattern = "art/pattern.svg";
        stone.stickers = {"art/sticker.svg"};
        stone.stickerPositions = {{5, -3}};
        stone.stickerDeltaSizes = {{10, 12}};
        stone.stickerRotations = {30};
        w.LoadLook();
        engine::Node* slots = w.PieceOn(FigurePart::Necklace)->Find("JewBase/MainStones");
        ASSERT_EQ(slots->ChildCount(), 2u);
        for (const auto& slot : slots->Children()) {
            SCOPED_TRACE(slot->Name());
            EXPECT_FALSE(slot->GetComponent<engine::Image>()->Enabled()) << "the placeholder goes";
            engine::Node* built = slot->Child(0);
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(built->SizeDelta(), slot->SizeDelta());
            EXPECT_EQ(built->Find("Color")->GetComponent<engine::Image>()->color, stone.color);
            EXPECT_EQ(built->Find("Mask/Pattern")->GetComponent<engine::Image>()->sprite.path,
                      "art/pattern.svg");
            ASSERT_EQ(built->Find("Mask/Stickers")->ChildCount(), 1u);
        }
        // The second slot is twice as wide as the stone: the sticker's place and scale double.
        engine::Node* sticker = slots->Child(1)->Child(0)->Find("Mask/Stickers")->Child(0);
        EXPECT_EQ(sticker->AnchoredPosition(), (engine::Vec2{10, -6}));
        EXPECT_EQ(sticker->SizeDelta(), (engine::Vec2{10, 12}));
        EXPECT_EQ(sticker->LocalScale(), (engine::Vec2{2, 2}));
        EXPECT_NEAR(sticker->WorldRotation(), 30, 1e-3);
        EXPECT_EQ(sticker->GetComponent<engine::Image>()->sprite.path, "art/sticker.svg");
    }
    // A fresh start: the piece comes back from the store, the designed stone does not.
    LookWorld w(LookRoom::DressUp);
    EXPECT_FALSE(GlobalVariables::necklaceMainStoneData.HasStone());
    engine::Prefs().SetInt("Necklace", 0);
    w.LoadLook();
    engine::Node* slot = w.PieceOn(FigurePart::Necklace)->Find("JewBase/MainStones")->Child(0);
    EXPECT_EQ(slot->ChildCount(), 0u);
    EXPECT_TRUE(slot->GetComponent<engine::Image>()->Enabled());
}

} // namespace
} // namespace game
