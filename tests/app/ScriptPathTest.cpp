// Script paths reach entries a scene makes from a template by position ("#N"), and a tap that
// cannot reach its node says why. The fixture scene List makes six copies of one template in a row
// across the screen: #2 lies under a cover, #4 hangs half off the right edge, #5 lies beyond it.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerHandlers.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "tests/app/ScriptRun.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

/// Fills Canvas/List/Viewport/Content with copies of Canvas/Template, as a room fills its lists:
/// every copy keeps the template's name, entry n says "Entry n", odd entries show their lock.
class ListMaker : public engine::Behaviour {
    TIARA_COMPONENT(ListMaker)
public:
    static constexpr int kEntries = 6;
    void Start() override {
        auto& eng = engine::Engine::Get();
        engine::Node* content = eng.FindPath("Canvas/List/Viewport/Content");
        const engine::Node* entryTemplate = eng.FindPath("Canvas/Template");
        for (int i = 0; i < kEntries; ++i) {
            engine::Node* entry = eng.Instantiate(*entryTemplate, content);
            entry->SetAnchoredPosition({350.0f + 400.0f * static_cast<float>(i), 0});
            entry->FindChild("Label")->GetComponent<engine::Text>()->SetText("Entry " + std::to_string(i));
            entry->FindChild("Lock")->SetActive(i % 2 == 1);
            entry->SetActive(true);
        }
    }
};
TIARA_REGISTER(ListMaker)

/// Stores the position of the entry clicked.
class EntryProbe : public engine::Behaviour, public engine::IPointerClickHandler {
    TIARA_COMPONENT(EntryProbe)
public:
    void OnPointerClick(const engine::PointerEvent&) override {
        engine::Prefs().SetInt("picked", GetNode()->SiblingIndex());
    }
};
TIARA_REGISTER(EntryProbe)

constexpr const char* kContent = "Canvas/List/Viewport/Content";

std::string Lines(const std::string& text) {
    // "@" stands for the list's content node, to keep the cases readable.
    std::string out;
    for (char c : text)
        out += c == '@' ? std::string(kContent) : std::string(1, c);
    return out;
}

struct PathCase {
    const char* name;
    const char* lines;   ///< after "frames 2"; "@" is the content node
    const char* failure; ///< what the error line says; nullptr: the script passes
};

class ScriptPaths : public ScriptRun, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ScriptPaths, ReachEntriesByPositionOrSayWhyNot) {
    const PathCase& c = GetParam();
    const int status = Run("frames 2\n" + Lines(c.lines) + "\n", {"--scene", "List"});
    if (!c.failure) {
        EXPECT_EQ(status, 0) << errors;
        return;
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("test.play:2: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(Lines(c.failure)), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptPaths,
    ::testing::Values(
        // Every command that takes a path goes through positions.
        PathCase{"TapByPosition", "tap @/#3\nexpect pref picked = 3", nullptr},
        PathCase{"TapAChildOfAnEntry", "tap @/#1/#1\nexpect pref picked = 1", nullptr},
        PathCase{"TapThePartOnScreen", "tap @/#4\nexpect pref picked = 4", nullptr},
        PathCase{"PressAndRelease", "press @/#0\nrelease\nexpect pref picked = 0", nullptr},
        PathCase{"DragOntoAnEntry", "drag @/#0 to @/#1\nexpect log \"drag ended\"", nullptr},
        PathCase{"RubOnAnEntry", "rub @/#3 on @/#1 seconds 0.5\nexpect log \"drag ended\"", nullptr},
        PathCase{"Children", "expect children @ = 6\nexpect children @/#2 = 2", nullptr},
        PathCase{"Text", "expect text @/#3/#0 = \"Entry 3\"\nexpect text @/#3/#1/../#0 = \"Entry 3\"",
                 nullptr},
        PathCase{"ActiveAndInactive", "expect active @/#3/#1\nexpect inactive @/#2/#1", nullptr},
        PathCase{"SpriteAndColor", "expect sprite @/#5 = none\nexpect color @/#5/#1 = 0.3 0.3 0.3 1",
                 nullptr},
        PathCase{"MissingPastTheEnd", "expect missing @/#6\nexpect missing @/#0/#0/#0", nullptr},
        // A position past the last child names the path, the position and the children found.
        PathCase{"TapPastTheEnd", "tap @/#6",
                 "expected node @/#6 to exist, found no child at position 6 under @ (6 children)"},
        PathCase{"TextPastTheEnd", "expect text @/#0/#7 = \"x\"",
                 "found no child at position 7 under @/#0 (2 children)"},
        PathCase{"PressUnderALeaf", "press @/#0/#0/#0",
                 "found no child at position 0 under @/#0/#0 (0 children)"},
        PathCase{"DragToPastTheEnd", "drag @/#0 to @/#9",
                 "expected node @/#9 to exist, found no child at position 9"},
        PathCase{"RubFromPastTheEnd", "rub @/#8 on @/#0",
                 "expected node @/#8 to exist, found no child at position 8"},
        PathCase{"ActivePastTheEnd", "expect active @/#6/#0",
                 "found no child at position 6 under @ (6 children)"},
        PathCase{"DumpPastTheEnd", "dump tree Canvas/List/#1",
                 "no child at position 1 under Canvas/List (1 child)"},
        PathCase{"NameAfterPosition", "tap @/#1/Nothing",
                 "expected node @/#1/Nothing to exist, found no such node"},
        // A tap that cannot reach its node says which of the reasons it was.
        PathCase{"TapInactive", "tap @/#0/#1", "expected @/#0/#1 to be active, found it inactive"},
        PathCase{"TapOffScreen", "tap @/#5",
                 "expected @/#5 on the screen, found it fully outside it (x 2200..2500, y 440..640 of 1920 x "
                 "1080)"},
        PathCase{"TapCovered", "tap @/#2",
                 "expected the tap on @/#2 to reach it, found it lands on Canvas/Cover, which covers it"},
        PathCase{"DragCovered", "drag @/#2 by 0 100", "found it lands on Canvas/Cover, which covers it"},
        PathCase{"TapOnWhatTakesNoTaps", "tap @/#3/#0",
                 "found it lands on @/#3 beneath it: @/#3/#0 takes no taps at its centre"},
        PathCase{"TapOnNothing", "tap Canvas/List",
                 "found it lands on nothing: nothing at its centre takes taps"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScriptRun, DumpTreeTakesAPathByPosition) {
    ASSERT_EQ(Run(Lines("frames 2\ndump tree @/#3\n"), {"--scene", "List"}), 0) << errors;
    EXPECT_NE(output.find("text=\"Entry 3\""), std::string::npos) << output;
    EXPECT_EQ(output.find("text=\"Entry 2\""), std::string::npos) << output;
}

TEST(ScriptPath, NamesCopiesOfATemplateByPositionAndLeadsBackToThem) {
    engine::Engine eng;
    engine::Node* canvas = eng.ActiveScene().AddRoot("Canvas");
    for (const char* name : {"Entry", "Cover", "Entry", "Entry"})
        canvas->AddChild(name)->AddChild("Lock");
    const char* expected[] = {"Canvas/Entry", "Canvas/Cover", "Canvas/#2", "Canvas/#3"};
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
        engine::Node* lock = canvas->Child(i)->FindChild("Lock");
        EXPECT_EQ(app::ScriptPathOf(*canvas->Child(i)), expected[i]);
        EXPECT_EQ(app::ResolveScriptPath(app::ScriptPathOf(*lock)), lock) << app::ScriptPathOf(*lock);
    }
    std::string failure;
    EXPECT_EQ(app::ResolveScriptPath("Canvas/#4/Lock", &failure), nullptr);
    EXPECT_EQ(
        failure,
        "expected node Canvas/#4/Lock to exist, found no child at position 4 under Canvas (4 children)");
    EXPECT_EQ(app::ResolveScriptPath("Nowhere/#0", &failure), nullptr);
    EXPECT_EQ(failure, "expected node Nowhere/#0 to exist, found no such node");
}

} // namespace
