// Every princess figure the scenes use carries each part at the path the game looks up for that
// figure (game/princess/Figure.h), and none of the other figures' spellings.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "game/princess/Figure.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace game {

// Found by the test framework next to the type it prints.
void PrintTo(Figure figure, std::ostream* os) {
    *os << FigureRootOf(figure).key;
}

namespace {

/// The prefab of each figure, as the anatomy file names it for the content tools.
std::string PrefabOf(Figure figure) {
    std::ifstream in(std::filesystem::path(TIARA_CONTENT_DIR) / "figure" / "anatomy.json");
    // With exceptions off, a missing or malformed file parses to a discarded value instead of
    // throwing. It then ends in the same empty result as an unknown figure or an absent "prefab",
    // which SetUp turns into a failure.
    const nlohmann::json anatomy = nlohmann::json::parse(in, nullptr, false);
    const std::string key(FigureRootOf(figure).key);
    if (anatomy.is_discarded() || !anatomy.contains("figures") || !anatomy["figures"].contains(key))
        return {};
    return anatomy["figures"][key].value("prefab", "");
}

class PrincessFigure : public ::testing::TestWithParam<Figure> {
protected:
    // A fatal failure here keeps gtest from running the test body, so the tests can rely on a
    // prefab name that is not empty.
    void SetUp() override {
        engine::Content::SetRoot(TIARA_CONTENT_DIR);
        prefab = PrefabOf(GetParam());
        ASSERT_FALSE(prefab.empty()) << "the anatomy file names no prefab for this figure";
    }
    // The cache is emptied after each test, so every test asks for its template again and keeps no
    // node from an earlier one.
    void TearDown() override { engine::Prefabs::ClearCache(); }
    std::string prefab;
};

TEST_P(PrincessFigure, HasEveryPartAtItsPathAndNoneOfTheOtherFiguresSpellings) {
    // Must exist before the template is asked for, so that it catches what loading logs; a single
    // line is enough to fail the test.
    engine::LogCapture log;
    const engine::Node* figure = engine::Prefabs::Template(prefab);
    ASSERT_NE(figure, nullptr) << prefab;
    EXPECT_TRUE(log.Lines().empty()) << prefab << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    for (const FigurePartName& p : kFigureParts) {
        // An empty path means this figure has no such part. Nothing is then required of it, but
        // the other figures' paths for that part must still be absent.
        const std::string_view own = FigurePath(p.part, GetParam());
        if (!own.empty()) {
            EXPECT_NE(figure->Find(own), nullptr) << prefab << " lacks " << own;
        }
        for (const FigureRootName& other : kFigureRoots) {
            const std::string_view elsewhere = FigurePath(p.part, other.figure);
            // Paths equal to this figure's own are skipped, which covers both its own entry in
            // kFigureRoots and figures that share the spelling. Without this the check would
            // contradict the one above.
            if (!elsewhere.empty() && elsewhere != own) {
                EXPECT_EQ(figure->Find(elsewhere), nullptr) << prefab << " should not have " << elsewhere;
            }
        }
    }
    // The holder carries the figure's idle animation (the selection plays "PrincessIdleBlinking").
    const engine::TypeInfo* animator = engine::TypeRegistry::Find("Animator");
    // The type is looked up by name at run time, and it must be registered before the holder can
    // be asked for it.
    ASSERT_NE(animator, nullptr);
    const engine::Node* holder = FindFigurePart(figure, FigurePart::AnimationHolder, GetParam());
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent(*animator), nullptr) << prefab;
}

TEST_P(PrincessFigure, EveryPictureLayerShowsAnExistingPicture) {
    const engine::Node* figure = engine::Prefabs::Template(prefab);
    ASSERT_NE(figure, nullptr);
    std::vector<engine::Image*> images;
    figure->GetComponentsInChildren(images, true);
    // Keeps the loop below from passing on a figure with few or no images.
    EXPECT_GT(images.size(), 15u);
    for (const auto* image : images)
        EXPECT_TRUE(engine::Content::Exists(image->sprite.path))
            << image->GetNode()->Path() << ": " << image->sprite.path;
}

INSTANTIATE_TEST_SUITE_P(Figures, PrincessFigure,
                         ::testing::Values(Figure::Selection, Figure::Salon, Figure::DressUp, Figure::Contest,
                                           Figure::Rival),
                         [](const auto& test) {
                             // Gtest puts this name into the test's full name, so each key must be
                             // unique and made of ASCII letters, digits or underscores. A key
                             // "salon" would give "Salon".
                             std::string name(FigureRootOf(test.param).key);
                             // The cast to unsigned char is needed because toupper is undefined
                             // for negative values other than EOF.
                             name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
                             return name;
                         });

// Compares two figures at once, so it stands outside the fixture and has to set the content root
// and clear the prefab cache itself.
TEST(PrincessFigureLayout, ContestDressStaysWhereTheDressUpDressIs) {
    engine::Content::SetRoot(TIARA_CONTENT_DIR);
    const engine::Node* dressUp = engine::Prefabs::Template(PrefabOf(Figure::DressUp));
    const engine::Node* contest = engine::Prefabs::Template(PrefabOf(Figure::Contest));
    ASSERT_TRUE(dressUp && contest);
    // World positions take in every parent's offset, so the dresses must match in place even if
    // the two figures nest them differently.
    const engine::Vec2 a = FindFigurePart(dressUp, FigurePart::Dress, Figure::DressUp)->WorldPosition();
    const engine::Vec2 b = FindFigurePart(contest, FigurePart::Dress, Figure::Contest)->WorldPosition();
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    engine::Prefabs::ClearCache();
}

} // namespace
} // namespace game
