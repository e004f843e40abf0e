// Every princess figure the scenes use carries the layer names the game looks up for that scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"

namespace {

// The trailing slash lets layer names be appended directly. It must stay above the constants built
// from it, because globals in one source file are initialised from top to bottom.
const std::string kHead = "AnimationHolder/Legs/Body/Neck/Head/";
const std::string kEyeL = kHead + "EyesHolder/EyeHolderLeft/";
const std::string kEyeR = kHead + "EyesHolder/EyeHolderRight/";

// The lists are grouped so that each figure can combine those its scene needs. A path added to one
// of them becomes a demand on every prefab that uses the list.
const std::vector<std::string> kHairAndLashes = {
    kHead + "HairFront",
    kEyeL + "EyeShadow",
    kEyeR + "EyeShadow",
    kEyeL + "EyeOpenLeft/EyeLashesAndLiner/EyeLash",
    kEyeL + "EyeOpenLeft/EyeLashesAndLiner/EyeLash2",
    kEyeR + "EyeOpenRight/EyeLashesAndLiner/EyeLash",
    kEyeR + "EyeOpenRight/EyeLashesAndLiner/EyeLash2",
    kHead + "Blush",
};
const std::vector<std::string> kEyes = {
    kEyeL + "EyeOpenLeft/EyeOutlineLeft",
    kEyeR + "EyeOpenRight/EyeOutlineRight",
    kHead + "EyeBrowRight",
};
const std::vector<std::string> kJewelryAnchors = {
    kHead + "Necklace", kHead + "Tiara", kHead + "EarringLeft", kHead + "EarringRight",
};
const std::vector<std::string> kWardrobe = {
    "AnimationHolder/Legs/Body/Bag",
    "AnimationHolder/Legs/Body/Bracelet",
    "AnimationHolder/Legs/Socks",
    "AnimationHolder/Legs/ShoesHolder/ShoeLeft",
    "AnimationHolder/Legs/ShoesHolder/ShoeRight",
};

// What one prefab must and must not contain. Paths are relative to the figure's root node.
struct FigureCase {
    std::string prefab;
    std::vector<std::vector<std::string>> present;
    std::vector<std::string> extra;   ///< paths this figure has on top of the shared lists
    std::vector<std::string> missing; ///< names of the other scenes, which must not be found
};

std::vector<FigureCase> Cases() {
    const std::string dressOnBody = "AnimationHolder/Legs/Body/Dress";
    const std::string dressOnHead = kHead + "Dress";
    // The two brow paths differ only in the case of one letter, and so do the two lipstick paths
    // below. Each figure must have its own spelling and lack the other, so Find has to tell upper
    // from lower case.
    const std::string browSalon = kHead + "EyeBrowLeft", browOther = kHead + "EyeBrowleft";
    const std::string lipSalon = kHead + "MouthHolder/MouthOpenHappyLipStick";
    const std::string lipOther = kHead + "MouthHolder/MouthOpenHappyLipstick";
    // The dress hangs under the body in the selection and dress-up figures but under the head in
    // the contest and rival ones. Listing the other place as missing catches a layer copied over
    // from the wrong prefab.
    return {
        {"prefabs/princess/PrincessSelection.prefab.json", {kHairAndLashes}, {dressOnBody}, {dressOnHead}},
        {"prefabs/princess/PrincessSalon.prefab.json",
         {kHairAndLashes, kEyes, kJewelryAnchors},
         {kHead + "HairFrontMorph", browSalon, lipSalon},
         {browOther, lipOther}},
        {"prefabs/princess/PrincessDressUp.prefab.json",
         {kHairAndLashes, kEyes, kJewelryAnchors, kWardrobe},
         {dressOnBody, browOther, lipOther},
         {browSalon, lipSalon, dressOnHead, kHead + "HairFrontMorph"}},
        {"prefabs/princess/PrincessContest.prefab.json",
         {kHairAndLashes, kEyes, kJewelryAnchors, kWardrobe},
         {dressOnHead, browOther, lipOther},
         {dressOnBody, browSalon, lipSalon}},
        {"prefabs/princess/PrincessRival.prefab.json",
         {kJewelryAnchors, kWardrobe},
         {kHead + "HairFront", kHead + "Blush", dressOnHead},
         {dressOnBody}},
    };
}

class PrincessFigure : public ::testing::TestWithParam<FigureCase> {
protected:
    void SetUp() override { engine::Content::SetRoot(TIARA_CONTENT_DIR); }
    // Templates are cached between calls. Emptying the cache after each test makes the next one
    // load its prefab anew, so load messages appear while that test is listening.
    void TearDown() override { engine::Prefabs::ClearCache(); }
};

TEST_P(PrincessFigure, HasEveryLayerItsSceneLooksUp) {
    const FigureCase& c = GetParam();
    // Must exist before the prefab is loaded, or messages from the load would be missed.
    engine::LogCapture log;
    const engine::Node* figure = engine::Prefabs::Template(c.prefab);
    ASSERT_NE(figure, nullptr) << c.prefab;
    // Any logged line fails the test, even if the figure loads; the first line is shown as the
    // reason.
    EXPECT_TRUE(log.Lines().empty()) << c.prefab << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    for (const auto& list : c.present)
        for (const auto& path : list) EXPECT_NE(figure->Find(path), nullptr) << c.prefab << " lacks " << path;
    for (const auto& path : c.extra) EXPECT_NE(figure->Find(path), nullptr) << c.prefab << " lacks " << path;
    // These names belong to other scenes. Finding one here means the layer was named or placed for
    // the wrong figure.
    for (const auto& path : c.missing) EXPECT_EQ(figure->Find(path), nullptr) << c.prefab << " should not have " << path;
    // The holder carries the figure's idle animation (the selection plays "PrincessIdleBlinking").
    const engine::TypeInfo* animator = engine::TypeRegistry::Find("Animator");
    // The type is fetched by its registered name, and a null result would make the dereference
    // below invalid, so the test stops here if it is not registered.
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(figure->Find("AnimationHolder")->GetComponent(*animator), nullptr) << c.prefab;
}

TEST_P(PrincessFigure, EveryPictureLayerShowsAnExistingPicture) {
    const engine::Node* figure = engine::Prefabs::Template(GetParam().prefab);
    ASSERT_NE(figure, nullptr);
    std::vector<engine::Image*> images;
    figure->GetComponentsInChildren(images, true);
    // At least 16 pictures are required, since the loop below would pass without checking anything
    // if no images were found.
    EXPECT_GT(images.size(), 15u);
    for (const auto* image : images)
        EXPECT_TRUE(engine::Content::Exists(image->sprite.path)) << image->GetNode()->Path() << ": " << image->sprite.path;
}

INSTANTIATE_TEST_SUITE_P(Variants, PrincessFigure, ::testing::ValuesIn(Cases()), [](const auto& test) {
    // Keeps what lies between the last slash and the first dot:
    // "prefabs/princess/PrincessSalon.prefab.json" becomes "PrincessSalon". Slashes and dots are
    // not allowed in gtest names.
    std::string name = test.param.prefab.substr(test.param.prefab.rfind('/') + 1);
    return name.substr(0, name.find('.'));
});

TEST(PrincessFigureLayout, ContestDressStaysWhereTheDressUpDressIs) {
    // This test does not use the fixture above, so it sets the content root and empties the cache
    // itself.
    engine::Content::SetRoot(TIARA_CONTENT_DIR);
    const engine::Node* dressUp = engine::Prefabs::Template("prefabs/princess/PrincessDressUp.prefab.json");
    const engine::Node* contest = engine::Prefabs::Template("prefabs/princess/PrincessContest.prefab.json");
    ASSERT_TRUE(dressUp && contest);
    // The two dresses have different parents, body and head, so their local positions cannot be
    // compared; only the world positions can. Moving the body, neck or head in one prefab can
    // therefore break this as easily as moving a dress.
    const engine::Vec2 a = dressUp->Find("AnimationHolder/Legs/Body/Dress")->WorldPosition();
    const engine::Vec2 b = contest->Find(kHead + "Dress")->WorldPosition();
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    // Comes last because both figures belong to the cache and may not be used after it is emptied.
    engine::Prefabs::ClearCache();
}

} // namespace
