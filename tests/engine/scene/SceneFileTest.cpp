// Scene and prefab files: what a good file builds, and how each fault of a bad one is reported.

#include "engine/scene/SceneFile.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using engine::Node;
using engine::Ref;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// The item type of a list of structs. The names given to the builder are the keys that an item has
// in a file.
struct Entry {
    std::string id;
    int value = 0;
    static void ReflectStruct(engine::StructBuilder<Entry>& b) {
        b.Field("id", &Entry::id).Field("value", &Entry::value);
    }
};

// Happy differs from the probe's default, so finding it after a load shows that the value was
// read.
enum class Mood { Calm = 0, Happy = 1 };

// A component with one field of every kind a scene file can set, and a method of every kind.
class SceneProbe : public engine::Behaviour {
    TIARA_COMPONENT(SceneProbe)
public:
    int count = 0;
    // Starts at 1, unlike the other numbers, so a file's value must differ from 1 to show that it
    // was read.
    float speed = 1;
    std::string label;
    bool flag = false;
    engine::Vec2 offset;
    engine::Color tint;
    engine::AssetPath picture;
    engine::PrefabRef prefab;
    // A file gives these two as node paths. After loading they refer to the node itself, or to the
    // SceneProbe on it, and a path that leads nowhere leaves them empty.
    Ref<Node> target;
    Ref<SceneProbe> peer;
    std::vector<int> list;
    std::vector<Entry> entries;
    Mood mood = Mood::Calm;
    // Its calls are wired in the scene file, by target and method name, rather than added by code.
    engine::Event<> onDone;

    // Records the path, so the trace shows which nodes woke and in what order.
    void Awake() override { Record("Awake " + GetNode()->Path()); }
    void Ping() { Record("Ping " + GetNode()->Path()); }
    void SetLabel(const std::string& value) { label = value; }
    // Adds rather than sets, so a call made twice would show in the count. Like SetLabel it
    // records nothing, and tests read the field instead.
    void Add(int n) { count += n; }
    // Accepts a null node and records "none" for it.
    void Point(Node* n) { Record("Point " + (n ? n->Path() : std::string("none"))); }

    // The names listed here are what scene files use and what faults print. A field missing from
    // this list is an unknown field to the loader, and a method missing from it can't be wired, so
    // a new member needs its line here as well.
    static void Reflect(engine::TypeBuilder<SceneProbe>& t) {
        t.Field("count", &SceneProbe::count)
            .Field("speed", &SceneProbe::speed)
            .Field("label", &SceneProbe::label)
            .Field("flag", &SceneProbe::flag)
            .Field("offset", &SceneProbe::offset)
            .Field("tint", &SceneProbe::tint)
            .Field("picture", &SceneProbe::picture)
            .Field("prefab", &SceneProbe::prefab)
            .Field("target", &SceneProbe::target)
            .Field("peer", &SceneProbe::peer)
            .Field("list", &SceneProbe::list)
            .Field("entries", &SceneProbe::entries)
            .Field("mood", &SceneProbe::mood)
            .Field("onDone", &SceneProbe::onDone)
            .Method("Ping", &SceneProbe::Ping)
            .Method("SetLabel", &SceneProbe::SetLabel)
            .Method("Add", &SceneProbe::Add)
            .Method("Point", &SceneProbe::Point);
    }
};

class SceneFileTest : public enginetest::EngineTest {
protected:
    // Points the content root at the fixture folder. The two strings join at compile time, so the
    // macro has to be a string literal. The prefab cache is emptied so that templates come from
    // this folder.
    void SetUp() override {
        engine::Content::SetRoot(TIARA_TEST_FIXTURES "/engine/content");
        engine::Prefabs::ClearCache();
    }
    // Drops the fixture's prefabs before the normal content folder is put back, so later tests
    // can't be given them.
    void TearDown() override {
        engine::Prefabs::ClearCache();
        engine::Content::SetRoot(TIARA_CONTENT_DIR);
    }
    // Collects faults in the fixture's report, so a test that loads more than once resets the
    // report in between. Gives null when no scene could be built.
    std::unique_ptr<engine::Scene> Load(const std::string& file) {
        return engine::SceneFile::Load(file, "Test", report);
    }
    engine::LoadReport report;
};

TEST_F(SceneFileTest, ASmallSceneBuildsItsTreeWithEveryFieldValue) {
    auto scene = Load("scenes/Small.scene.json");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(report.Ok()) << ::testing::PrintToString(report.faults);
    // Loading builds a scene apart from the engine. It goes live when it is handed to
    // ReplaceActiveScene, as the next test does.
    EXPECT_FALSE(scene->IsLive());
    ASSERT_EQ(scene->Roots().size(), 2u);

    Node* canvas = scene->FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> names;
    for (const auto& c : canvas->Children())
        names.push_back(c->Name());
    // Children keep a fixed order. Ok and Cancel are instances of the Button prefab that carry
    // names of their own.
    EXPECT_EQ(names, (Lines{"Menu", "Ok", "Cancel"}));
    EXPECT_EQ(canvas->SizeDelta(), (engine::Vec2{1920, 1080}));
    // 1/108 has no exact float, so the scale is compared within a small tolerance.
    EXPECT_NEAR(canvas->LocalScale().x, 1.0f / 108, 1e-7f);
    // Find reaches inactive nodes too, otherwise this line would have no node to ask.
    EXPECT_FALSE(canvas->Find("Menu/Hidden")->ActiveSelf());

    auto* p = canvas->GetComponent<SceneProbe>();
    ASSERT_NE(p, nullptr);
    // The count, speed, flag and mood expected here all differ from the probe's defaults, so a
    // field that was skipped would be noticed.
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "main");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, (engine::Vec2{4, -2}));
    // Channels here are bytes divided by 255, so 128 becomes about 0.502.
    EXPECT_EQ(p->tint, (engine::Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(p->picture.path, "art/star.svg");
    EXPECT_EQ(p->prefab.path, "prefabs/Button.prefab.json");
    // Pointers are compared, so the reference must lead to the very node in this scene and not to
    // one that looks the same.
    EXPECT_EQ(p->target.Get(), canvas->Find("Menu/Play"));
    EXPECT_EQ(p->peer.Get(), canvas->Find("Menu")->GetComponent<SceneProbe>());
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->entries.size(), 2u);
    EXPECT_EQ(p->entries[1].id, "b");
    EXPECT_EQ(p->entries[1].value, 2);
    EXPECT_EQ(p->mood, Mood::Happy);
    EXPECT_EQ(p->onDone.PersistentCount(), 4u);

    Node* menu = canvas->Find("Menu");
    EXPECT_EQ(menu->Rect().anchorMin, (engine::Vec2{0, 1}));
    EXPECT_EQ(menu->Rect().pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(menu->AnchoredPosition(), (engine::Vec2{10, -20}));
    EXPECT_EQ(menu->SizeDelta(), (engine::Vec2{400, 300}));
    // A tenth would be 25.5 of 255, so this colour can't have come from whole bytes.
    EXPECT_EQ(menu->GetComponent<SceneProbe>()->tint, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    Node* play = canvas->Find("Menu/Play");
    EXPECT_EQ(play->RectSize(), (engine::Vec2{400, 300})) << "stretched over its parent";
    auto* image = play->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite.path, "art/star.svg");
    // The three bytes come to 0.2, 0.4 and 0.6, with full alpha.
    EXPECT_EQ(image->color, (engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));

    Node* world = scene->FindRoot("World");
    EXPECT_EQ(world->LocalPosition(), (engine::Vec2{1, 2}));
    EXPECT_FLOAT_EQ(world->LocalRotation(), 45);
    EXPECT_EQ(world->LocalScale(), (engine::Vec2{2, 3}));
    EXPECT_FALSE(world->HasRect());
}

TEST_F(SceneFileTest, WiredEventsCallTheirTargetsOnceTheSceneIsLive) {
    auto scene = Load("scenes/Small.scene.json");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(Trace().empty()) << "nothing wakes while the file is read";
    // The scene is moved into the engine and the local pointer is empty afterwards, so the nodes
    // below are looked up through the engine.
    Eng().ReplaceActiveScene(std::move(scene));
    // A parent wakes before its children, and siblings wake in order.
    EXPECT_EQ(Trace(), (Lines{"Awake Canvas", "Awake Canvas/Menu", "Awake Canvas/Ok", "Awake Canvas/Cancel",
                              "Awake Canvas/Cancel/Glow"}))
        << "inactive nodes (Hidden, Ok's Glow) do not wake";
    // Drops the Awake lines so that the last check sees nothing but what the event calls.
    Trace().clear();

    Node* canvas = Eng().FindPath("Canvas");
    auto* menu = canvas->Find("Menu")->GetComponent<SceneProbe>();
    // Runs the four wired calls. SetLabel and Add show in Menu's fields, Point and Ping in the
    // trace.
    canvas->GetComponent<SceneProbe>()->onDone.Invoke();
    EXPECT_EQ(menu->label, "done");
    EXPECT_EQ(menu->count, 5);
    EXPECT_EQ(Trace(), (Lines{"Point Canvas/Menu/Play", "Ping Canvas"}));
}

TEST_F(SceneFileTest, PrefabInstancesAreCopiesWithTheirOverrides) {
    auto scene = Load("scenes/Small.scene.json");
    ASSERT_NE(scene, nullptr);
    Node* canvas = scene->FindRoot("Canvas");
    Node* ok = canvas->Find("Ok");
    Node* cancel = canvas->Find("Cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);

    // Overrides: a component field, a node's active flag, the root's fields, its rectangle, a child.
    EXPECT_EQ(ok->Find("Label")->GetComponent<engine::Text>()->text, "OK");
    // Cancel shows the prefab's own text, so the override on Ok changed one copy and not what they
    // share.
    EXPECT_EQ(cancel->Find("Label")->GetComponent<engine::Text>()->text, "Button");
    EXPECT_FALSE(ok->Find("Glow")->ActiveSelf());
    EXPECT_TRUE(cancel->Find("Glow")->ActiveSelf());
    auto* okProbe = ok->GetComponent<SceneProbe>();
    auto* cancelProbe = cancel->GetComponent<SceneProbe>();
    EXPECT_EQ(okProbe->label, "ok button");
    EXPECT_EQ(cancelProbe->label, "button");
    EXPECT_EQ(ok->AnchoredPosition(), (engine::Vec2{0, -300}));
    // Ok overrides its position, and its size of 300 by 120 is still the prefab's.
    EXPECT_EQ(ok->SizeDelta(), (engine::Vec2{300, 120})) << "the rest of the rectangle comes from the prefab";
    // Label and Glow come from the prefab. The child added by the scene is put after them, at
    // index 2.
    ASSERT_EQ(ok->ChildCount(), 3u);
    EXPECT_EQ(ok->Child(2)->Name(), "Badge");
    EXPECT_EQ(cancel->ChildCount(), 2u);

    // References inside the prefab point into each instance; the override points into the scene.
    EXPECT_EQ(okProbe->target.Get(), canvas->Find("Menu"));
    // The reference was remapped while copying: it leads to Cancel's own Label, not to the
    // template's.
    EXPECT_EQ(cancelProbe->target.Get(), cancel->Find("Label"));
    EXPECT_EQ(okProbe->peer.Get(), okProbe);
    EXPECT_EQ(cancelProbe->peer.Get(), cancelProbe);
    ASSERT_EQ(cancelProbe->onDone.persistent.size(), 1u);
    // Targets of wired calls are remapped in the same way as reference fields.
    EXPECT_EQ(cancelProbe->onDone.persistent[0].target.Get(), cancel->Find("Glow"));

    // The cached template is neither changed nor woken.
    const Node* tmpl = engine::Prefabs::Template("prefabs/Button.prefab.json");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetComponent<SceneProbe>()->label, "button");
    EXPECT_EQ(tmpl->Find("Label")->GetComponent<engine::Text>()->text, "Button");
    // Has to be checked before the instance below is made, since that one wakes and writes to the
    // trace.
    EXPECT_TRUE(Trace().empty());

    // An instance made at run time wakes under a live parent.
    Node* live = Eng().ActiveScene().AddRoot("Live");
    Node* made = engine::Prefabs::Instantiate("prefabs/Button.prefab.json", live);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<SceneProbe>()->target.Get(), made->Find("Label"));
    // No frame has run, so the nodes woke within Instantiate itself. The instance is called Button
    // because nothing gave it another name.
    EXPECT_EQ(Trace(), (Lines{"Awake Live/Button", "Awake Live/Button/Glow"}));
    engine::LogCapture log;
    // Instantiate takes no report, so a prefab that can't be found gives null and a line in the
    // log.
    EXPECT_EQ(engine::Prefabs::Instantiate("prefabs/Nope.prefab.json", live), nullptr);
    EXPECT_TRUE(log.Contains("prefabs/Nope.prefab.json: file not found"));
}

TEST_F(SceneFileTest, EachFaultNamesTheFileTheNodeAndTheFieldAndTheRestStillLoads) {
    engine::LogCapture log;
    auto scene = Load("scenes/Faulty.scene.json");
    ASSERT_NE(scene, nullptr);
    const std::string f = "scenes/Faulty.scene.json: ";
    // The order of this list doesn't matter. Each line is looked up in the report, and the equal
    // sizes afterwards rule out a fault not listed here.
    const Lines expected = {
        f + "Canvas: unknown component type \"NoSuchComponent\"",
        f + "Canvas: SceneProbe.colour: unknown field",
        f + "Canvas: SceneProbe.count: expected a whole number, found string",
        f + "Canvas: SceneProbe.onDone[0]: SceneProbe has no wireable method \"Explode\"",
        f + "Canvas: SceneProbe.onDone[1]: SceneProbe.Add takes int, the call gives string",
        f + "Canvas: SceneProbe.picture: asset art/missing.svg not found",
        f + "Canvas/Panel/Deep: SceneProbe.list[1]: expected a whole number, found string",
        f + "Canvas/Gone: prefab \"prefabs/Missing.prefab.json\" could not be loaded",
        f + "Canvas/Ok/Nope: override of a node that the prefab does not have",
        f + "Canvas/Ok/Label: override of a Image that the node does not have",
        f + "Canvas: SceneProbe.target: node path \"Canvas/Nowhere\" not found",
    };
    for (const std::string& e : expected)
        EXPECT_NE(std::find(report.faults.begin(), report.faults.end(), e), report.faults.end())
            << "missing: " << e << "\nfaults: " << ::testing::PrintToString(report.faults);
    EXPECT_EQ(report.faults.size(), expected.size()) << ::testing::PrintToString(report.faults);
    // What is wrong with a prefab file goes to the log. The scene's report says that Gone's prefab
    // could not be loaded, and has no line for the loop.
    EXPECT_TRUE(log.Contains("prefabs/Missing.prefab.json: file not found"));
    EXPECT_TRUE(log.Contains("prefabs/Loop.prefab.json: the prefab contains itself"));

    // Faulty values keep their defaults; everything else is there.
    Node* canvas = scene->FindRoot("Canvas");
    auto* p = canvas->GetComponent<SceneProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 0);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    // A path that isn't found leaves the reference empty, and an empty reference tests as false.
    EXPECT_FALSE(p->target);
    // The unknown component type adds nothing, so the probe is the one component left.
    EXPECT_EQ(canvas->Components().size(), 1u);
    // The bad item keeps its place with the default value, so the items after it don't move up.
    EXPECT_EQ(canvas->Find("Panel/Deep")->GetComponent<SceneProbe>()->list, (std::vector<int>{1, 0, 3}));
    EXPECT_NE(canvas->Find("Gone"), nullptr) << "a missing prefab leaves an empty node in its place";
    EXPECT_NE(canvas->Find("Ok/Label"), nullptr);
    EXPECT_NE(canvas->Find("Looped"), nullptr);

    // Only the sound wired call is made.
    Eng().ReplaceActiveScene(std::move(scene));
    // Clears the Awake lines. The probe found earlier is still good, because moving the scene's
    // pointer doesn't move its nodes.
    Trace().clear();
    p->onDone.Invoke();
    EXPECT_EQ(Trace(), (Lines{"Ping Canvas"}));
    // The Add call with a text for its number was dropped, not made with a zero or a converted
    // value.
    EXPECT_EQ(p->count, 0);
}

TEST_F(SceneFileTest, AMissingOrMalformedFileBuildsNothingAndSaysWhy) {
    EXPECT_EQ(Load("scenes/Broken.scene.json"), nullptr);
    ASSERT_EQ(report.faults.size(), 1u);
    // Finding the text at position 0 means that the fault starts with it. What the parser says
    // inside the brackets is left open.
    EXPECT_EQ(report.faults[0].rfind("scenes/Broken.scene.json: not valid JSON (", 0), 0u)
        << report.faults[0];

    report = {};
    EXPECT_EQ(Load("scenes/Nope.scene.json"), nullptr);
    EXPECT_EQ(report.faults, (Lines{"scenes/Nope.scene.json: file not found"}));

    report = {};
    EXPECT_EQ(Load("../engine/content/scenes/Small.scene.json"), nullptr)
        << "paths never leave the content folder";
    EXPECT_EQ(report.faults.size(), 1u);

    // A document that is JSON but not a scene.
    report = {};
    auto scene = engine::SceneFile::FromJson(nlohmann::json::parse(R"({"rootz": []})"), "inline.json",
                                             "Inline", report);
    // Unlike broken JSON, a document without the list still gives a scene, though an empty one.
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->Roots().empty());
    EXPECT_EQ(report.faults, (Lines{"inline.json: a scene file needs a \"roots\" list"}));
}

TEST_F(SceneFileTest, AGeneratedFileNamesItsScriptAtItsTopOnly) {
    using nlohmann::json;
    // The prefab flag chooses between the two entry points, PrefabFromJson and FromJson. An empty
    // faults list means that the document must load without any.
    struct Case {
        const char* what;
        bool prefab;
        const char* doc;
        Lines faults;
    };
    const Case cases[] = {
        {"a scene names its script",
         false,
         R"({"generatedBy": "tools/make.py", "roots": [{"name": "Canvas"}]})",
         {}},
        {"a prefab root names its script", true, R"({"generatedBy": "tools/make.py", "name": "Piece"})", {}},
        {"the script is a text",
         false,
         R"({"generatedBy": 3, "roots": []})",
         {"inline.json: \"generatedBy\" names the script that writes this file"}},
        {"only a prefab's root names it",
         true,
         R"({"name": "Piece", "children": [{"name": "Part", "generatedBy": "tools/make.py"}]})",
         {"inline.json: Piece/Part: unknown node key \"generatedBy\""}},
        {"a scene's nodes do not",
         false,
         R"({"roots": [{"name": "Canvas", "generatedBy": "tools/make.py"}]})",
         {"inline.json: Canvas: unknown node key \"generatedBy\""}},
    };
    for (const Case& c : cases) {
        // Both entry points write into the same report, so it starts empty for each case.
        report = {};
        if (c.prefab)
            EXPECT_NE(engine::SceneFile::PrefabFromJson(json::parse(c.doc), "inline.json", report), nullptr);
        else
            EXPECT_NE(engine::SceneFile::FromJson(json::parse(c.doc), "inline.json", "Inline", report),
                      nullptr);
        // In every case something is built, so a misplaced or wrongly typed key costs a fault and
        // not the whole file.
        EXPECT_EQ(report.faults, c.faults) << c.what;
    }
}

TEST_F(SceneFileTest, ContentPathsStayInsideTheContentFolder) {
    // Shows that the picture is there, so the refusals below that lead back to it aren't due to a
    // missing file.
    EXPECT_TRUE(engine::Content::Exists("art/star.svg"));
    // Both paths with ".." climb out of the folder and come back to the existing star.svg, so they
    // are refused for their form.
    for (const char* bad :
         {"", "/etc/passwd", "../content/art/star.svg", "art/../../content/art/star.svg", "art\\star.svg"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::Content::Exists(bad));
        EXPECT_FALSE(engine::Content::ReadText(bad).has_value());
    }
    EXPECT_FALSE(engine::Content::Exists("art")) << "a folder is not a file";
    // This path would end up inside the folder, at b, and is refused all the same.
    EXPECT_FALSE(engine::Content::Resolve("a/../b").has_value());
    EXPECT_TRUE(engine::Content::Resolve("a/b").has_value());
}

} // namespace

// Makes the type known by name. Without it the fixture files' SceneProbe would be an unknown
// component type.
TIARA_REGISTER(SceneProbe)
