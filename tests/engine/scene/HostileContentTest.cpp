// Content that would crash a reader that trusts it: numbers beyond a double, nesting deep enough to
// overflow the stack, paths that leave the content folder. Each is one fault naming file and field.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/fx/EffectDefinition.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentJson.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::ContentJson;
using engine::ContentJsonFault;
using Kind = engine::ContentJsonFault::Kind;

// Puts inner between the given number of opens and closes, so Nested(2, "[", "1", "]") gives
// [[1]]. It loops instead of calling itself, so making a very deep text costs no stack here. Zero
// levels give inner alone.
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// 10,000 nodes, each the only child of the one before.
std::string DeepNodes(int levels) {
    // One node costs two JSON levels, its object and its children array, so a limit of 256 levels
    // is reached after about 128 nodes. The close text ends the array before the object, mirroring
    // the open text.
    return Nested(levels, R"({"name": "n", "children": [)", R"({"name": "leaf"})", "]}");
}

TEST(ContentJson, RefusesWhatWouldFailLaterAndNamesWhere) {
    struct Case {
        const char* name;
        std::string text;
        Kind kind;
        std::string where;
        std::string what;
    };
    // A double ends near 1.8e308, so 2e308 is just past it. A path joins keys with dots and counts
    // items from 0: in [0, {"a": [1, 2, 1E400]}] the number sits at [1].a[2].
    const Case cases[] = {
        {"number beyond a double", R"({"roots": [{"name": "A", "rect": {"pos": [1e999, 0]}}]})", Kind::Number,
         "roots[0].rect.pos[0]", "the number 1e999 is too large"},
        {"negative too", R"({"speed": -2e308})", Kind::Number, "speed", "the number -2e308 is too large"},
        {"in a later item", R"([0, {"a": [1, 2, 1E400]}])", Kind::Number, "[1].a[2]", "1E400"},
        {"arrays nested", Nested(10000, "[", "", "]"), Kind::Depth, std::string(),
         "nested deeper than 256 levels"},
        {"nodes nested", R"({"roots": [)" + DeepNodes(10000) + "]}", Kind::Depth,
         "roots[0].children[0].children[0]", "nested deeper than 256 levels"},
        {"bad syntax", R"({"roots": [}])", Kind::Syntax, "roots", "syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a field that Parse leaves unset can't pass on the value of
        // an earlier case.
        ContentJsonFault fault;
        EXPECT_FALSE(ContentJson::Parse(c.text, fault));
        EXPECT_EQ(fault.kind, c.kind);
        // Compared as a prefix, since the path of a nesting fault runs on for many more levels
        // than the table spells out. An empty where matches any path.
        EXPECT_EQ(fault.where.substr(0, c.where.size()), c.where);
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << fault.what;
    }
}

TEST(ContentJson, ReadsWhatTheLibraryReadsUpToTheDepthLimit) {
    // These sit at the edges: 1e308 still fits a double, 18446744073709551615 is the largest
    // unsigned 64-bit number and -9223372036854775808 the smallest signed one. The last text is
    // nested exactly as deep as allowed.
    const std::string texts[] = {
        R"({"roots": [{"name": "A", "rect": {"pos": [1e308, -0.5]}, "children": []}], "k": {"": null}})",
        R"([true, false, null, 18446744073709551615, -9223372036854775808, "\u00e9", {"a": {"a": 1}}])",
        Nested(ContentJson::kMostDepth, "[", "1", "]"),
    };
    for (const std::string& text : texts) {
        ContentJsonFault fault;
        auto doc = ContentJson::Parse(text, fault);
        ASSERT_TRUE(doc) << fault.Describe();
        // The library's own parser is the measure, so a change to the reader must keep its values
        // equal to what nlohmann gives for the same text.
        EXPECT_EQ(*doc, nlohmann::json::parse(text));
    }
    ContentJsonFault fault;
    // One level more than the last text above is refused, which pins the limit from both sides.
    EXPECT_FALSE(ContentJson::Parse(Nested(ContentJson::kMostDepth + 1, "[", "1", "]"), fault));
}

// A content folder of one's own for the files of a test.
class HostileContentTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, as TearDown needs it. The process id in the
    // folder name keeps test processes running side by side apart. The caches are emptied so that
    // nothing loaded from another root answers for a path in this one.
    void SetUp() override {
        saved = engine::Content::Root();
        root = fs::temp_directory_path() / ("tiara-hostile-" + std::to_string(::getpid()));
        fs::create_directories(root);
        engine::Content::SetRoot(root);
        engine::Prefabs::ClearCache();
        engine::AnimatorController::ClearCache();
        engine::EffectDefinition::ClearCache();
    }
    // Empties the caches again so that no content of this folder outlives it, then puts the old
    // root back. With the error code, remove_all doesn't throw when the folder can't be deleted.
    void TearDown() override {
        engine::Prefabs::ClearCache();
        engine::AnimatorController::ClearCache();
        engine::EffectDefinition::ClearCache();
        engine::Content::SetRoot(saved);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Takes a path relative to the test's folder. The parent folders come first because ofstream
    // doesn't create them. The stream is a temporary, so the file is flushed and closed when the
    // statement ends and a loader can read it at once.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }

    fs::path saved, root;
};

TEST_F(HostileContentTest, AScenePrefabOrDataFileWithAHugeNumberIsOneFaultNamingFileAndField) {
    Write("scenes/Huge.scene.json", R"({"roots": [{"name": "Canvas", "rotation": 1e999}]})");
    Write("prefabs/huge.prefab.json", R"({"name": "P", "children": [{"name": "C", "scale": [1, 1e999]}]})");
    Write("anim/huge.controller.json", R"({"states": [{"name": "Idle", "speed": 1e999}]})");
    Write("fx/huge.fx.json", R"({"duration": 1, "emitters": [{"rate": 1e999}]})");

    engine::LoadReport report;
    EXPECT_EQ(engine::SceneFile::Load("scenes/Huge.scene.json", "Huge", report), nullptr);
    // The whole list is compared, so a second fault following from the first would fail the test
    // too.
    EXPECT_EQ(report.faults, std::vector<std::string>{
                                 "scenes/Huge.scene.json: roots[0].rotation: the number 1e999 is too large"});
    report = {};
    EXPECT_EQ(engine::SceneFile::LoadPrefab("prefabs/huge.prefab.json", report), nullptr);
    EXPECT_EQ(report.faults,
              std::vector<std::string>{
                  "prefabs/huge.prefab.json: children[0].scale[1]: the number 1e999 is too large"});

    // Controllers and effects are loaded without a report, so their faults are read from the log.
    // The capture starts here because all its lines are compared below.
    engine::LogCapture log;
    EXPECT_EQ(engine::AnimatorController::Load("anim/huge.controller.json"), nullptr);
    EXPECT_EQ(engine::EffectDefinition::Load("fx/huge.fx.json"), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "anim/huge.controller.json: states[0].speed: the number 1e999 is too large",
                               "fx/huge.fx.json: emitters[0].rate: the number 1e999 is too large"}));
}

TEST_F(HostileContentTest, TransformValuesFarOutOfRangeAreAFaultAndClamped) {
    // The numbers are within what a float can hold, about 3.4e38, so they pass the reader and meet
    // the range check on transforms instead.
    Write("scenes/Far.scene.json", R"({"roots": [{"name": "Canvas", "children": [
        {"name": "Thrown", "position": [1e30, -3e38], "rotation": 1e20, "scale": 1e38},
        {"name": "Laid", "rect": {"pos": [5e9, 0], "size": [1e12, 20]}},
        {"name": "Near", "position": [1e6, -1e6], "scale": [0.5, -2]}]}]})");
    engine::LoadReport report;
    const auto scene = engine::SceneFile::Load("scenes/Far.scene.json", "Far", report);
    ASSERT_TRUE(scene);
    // A number out of range gives one fault, even the single scale that sets both axes. The faults
    // follow the order of the nodes, and Near adds none.
    const std::vector<std::string> expected = {
        "scenes/Far.scene.json: Canvas/Thrown: value 1e+30 is far out of range (at most 1e6 either way)",
        "scenes/Far.scene.json: Canvas/Thrown: value -3e+38 is far out of range (at most 1e6 either way)",
        "scenes/Far.scene.json: Canvas/Thrown: value 1e+20 is far out of range (at most 1e6 either way)",
        "scenes/Far.scene.json: Canvas/Thrown: value 1e+38 is far out of range (at most 1e6 either way)",
        "scenes/Far.scene.json: Canvas/Laid: rect.pos: value 5e+09 is far out of range (at most 1e6 either "
        "way)",
        "scenes/Far.scene.json: Canvas/Laid: rect.size: value 1e+12 is far out of range (at most 1e6 either "
        "way)",
    };
    EXPECT_EQ(report.faults, expected);
    const engine::Node* canvas = scene->FindRoot("Canvas");
    ASSERT_TRUE(canvas);
    const engine::Node* thrown = canvas->Find("Thrown");
    // Clamping keeps the sign: 1e30 becomes 1e6 and -3e38 becomes -1e6.
    EXPECT_EQ(thrown->LocalPosition(), (engine::Vec2{1e6f, -1e6f}));
    EXPECT_EQ(thrown->LocalRotation(), 1e6f);
    EXPECT_EQ(thrown->LocalScale(), (engine::Vec2{1e6f, 1e6f}));
    // Values are clamped one by one: 1e12 comes down to 1e6 while the 20 beside it stays.
    EXPECT_EQ(canvas->Find("Laid")->Rect().sizeDelta, (engine::Vec2{1e6f, 20}));
    EXPECT_EQ(canvas->Find("Near")->LocalPosition(), (engine::Vec2{1e6f, -1e6f}))
        << "the limit itself is kept";
}

TEST_F(HostileContentTest, TenThousandNestedNodesAreRefusedNotAStackOverflow) {
    Write("scenes/Deep.scene.json", R"({"roots": [)" + DeepNodes(10000) + "]}");
    Write("prefabs/deep.prefab.json", DeepNodes(10000));
    engine::LoadReport report;
    EXPECT_EQ(engine::SceneFile::Load("scenes/Deep.scene.json", "Deep", report), nullptr);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].find("scenes/Deep.scene.json: roots[0].children[0]"), std::string::npos)
        << report.faults[0];
    EXPECT_NE(report.faults[0].find("nested deeper than 256 levels"), std::string::npos) << report.faults[0];
    report = {};
    EXPECT_EQ(engine::SceneFile::LoadPrefab("prefabs/deep.prefab.json", report), nullptr);
    EXPECT_EQ(report.faults.size(), 1u);

    // A document made in code skips the reader: the tree itself is held to a depth.
    engine::Engine engine;
    nlohmann::json doc = nlohmann::json::object();
    // Points at the innermost object so far, so the chain grows in a loop without recursion.
    nlohmann::json* node = &doc;
    for (int i = 0; i < 10000; ++i) {
        (*node)["name"] = "n";
        (*node)["children"] = nlohmann::json::array({nlohmann::json::object()});
        // Steps into the child just added. The pointer stays good because later rounds change only
        // what lies inside that child.
        node = &(*node)["children"][0];
    }
    (*node)["name"] = "leaf";
    // Moved, never copied: a copy of it would recurse as deep as it is.
    nlohmann::json file = nlohmann::json::object();
    file["roots"] = nlohmann::json::array();
    file["roots"].push_back(std::move(doc));
    report = {};
    auto scene = engine::SceneFile::FromJson(file, "made.scene.json", "Made", report);
    ASSERT_TRUE(scene);
    // A single fault for thousands of nodes too deep: the tree is cut once at the limit, not
    // reported level by level.
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].find("nodes nested deeper than 128 levels"), std::string::npos)
        << report.faults[0];
    ASSERT_EQ(scene->Roots().size(), 1u) << "what lies above the limit still loads";
}

} // namespace
