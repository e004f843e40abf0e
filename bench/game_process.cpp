// Whole-game measurements, the game run as a player's process runs. Release build, one core, headless:
// `taskset -c 2 build/release/bin/bench_game_process`. Goals:
//   BM_DemoScript                content/demo.play with its screenshots, headless --fast   >= 100x real time
//   BM_OneFrameScript            process start to exit, a play script of one frame         <= 40 ms
//   BM_LaunchToFirstFrame        process start to the first scene's first drawn frame      <= 60 ms
//   SceneSwitch/Warm/NAME        into each scene of content/scenes, to its first drawn     <= 25 ms
//                                frame, its pictures made before
//   SceneSwitch/Cold/NAME        the same with no picture in memory nor on disk            <= 120 ms
//   BM_PeakMemoryWholeVisit      peak memory from launch through every room there is       <= 64 MB
//   BM_PeakMemoryLaunchToMap, BM_GalleryScript60SecondsFast                                 measured
// Scenes and rooms are read from content/scenes when the program starts, so a room that lands later
// is measured without an edit here. Every benchmark reports the min, median and max of its runs; a
// median past its goal is reported as an error with the three figures. Runs that measure drawing
// or memory draw every frame (--draw-every-frame), as a window does.

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Content.h"
#include "game/princess/Figure.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& what) {
    fs::path p =
        fs::temp_directory_path() / ("tiara-bench-" + what + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

std::string Fresh() {
    return std::to_string(std::random_device{}());
}

fs::path GameBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "tiara-atelier";
}

/// The figures of a benchmark's runs: min, median and max as counters, and a median on the wrong
/// side of the goal as an error that names all three.
class Figures {
public:
    void Add(double v) { values.push_back(v); }
    double Median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        if (v.empty()) return 0;
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    /// `goal` is an upper bound, or a lower one with `atLeast`.
    void Report(benchmark::State& state, const std::string& unit, double goal, bool atLeast = false) const {
        if (values.empty()) return;
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        const double median = Median();
        state.counters["min_" + unit] = *lo;
        state.counters["median_" + unit] = median;
        state.counters["max_" + unit] = *hi;
        if (goal <= 0 || (atLeast ? median >= goal : median <= goal)) return;
        char message[200];
        std::snprintf(message, sizeof message,
                      "median %.1f %s (min %.1f, max %.1f) is %s the goal of %.0f %s", median, unit.c_str(),
                      *lo, *hi, atLeast ? "under" : "over", goal, unit.c_str());
        state.SkipWithError(message);
    }

private:
    std::vector<double> values;
};

struct ChildRun {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

/// Runs the game binary as its own process (a real launch) and measures it.
ChildRun RunGame(const std::vector<std::string>& args, const fs::path& cacheDir) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CACHE_HOME", cacheDir.c_str(), 1);
        std::vector<std::string> all = {GameBinary().string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.maxRssKb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// The scenes of the content folder, by name, in order.
std::vector<std::string> ContentScenes() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(engine::Content::Root() / "scenes", ec)) {
        const std::string file = e.path().filename().string();
        const std::string suffix = ".scene.json";
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Every scene that is a room: not one a launch passes through on its way to the map, nor the
/// widget gallery.
std::vector<std::string> Rooms() {
    static const std::set<std::string> notRooms = {"Intro",      "Splash", "Loading", "HomeScene",
                                                   "GirlChoose", "Map",    "Gallery"};
    std::vector<std::string> rooms;
    for (const std::string& s : ContentScenes())
        if (!notRooms.count(s)) rooms.push_back(s);
    return rooms;
}

/// A first start to the map through the real taps: the start interstitial fails, play, a princess.
std::string WalkToMap() {
    std::ostringstream s;
    s << "wait 4\ntap Canvas/MainMenu/ButtonPlay\nwait 2\ntap Canvas/"
      << game::FigureRoot(game::Figure::Selection, 1) << "\nwait 2\nexpect scene Map\nwait 1\n";
    return s.str();
}

// --- play scripts -------------------------------------------------------------------------------

void BM_GalleryScript60SecondsFast(benchmark::State& state) {
    const fs::path dir = TempDir("gallery");
    const fs::path script = dir / "gallery.play";
    std::ofstream(script)
        << "# One minute of play over the gallery.\n"
           "wait 10\ntap Canvas/Buttons/Play\nwait 10\ndrag Canvas/ScrollView by -500 0 seconds 2\n"
           "wait 18\ntap Canvas/Buttons/Next\nwait 19.9\n";
    engine::Log::SetConsoleEnabled(false);
    Figures ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto options = app::ParseOptions({"--headless", "--fast", "--scene", "Gallery", "--play",
                                          script.string(), "--data-dir", (dir / "save").string()},
                                         nullptr);
        app::GameApp game(*options);
        const int status = game.Run();
        if (status != 0) state.SkipWithError("the gallery script failed");
        engine::ProcessState::ResetAll();
        ms.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
    ms.Report(state, "ms", 0);
}
BENCHMARK(BM_GalleryScript60SecondsFast)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Seconds of play a script asks for: its waits.
double PlaySeconds(const fs::path& script) {
    std::ifstream in(script);
    double seconds = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("wait ", 0) == 0) seconds += std::strtod(line.c_str() + 5, nullptr);
    return seconds;
}

void BM_DemoScript(benchmark::State& state) {
    const fs::path dir = TempDir("demo");
    const fs::path script = engine::Content::Root() / "demo.play";
    const double playSeconds = PlaySeconds(script);
    // As `./tiara play` runs it: a first start each time, screenshots written.
    auto run = [&] {
        return RunGame({"--headless", "--fast", "--play", script.string(), "--data-dir",
                        (dir / ("save" + Fresh())).string(), "--screenshot-dir", (dir / "shots").string(),
                        "--seed", "1", "--clock", "2026-12-24T10:00:00"},
                       dir / "cache");
    };
    run(); // fills the picture cache, as any start after the first finds it
    Figures ms, times;
    for (auto _ : state) {
        const ChildRun r = run();
        if (r.status != 0) state.SkipWithError("the demo script failed");
        state.SetIterationTime(r.seconds);
        ms.Add(r.seconds * 1000);
        times.Add(playSeconds / r.seconds);
    }
    fs::remove_all(dir);
    state.counters["play_s"] = playSeconds;
    ms.Report(state, "ms", 0);
    times.Report(state, "x_real_time", 100, /*atLeast=*/true);
}
BENCHMARK(BM_DemoScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_OneFrameScript(benchmark::State& state) {
    const fs::path dir = TempDir("oneframe");
    const fs::path script = dir / "one.play";
    std::ofstream(script) << "frames 1\n";
    const std::vector<std::string> args = {"--headless",    "--fast",     "--play",
                                           script.string(), "--data-dir", (dir / "save").string()};
    RunGame(args, dir / "cache");
    Figures ms;
    for (auto _ : state) {
        const ChildRun r = RunGame(args, dir / "cache");
        if (r.status != 0) state.SkipWithError("the one-frame script failed");
        state.SetIterationTime(r.seconds);
        ms.Add(r.seconds * 1000);
    }
    fs::remove_all(dir);
    ms.Report(state, "ms", 40);
}
BENCHMARK(BM_OneFrameScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// --- launch and scene switches ----------------------------------------------------------------

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const fs::path dir = TempDir("launch");
    // The first frame drawn, then the process ends: start to exit is an upper bound.
    const std::vector<std::string> args = {"--headless", "--fast",     "--draw-every-frame",   "--frames",
                                           "1",          "--data-dir", (dir / "save").string()};
    // One run to fill the picture cache, as on any start after the first.
    RunGame(args, dir / "cache");
    Figures ms;
    for (auto _ : state) {
        const ChildRun r = RunGame(args, dir / "cache");
        if (r.status != 0) state.SkipWithError("the game did not start");
        state.SetIterationTime(r.seconds);
        ms.Add(r.seconds * 1000);
    }
    fs::remove_all(dir);
    ms.Report(state, "ms", 60);
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

/// Where a switch into `scene` comes from: the map, the hub the rooms are entered from (the map
/// itself from the home screen).
std::string SwitchFrom(const std::string& scene) {
    const std::vector<std::string> scenes = ContentScenes();
    const std::string hub = std::count(scenes.begin(), scenes.end(), "Map") ? "Map" : scenes.front();
    if (scene != hub) return hub;
    return std::count(scenes.begin(), scenes.end(), "HomeScene") ? "HomeScene" : scenes.back();
}

/// A scene switch: the request, then frames until the new scene's first frame is drawn.
void SceneSwitch(benchmark::State& state, const std::string& scene, bool warm) {
    const fs::path dir = TempDir("switch");
    const std::string from = SwitchFrom(scene);
    engine::Log::SetConsoleEnabled(false);
    Figures ms;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path cache = warm ? dir / "cache" : dir / ("cold-" + Fresh());
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        // A first run: no picture in memory nor on disk.
        if (!warm) engine::SpriteCache::Get().ClearMemory();
        auto options = app::ParseOptions({"--headless", "--fast", "--draw-every-frame", "--scene", from,
                                          "--data-dir", (dir / "save").string(), "--ads", "off"},
                                         nullptr);
        {
            app::GameApp game(*options);
            if (!game.Init()) {
                state.SkipWithError(("the game did not start in " + from).c_str());
                state.ResumeTiming();
                break;
            }
            if (warm) {
                // Visit the scene once so its pictures are made.
                game.LoadScene(scene);
                game.RunFrames(2);
                game.LoadScene(from);
                game.RunFrames(2);
            }
            game.RunFrames(1);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            game.LoadScene(scene);
            game.RunFrames(2); // the load at the end of the first, the new scene drawn in the second
            ms.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            state.PauseTiming();
            if (engine::Engine::Get().ActiveScene().Name() != scene)
                state.SkipWithError(("the switch did not reach " + scene).c_str());
            game.Shutdown();
        }
        engine::ProcessState::ResetAll();
        if (!warm) fs::remove_all(cache);
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
    state.SetLabel("from " + from);
    ms.Report(state, "ms", warm ? 25 : 120);
}

// --- memory ------------------------------------------------------------------------------------

/// Peak memory of runs of a script, as a window's game holds it (every frame drawn).
void PeakMemory(benchmark::State& state, const std::string& script, double goalMb) {
    const fs::path dir = TempDir("memory");
    const fs::path file = dir / "walk.play";
    std::ofstream(file) << script;
    Figures mb;
    for (auto _ : state) {
        const ChildRun r = RunGame({"--headless", "--fast", "--draw-every-frame", "--ads", "fail", "--play",
                                    file.string(), "--data-dir", (dir / ("save" + Fresh())).string()},
                                   dir / "cache");
        if (r.status != 0) state.SkipWithError("the walk failed");
        state.SetIterationTime(r.seconds);
        mb.Add(static_cast<double>(r.maxRssKb) / 1024.0);
    }
    fs::remove_all(dir);
    mb.Report(state, "peak_MB", goalMb);
}

void BM_PeakMemoryLaunchToMap(benchmark::State& state) {
    PeakMemory(state, WalkToMap(), 0);
}
BENCHMARK(BM_PeakMemoryLaunchToMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryWholeVisit(benchmark::State& state) {
    // To the map, then into every room there is and back to the map, settling in each.
    std::string script = WalkToMap();
    const std::vector<std::string> rooms = Rooms();
    for (const std::string& room : rooms)
        script +=
            "load " + room + "\nwait 3\nexpect scene " + room + "\nload Map\nwait 1\nexpect scene Map\n";
    state.counters["rooms"] = static_cast<double>(rooms.size());
    PeakMemory(state, script, 64);
}
BENCHMARK(BM_PeakMemoryWholeVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    for (const std::string& scene : ContentScenes()) {
        benchmark::RegisterBenchmark(("SceneSwitch/Warm/" + scene).c_str(),
                                     [scene](benchmark::State& s) { SceneSwitch(s, scene, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("SceneSwitch/Cold/" + scene).c_str(),
                                     [scene](benchmark::State& s) { SceneSwitch(s, scene, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
