// Whole-game measurements: a play script over the gallery run headless and fast, the launch to the
// first drawn frame, scene switches with warm and cold picture caches, and peak memory from launch
// to the map. Run with `./tiara bench` (release build).

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/SpriteCache.h"
#include "game/princess/Figure.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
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

fs::path GameBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "tiara-atelier";
}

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

void BM_GalleryScript60SecondsFast(benchmark::State& state) {
    const fs::path dir = TempDir("gallery");
    const fs::path script = dir / "gallery.play";
    std::ofstream(script)
        << "# One minute of play over the gallery.\n"
           "wait 10\ntap Canvas/Buttons/Play\nwait 10\ndrag Canvas/ScrollView by -500 0 seconds 2\n"
           "wait 18\ntap Canvas/Buttons/Next\nwait 19.9\n";
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        auto options = app::ParseOptions({"--headless", "--fast", "--scene", "Gallery", "--play",
                                          script.string(), "--data-dir", (dir / "save").string()},
                                         nullptr);
        app::GameApp game(*options);
        const int status = game.Run();
        if (status != 0) state.SkipWithError("the gallery script failed");
        engine::ProcessState::ResetAll();
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
}
BENCHMARK(BM_GalleryScript60SecondsFast)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const fs::path dir = TempDir("launch");
    // One run to fill the picture cache, as on any start after the first.
    RunGame({"--headless", "--fast", "--frames", "1", "--data-dir", (dir / "save").string()}, dir / "cache");
    for (auto _ : state) {
        const ChildRun r = RunGame(
            {"--headless", "--fast", "--frames", "1", "--data-dir", (dir / "save").string()}, dir / "cache");
        if (r.status != 0) state.SkipWithError("the game did not start");
        state.SetIterationTime(r.seconds);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// A scene switch: the request, then frames until the new scene's first frame is drawn.
void SceneSwitch(benchmark::State& state, bool warm) {
    const fs::path dir = TempDir("switch");
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path cache =
            warm ? dir / "cache" : dir / ("cold-" + std::to_string(std::random_device{}()));
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        // A first run: no picture in memory nor on disk.
        if (!warm) engine::SpriteCache::Get().ClearMemory();
        auto options = app::ParseOptions(
            {"--headless", "--fast", "--scene", "Map", "--data-dir", (dir / "save").string(), "--ads", "off"},
            nullptr);
        {
            app::GameApp game(*options);
            game.Init();
            if (warm) {
                // Visit the home scene once so its pictures are cached.
                game.LoadScene("HomeScene");
                game.RunFrames(2);
                game.LoadScene("Map");
                game.RunFrames(2);
            }
            game.RunFrames(1);
            state.ResumeTiming();
            game.LoadScene("HomeScene");
            game.RunFrames(2); // the load at the end of the first, the new scene drawn in the second
            state.PauseTiming();
            game.Shutdown();
        }
        engine::ProcessState::ResetAll();
        if (!warm) fs::remove_all(cache);
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
    fs::remove_all(dir);
}
void BM_SceneSwitchWarm(benchmark::State& state) {
    SceneSwitch(state, true);
}
void BM_SceneSwitchCold(benchmark::State& state) {
    SceneSwitch(state, false);
}
BENCHMARK(BM_SceneSwitchWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SceneSwitchCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryLaunchToMap(benchmark::State& state) {
    const fs::path dir = TempDir("memory");
    const fs::path script = dir / "to_map.play";
    std::ofstream(script) << "wait 4\ntap Canvas/MainMenu/ButtonPlay\nwait 2\ntap Canvas/"
                          << game::FigureRoot(game::Figure::Selection, 1)
                          << "\nwait 2\n"
                             "expect scene Map\nwait 1\n";
    long peak = 0;
    for (auto _ : state) {
        const ChildRun r =
            RunGame({"--headless", "--fast", "--ads", "fail", "--play", script.string(), "--data-dir",
                     (dir / ("save" + std::to_string(std::random_device{}()))).string()},
                    dir / "cache");
        if (r.status != 0) state.SkipWithError("the walk to the map failed");
        peak = std::max(peak, r.maxRssKb);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_PeakMemoryLaunchToMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
