// The scene manager: loads by name only, at the end of the frame, synchronously or not.

#include "engine/scene/SceneManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using engine::Node;
using engine::SceneManager;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Writes its hooks as "<tag> <Hook>"; with `keep` it moves its node across scene loads in Awake.
class SceneLife : public engine::Behaviour {
    TIARA_COMPONENT(SceneLife)
public:
    // Set from the scene file, and the only thing that tells one component's lines from another's
    // in the trace.
    std::string tag;
    bool keep = false;
    // Not reflected, so a scene file can't set it. A test assigns it once the scene is loaded, and
    // while it is empty Update does nothing.
    std::function<void()> onUpdate;

    // Records before moving the node. The move takes the node out of its scene while that scene is
    // still waking, which the wake order has to survive.
    void Awake() override {
        Record(tag + " Awake");
        if (keep) engine::Engine::Get().DontDestroyOnLoad(GetNode());
    }
    void Start() override { Record(tag + " Start"); }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { Record(tag + " OnDestroy"); }
    static void Reflect(engine::TypeBuilder<SceneLife>& t) {
        t.Field("tag", &SceneLife::tag).Field("keep", &SceneLife::keep);
    }
};

class SceneManagerTest : public enginetest::EngineTest {
protected:
    // The content root is set before the manager is made, because the manager lists the scenes of
    // that folder without being told to rescan.
    SceneManagerTest() {
        engine::Content::SetRoot(TIARA_TEST_FIXTURES "/engine/content");
        engine::Prefabs::ClearCache();
        scenes = std::make_unique<SceneManager>(Eng());
        // Writes into the same trace as the component hooks, so tests can check when the
        // notification comes among them.
        scenes->sceneLoaded.AddListener([](const std::string& name) { Record("loaded " + name); });
    }
    // The manager goes first, while the engine it was given is still there: a derived destructor
    // runs before that of its base.
    ~SceneManagerTest() override {
        scenes.reset();
        engine::Prefabs::ClearCache();
        engine::Content::SetRoot(TIARA_CONTENT_DIR);
    }
    std::unique_ptr<SceneManager> scenes;
};

TEST_F(SceneManagerTest, OnlySceneFilesWithPlainNamesAreKnown) {
    // The names come sorted. Broken is among them although it isn't valid JSON, since the scan
    // goes by file name and not by content.
    EXPECT_EQ(scenes->KnownScenes(), (Lines{"Broken", "DeadButton", "Faulty", "Keeper", "Second", "Small"}));

    // mkdtemp writes the real name over the six X characters, so it needs a string that can be
    // changed.
    std::string pattern = (fs::temp_directory_path() / "tiara-scenes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "scenes");
    // Only the first has both the right ending and a plain name. The others fail on a space, a dot
    // inside the name, an empty name, another ending and a further ending after the right one.
    for (const char* file : {"Plain_1-a.scene.json", "with space.scene.json", "dot.ted.scene.json",
                             ".scene.json", "notes.txt", "Other.scene.json.bak"})
        std::ofstream(dir / "scenes" / file) << R"({"roots": []})";
    engine::Content::SetRoot(dir);
    // Changing the root doesn't refresh the list by itself in this test, so it is followed by a
    // rescan here and again after the fixture root is put back.
    scenes->Rescan();
    EXPECT_EQ(scenes->KnownScenes(), (Lines{"Plain_1-a"}));
    engine::Content::SetRoot(TIARA_TEST_FIXTURES "/engine/content");
    scenes->Rescan();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(SceneManagerTest, UnknownNamesReturnAnErrorAndChangeNothing) {
    // The load functions return an error text or nothing, so false means that the request was
    // accepted.
    ASSERT_FALSE(scenes->LoadSceneNow("Second"));
    // Lets Second start and uses up the mark of frame 1, which is why the trace below begins at 2.
    Frames(1);
    Trace().clear();
    // The name must match exactly, including case, and a path that would lead to a real scene file
    // doesn't count as its name.
    for (const char* name : {"", "Nope", "small", "../content/scenes/Small", "scenes/Small",
                             "Small.scene.json", "Small/../Small", "/Small"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(scenes->IsKnown(name));
        const auto error = scenes->LoadScene(name);
        ASSERT_TRUE(error.has_value());
        if (std::string(name).empty())
            EXPECT_EQ(*error, "no scene name given");
        else
            EXPECT_EQ(*error, "Scene '" + std::string(name) +
                                  "' couldn't be loaded: it is not in the scene list (content/scenes)");
        EXPECT_TRUE(scenes->LoadSceneNow(name).has_value());
        std::string asyncError;
        // This form returns the load itself, so its error comes back through the second argument
        // and must be the same text.
        EXPECT_EQ(scenes->LoadSceneAsync(name, &asyncError), nullptr);
        EXPECT_EQ(asyncError, *error);
    }
    // Gives a load that was queued by mistake the chance to happen before the scene is checked.
    Frames(2);
    EXPECT_EQ(scenes->ActiveSceneName(), "Second");
    EXPECT_EQ(Trace(), (Lines{"-- 2", "-- 3"})) << "no load, no wake, no notification";
}

TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameHappensAtItsEnd) {
    ASSERT_FALSE(scenes->LoadSceneNow("Second"));
    EXPECT_EQ(scenes->ActiveSceneName(), "Second");
    Frames(1);
    auto* life = Eng().FindPath("Canvas")->GetComponent<SceneLife>();
    ASSERT_NE(life, nullptr);
    std::vector<std::string> seenInFrame;
    bool requested = false;
    life->onUpdate = [&] {
        // exchange returns the old value and sets the flag, so the first update goes on and later
        // ones return here.
        if (std::exchange(requested, true)) return;
        EXPECT_FALSE(scenes->LoadScene("Faulty").has_value());
        EXPECT_FALSE(scenes->LoadScene("Keeper").has_value()); // the later request wins
        seenInFrame.push_back(scenes->ActiveSceneName());
        Record("requested");
    };
    // The request is made in frame 2, the scene changes at that frame's end, and Keeper's
    // components start in frame 3.
    Frames(2);

    EXPECT_EQ(seenInFrame, (Lines{"Second"}));
    EXPECT_EQ(scenes->ActiveSceneName(), "Keeper");
    // The old scene is destroyed before the new one wakes, and the notification follows the last
    // Awake. Faulty leaves no line, so the request that was replaced was never carried out.
    EXPECT_EQ(Trace(), (Lines{"second Awake", "second title Awake", "loaded Second", "-- 1", "second Start",
                              "second title Start", "-- 2", "requested", "second OnDestroy",
                              "second title OnDestroy", "keeper Awake", "keeper canvas Awake",
                              "loaded Keeper", "-- 3", "keeper Start", "keeper canvas Start"}));
}

TEST_F(SceneManagerTest, ANodeKeptInAwakeSurvivesTheNextLoadAndItsNeighboursStillWake) {
    ASSERT_FALSE(scenes->LoadSceneNow("Keeper"));
    // The canvas still wakes although the node before it left the scene during its own Awake.
    EXPECT_EQ(Trace(), (Lines{"keeper Awake", "keeper canvas Awake", "loaded Keeper"}));
    Node* keeper = Eng().Find("SoundManager");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetScene(), &Eng().PersistentScene());

    Trace().clear();
    ASSERT_FALSE(scenes->LoadSceneNow("Second"));
    // The same pointer, so the node was kept and not built again.
    EXPECT_EQ(Eng().Find("SoundManager"), keeper);
    // The kept node has no OnDestroy line. There are no Start lines because no frame has run.
    EXPECT_EQ(Trace(),
              (Lines{"keeper canvas OnDestroy", "second Awake", "second title Awake", "loaded Second"}));
    // The kept root is found first by path as well as by name; the new scene's Canvas by path.
    EXPECT_EQ(Eng().FindPath("Canvas/Title")->GetComponent<SceneLife>()->tag, "second title");
}

TEST_F(SceneManagerTest, AnAsynchronousLoadReplacesTheSceneAtTheEndOfAFrameAfterItIsRead) {
    ASSERT_FALSE(scenes->LoadSceneNow("Second"));
    Trace().clear();
    auto load = scenes->LoadSceneAsync("Keeper");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->sceneName, "Keeper");
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(scenes->ActiveSceneName(), "Second") << "nothing changes before a frame ends";
    int frames = 0;
    // Reading may take any number of frames, so the loop waits for the load, with a bound that
    // keeps a stuck one from hanging the test. Frame is called directly because the Frames helper
    // would add its marks to the trace.
    while (!load->isDone && frames < 2000) {
        Eng().Frame(enginetest::kFrame);
        ++frames;
        if (!load->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(scenes->ActiveSceneName(), "Keeper");
    EXPECT_TRUE(scenes->LastReport().Ok());
    // Second's Start lines come first because it was loaded without a frame being run. The first
    // frame of the loop starts it, and the change follows at the end of a frame.
    EXPECT_EQ(Trace(),
              (Lines{"second Start", "second title Start", "second OnDestroy", "second title OnDestroy",
                     "keeper Awake", "keeper canvas Awake", "loaded Keeper"}));
}

TEST_F(SceneManagerTest, WithoutBackgroundLoadsAnAsynchronousLoadEndsWithTheFrameThatAskedForIt) {
    ASSERT_FALSE(scenes->LoadSceneNow("Second"));
    scenes->SetBackgroundLoads(false); // a program without threads (the web page)
    Trace().clear();
    auto load = scenes->LoadSceneAsync("Keeper");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(scenes->ActiveSceneName(), "Second")
        << "the file is read at once, the scene changes at the frame's end";
    // One frame is enough here, while the background load above needs a loop.
    Eng().Frame(enginetest::kFrame);
    ASSERT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(scenes->ActiveSceneName(), "Keeper");
    // The same order as with a background load, so components can't tell the two ways apart.
    EXPECT_EQ(Trace(),
              (Lines{"second Start", "second title Start", "second OnDestroy", "second title OnDestroy",
                     "keeper Awake", "keeper canvas Awake", "loaded Keeper"}));
}

TEST_F(SceneManagerTest, AFaultySceneLoadsWithItsFaultsLoggedAndABrokenOneLeavesTheSceneAlone) {
    engine::LogCapture log;
    // Faults in the content aren't an error of the load: nothing is returned, the scene becomes
    // active, and the faults are in the report and the log.
    ASSERT_FALSE(scenes->LoadSceneNow("Faulty"));
    EXPECT_EQ(scenes->ActiveSceneName(), "Faulty");
    EXPECT_FALSE(scenes->LastReport().Ok());
    for (const auto& fault : scenes->LastReport().faults)
        EXPECT_TRUE(log.Contains(fault)) << fault;

    log.Clear();
    // The name is known, so the request is accepted. That the file can't be read comes out at the
    // frame's end, and then only in the log.
    ASSERT_FALSE(scenes->LoadScene("Broken"));
    Frames(1);
    EXPECT_EQ(scenes->ActiveSceneName(), "Faulty");
    EXPECT_TRUE(log.Contains("scenes/Broken.scene.json: not valid JSON"));
    EXPECT_TRUE(log.Contains("Scene 'Broken' could not be read; staying in Faulty"));

    // Broken asynchronously: the same message, and the load still ends.
    log.Clear();
    auto load = scenes->LoadSceneAsync("Broken");
    ASSERT_NE(load, nullptr);
    for (int i = 0; i < 2000 && !load->isDone; ++i) {
        Eng().Frame(enginetest::kFrame);
        if (!load->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The load is marked done although it failed, so code waiting for it doesn't wait forever.
    // Whether the scene changed has to be asked separately.
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(scenes->ActiveSceneName(), "Faulty");
    EXPECT_TRUE(log.Contains("Scene 'Broken' could not be read; staying in Faulty"));
    // A failed load sends no notification.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "loaded Broken"), 0);
}

TEST_F(SceneManagerTest, ASceneFileRemovedAfterTheScanIsReportedNotLoaded) {
    std::string pattern = (fs::temp_directory_path() / "tiara-scenes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Gone.scene.json") << R"({"roots": [{"name": "Canvas"}]})";
    engine::Content::SetRoot(dir);
    // The file has to exist at this point for its name to get into the list, and it is deleted
    // afterwards.
    scenes->Rescan();
    ASSERT_TRUE(scenes->IsKnown("Gone"));
    fs::remove(dir / "scenes" / "Gone.scene.json");
    engine::LogCapture log;
    // The list still holds the name, so no error is returned and the missing file is reported in
    // the log.
    EXPECT_FALSE(scenes->LoadSceneNow("Gone").has_value());
    // The name of the scene that is active before anything has been loaded.
    EXPECT_EQ(scenes->ActiveSceneName(), "Untitled");
    EXPECT_TRUE(log.Contains("scenes/Gone.scene.json: file not found"));
    EXPECT_TRUE(log.Contains("Scene 'Gone' could not be read; staying in Untitled"));
    std::error_code ec;
    // The root still points at this folder, and the fixture's destructor puts back the normal one.
    fs::remove_all(dir, ec);
}

} // namespace

// Lets the fixture scenes name SceneLife as a component type.
TIARA_REGISTER(SceneLife)
