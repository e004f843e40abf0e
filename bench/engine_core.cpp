// The engine's per-frame and per-load costs on the main thread: a frame of a busy scene, a frame
// full of waiting routines, loading a large scene file and copying a template. Run on one core
// (`taskset -c 0 build/release/bin/bench_engine_core`); the goals are in each benchmark's comment.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A behaviour whose Update does nothing: what the engine itself costs per component.
class BenchIdle : public engine::Behaviour {
    TIARA_COMPONENT(BenchIdle)
public:
    void Update() override {}
};

// A typical scene component: a few plain fields, a node reference and a wired event.
class BenchWidget : public engine::Behaviour {
    TIARA_COMPONENT(BenchWidget)
public:
    int count = 0;
    float speed = 1;
    std::string label;
    engine::Ref<engine::Node> target;
    engine::Event<> onDone;
    void Ping() { ++count; }

    static void Reflect(engine::TypeBuilder<BenchWidget>& t) {
        t.Field("count", &BenchWidget::count)
            .Field("speed", &BenchWidget::speed)
            .Field("label", &BenchWidget::label)
            .Field("target", &BenchWidget::target)
            .Field("onDone", &BenchWidget::onDone)
            .Method("Ping", &BenchWidget::Ping);
    }
};

// Holds many routines that wait on game time, some of them resuming in every frame.
class BenchWaiter : public engine::Behaviour {
    TIARA_COMPONENT(BenchWaiter)
public:
    engine::Routine Loop(float seconds) {
        for (;;)
            co_await engine::Seconds(seconds);
    }
};

struct Quiet {
    Quiet() {
        engine::Log::SetConsoleEnabled(false);
        engine::Time::Reset();
    }
    ~Quiet() { engine::Log::SetConsoleEnabled(true); }
};

// A canvas root with 40 panels of 49 leaves: 2,000 nodes with a behaviour each.
// Goal: one frame <= 0.1 ms.
void BM_Frame2000Behaviours(benchmark::State& state) {
    Quiet quiet;
    engine::Engine eng;
    engine::Node* root = eng.ActiveScene().AddRoot("Canvas");
    for (int p = 0; p < 40; ++p) {
        engine::Node* panel = root->AddChild("Panel" + std::to_string(p));
        panel->AddComponent<BenchIdle>();
        for (int l = 0; l < 49; ++l)
            panel->AddChild("Leaf" + std::to_string(l))->AddComponent<BenchIdle>();
    }
    eng.Frame(kFrame); // every Start runs here
    for (auto _ : state)
        eng.Frame(kFrame);
    state.counters["nodes"] = 2000;
}
BENCHMARK(BM_Frame2000Behaviours)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting on game time (0.25 s to 1 s), spread over 100 behaviours.
// Goal: one frame <= 0.5 ms.
void BM_Frame10000Routines(benchmark::State& state) {
    Quiet quiet;
    engine::Engine eng;
    engine::Node* root = eng.ActiveScene().AddRoot("Root");
    for (int b = 0; b < 100; ++b) {
        auto* waiter = root->AddChild("Waiter" + std::to_string(b))->AddComponent<BenchWaiter>();
        for (int r = 0; r < 100; ++r)
            waiter->StartRoutine(waiter->Loop(0.25f + 0.05f * static_cast<float>(r % 16)));
    }
    eng.Frame(kFrame);
    for (auto _ : state)
        eng.Frame(kFrame);
    state.counters["routines"] = static_cast<double>(eng.Routines().Count());
}
BENCHMARK(BM_Frame10000Routines)->Unit(benchmark::kMicrosecond);

// Writes a scene of 2,000 nodes (rectangles, an Image and a BenchWidget each, the widget pointing at
// its neighbour and wired to it) into a fresh content folder.
class BigSceneFolder {
public:
    BigSceneFolder() {
        std::string pattern = (fs::temp_directory_path() / "tiara-bench-scene-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "art");
        std::ofstream(dir / "art" / "dot.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
        std::ofstream out(dir / "scenes" / "Big.scene.json");
        out << "{\"roots\":[{\"name\":\"Canvas\",\"rect\":{\"size\":[1920,1080]},\"scale\":0.009259259,"
               "\"children\":[";
        int written = 0;
        for (int p = 0; p < 40; ++p) {
            out << (p ? "," : "") << "{\"name\":\"Panel" << p
                << "\",\"rect\":{\"stretch\":true},\"children\":[";
            ++written;
            for (int l = 0; l < 49; ++l) {
                const int next = (l + 1) % 49;
                out << (l ? "," : "") << "{\"name\":\"Leaf" << l
                    << "\",\"active\":" << (l % 7 ? "true" : "false")
                    << ",\"rect\":{\"anchorMin\":[0,1],\"anchorMax\":[0,1],\"pivot\":[0,1],\"pos\":["
                    << l * 30 << ",-" << p * 20 << "],\"size\":[120,60]},\"components\":["
                    << "{\"type\":\"Image\",\"sprite\":\"art/dot.svg\",\"color\":[1,0.5,0.25,1]},"
                    << "{\"type\":\"BenchWidget\",\"count\":" << l << ",\"speed\":2.5,\"label\":\"leaf " << l
                    << "\",\"target\":\"Canvas/Panel" << p << "/Leaf" << next << "\",\"onDone\":[{\"target\":"
                    << "\"Canvas/Panel" << p << "/Leaf" << next << "\",\"component\":\"BenchWidget\","
                    << "\"method\":\"Ping\"}]}]}";
                ++written;
            }
            out << "]}";
        }
        out << "]}]}";
        nodes = written;
    }
    ~BigSceneFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    int nodes = 0;
};

// Reading, parsing, checking and building the 2,000-node scene, then making it live in place of
// the previous copy. Goal: <= 20 ms.
void BM_LoadScene2000Nodes(benchmark::State& state) {
    Quiet quiet;
    BigSceneFolder folder;
    const fs::path savedRoot = engine::Content::Root();
    engine::Content::SetRoot(folder.dir);
    {
        engine::Engine eng;
        engine::SceneManager scenes(eng);
        for (auto _ : state) {
            if (auto error = scenes.LoadSceneNow("Big")) state.SkipWithError(error->c_str());
            if (!scenes.LastReport().Ok()) state.SkipWithError(scenes.LastReport().faults.front().c_str());
        }
        state.counters["nodes"] = folder.nodes;
    }
    engine::Content::SetRoot(savedRoot);
}
BENCHMARK(BM_LoadScene2000Nodes)->Unit(benchmark::kMillisecond);

// The same scene from an already parsed document: the engine's own share of a load (checking,
// building, resolving paths, waking, unloading the previous copy). An asynchronous load parses on
// a worker thread and leaves only this part to the main thread.
void BM_BuildScene2000NodesFromParsedFile(benchmark::State& state) {
    Quiet quiet;
    BigSceneFolder folder;
    const fs::path savedRoot = engine::Content::Root();
    engine::Content::SetRoot(folder.dir);
    {
        engine::Engine eng;
        std::ifstream in(folder.dir / "scenes" / "Big.scene.json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (auto _ : state) {
            engine::LoadReport report;
            auto scene = engine::SceneFile::FromJson(doc, "scenes/Big.scene.json", "Big", report);
            if (!report.Ok()) state.SkipWithError(report.faults.front().c_str());
            eng.ReplaceActiveScene(std::move(scene));
        }
    }
    engine::Content::SetRoot(savedRoot);
}
BENCHMARK(BM_BuildScene2000NodesFromParsedFile)->Unit(benchmark::kMillisecond);

// A 50-node template (a pop-up: 7 rows of 6 items), each node with a rectangle, an Image and a
// BenchWidget pointing inside the template. Goal: one copy <= 30 us.
void BM_Instantiate50Nodes(benchmark::State& state) {
    Quiet quiet;
    engine::Engine eng;
    auto tmpl = std::make_unique<engine::Node>("PopUp");
    tmpl->SetHasRect(true);
    std::vector<engine::Node*> all{tmpl.get()};
    for (int r = 0; r < 7; ++r) {
        engine::Node* row = tmpl->AddChild("Row" + std::to_string(r));
        all.push_back(row);
        for (int i = 0; i < 6; ++i)
            all.push_back(row->AddChild("Item" + std::to_string(i)));
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        engine::Node* n = all[i];
        n->SetHasRect(true);
        n->AddComponent<engine::Image>()->sprite.path = "art/dot.svg";
        auto* w = n->AddComponent<BenchWidget>();
        w->label = n->Name();
        w->target = all[(i + 1) % all.size()];
    }
    engine::Node* canvas = eng.ActiveScene().AddRoot("Canvas");
    canvas->SetHasRect(true);
    std::vector<engine::Node*> copies;
    for (auto _ : state) {
        copies.push_back(eng.Instantiate(*tmpl, canvas));
        if (copies.size() == 256) {
            state.PauseTiming();
            for (engine::Node* c : copies)
                eng.DestroyImmediate(c);
            copies.clear();
            state.ResumeTiming();
        }
    }
    state.counters["nodes"] = static_cast<double>(all.size());
}
BENCHMARK(BM_Instantiate50Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

TIARA_REGISTER(BenchIdle)
TIARA_REGISTER(BenchWidget)
TIARA_REGISTER(BenchWaiter)

BENCHMARK_MAIN();
