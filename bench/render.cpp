// The renderer's costs, measured on the headless software renderer (run on one core, release
// build: `taskset -c 2 build/release/bin/bench_render`). Targets:
//   Gallery/FullFrame            the gallery at 1280 x 720, drawn in full          <= 10 ms
//   Gallery/UnchangedFrame       a frame where nothing changed (not drawn again)   <= 2 ms
//   Engine500/SteadyFrame        update, layout, hit test, draw list, 500 nodes    <= 0.3 ms p99, 0
//   allocations DrawList/Engine vs /PlainSdl the same textures and rectangles, engine vs SDL   <= 1.15x
//   Sprite/CachedInMemory, /CachedOnDisk, /New   a 512 px picture ready            <= 0.2 ms / 0.2 ms / 10 ms
// Heap allocations are counted by the global operator new below.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

// The counting operator new below pairs malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Relaxed increments are enough because only the total matters and no other data is published
// through it. It covers all threads of the process, so a reading means something only as a
// difference between two loads, as Engine500SteadyFrame takes it.
std::atomic<std::uint64_t> allocations{0};

std::string Numbered(const char* stem, int i) {
    std::string s(stem);
    s += std::to_string(i);
    return s;
}
} // namespace

// malloc may return null for zero bytes, which would look like exhaustion here, so an empty
// request asks for one byte. The over-aligned forms are not replaced and stay out of the count.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Goes to malloc directly instead of through the scalar form, so one array allocation adds exactly
// one to the count.
void* operator new[](std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// All four delete forms must end in free, since the memory came from malloc; free ignores null, as
// delete requires.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may pick the sized forms when it knows the type. Without them the pairing with
// malloc would rest on the library's defaults; the size itself is not needed.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace fs = std::filesystem;
using namespace engine;

namespace {

// mkdtemp creates the folder and overwrites the six X characters in place, hence the mutable
// string, which afterwards holds the real path. A failure aborts, as nothing can be measured
// without the folder.
fs::path TempFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

/// An engine and a headless platform; the sprite disk cache in a fresh folder.
struct World {
    // Initialised before the constructor body runs, which hands this path to the platform.
    fs::path cache = TempFolder("tiara-bench-sprites");
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Platform> platform;

    // The sprite cache is one object shared by the whole process, so pictures left by an earlier
    // benchmark are dropped before the engine and platform are built.
    World(int w, int h) {
        Log::SetConsoleEnabled(false);
        SpriteCache::Get().ClearMemory();
        engine = std::make_unique<Engine>();
        PlatformConfig config;
        config.headless = true;
        config.width = w;
        config.height = h;
        config.spriteCacheDir = cache.string();
        platform = CreatePlatform(config);
        if (!platform) std::abort();
    }
    // The platform goes before the engine, the reverse of their making, and both are gone before
    // the cache is cleared and its folder deleted. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    ~World() {
        platform.reset();
        engine.reset();
        SpriteCache::Get().ClearMemory();
        std::error_code ec;
        fs::remove_all(cache, ec);
    }
    void LoadGallery() {
        LoadReport report;
        auto scene = SceneFile::Load("scenes/Gallery.scene.json", "Gallery", report);
        if (!scene) std::abort();
        engine->ReplaceActiveScene(std::move(scene));
    }
    // The step passed is always a sixtieth of a second, however long the frame really takes, so
    // engine time advances equally on fast and slow machines.
    void Frame() { engine->Frame(1.0f / 60.0f); }
};

void GalleryFullFrame(benchmark::State& state) {
    World w(1280, 720);
    w.LoadGallery();
    for (int i = 0; i < 5; ++i)
        w.Frame();
    for (auto _ : state) {
        // Needed in every iteration: a frame in which nothing changed is not drawn again, and the
        // loop would then time the skipped path.
        w.platform->Presenter().ForceRedraw();
        w.Frame();
    }
    // A running total with no starting value subtracted, unlike the counter in
    // GalleryUnchangedFrame.
    state.counters["drawn"] = static_cast<double>(w.platform->Presenter().FramesDrawn());
}
BENCHMARK(GalleryFullFrame)->Name("Gallery/FullFrame")->Unit(benchmark::kMillisecond);

void GalleryUnchangedFrame(benchmark::State& state) {
    World w(1280, 720);
    w.LoadGallery();
    for (int i = 0; i < 5; ++i)
        w.Frame();
    const auto drawnBefore = w.platform->Presenter().FramesDrawn();
    for (auto _ : state)
        w.Frame();
    // Zero confirms that the loop timed only skipped frames; anything higher means some drawing is
    // mixed into the result.
    state.counters["redrawn"] = static_cast<double>(w.platform->Presenter().FramesDrawn() - drawnBefore);
}
BENCHMARK(GalleryUnchangedFrame)->Name("Gallery/UnchangedFrame")->Unit(benchmark::kMillisecond);

/// 500 UI nodes: 25 panels of 19 children (pictures, rectangles and texts).
void Build500(World& w) {
    Node* canvas = w.engine->ActiveScene().AddRoot("Canvas");
    canvas->AddComponent<Canvas>();
    const char* sprites[] = {"art/ui/star.svg", "art/ui/coin.svg", "art/ui/btn_play.svg",
                             "art/ui/item_frame.svg"};
    // Starts at 1 for the canvas. The first 24 panels bring it to 1 + 24 * 20 = 481, the last
    // panel makes 482, and the limit in the inner loop then stops that panel at 18 children, for
    // 500 nodes exactly.
    int count = 1;
    for (int p = 0; p < 25; ++p) {
        Node* panel = canvas->AddChild(Numbered("Panel", p));
        panel->SetHasRect(true);
        // Five columns and five rows: p = 7 is column 2, row 1, at (0, 200). The division must
        // stay an integer one to give the row.
        panel->EditRect().anchoredPosition = {-800.0f + (p % 5) * 400, 400.0f - (p / 5) * 200};
        panel->EditRect().sizeDelta = {380, 190};
        panel->AddComponent<Image>()->color = {0.9f, 0.8f, 0.9f, 1};
        ++count;
        for (int c = 0; c < 19 && count < 500; ++c, ++count) {
            Node* n = panel->AddChild(Numbered("Item", c));
            n->SetHasRect(true);
            // Seven to a row: c = 9 is column 2, row 1, at (-56, 0).
            n->EditRect().anchoredPosition = {-160.0f + (c % 7) * 52, 60.0f - (c / 7) * 60};
            n->EditRect().sizeDelta = {48, 48};
            // Picks c = 5, 11 and 17, so each panel has three texts, the shorter last one
            // included.
            if (c % 6 == 5) {
                auto* t = n->AddComponent<Text>();
                t->text = Numbered("T", c);
                t->fontSize = 24;
            } else {
                auto* img = n->AddComponent<Image>();
                img->sprite.path = sprites[c % 4];
                img->raycastTarget = c % 2 == 0;
            }
        }
    }
}

void Engine500SteadyFrame(benchmark::State& state) {
    World w(1280, 720);
    Build500(w);
    for (int i = 0; i < 10; ++i)
        w.Frame();
    // Frames run on both sides of this wait, so that picture work started by the first ten is
    // finished and its results are taken up before timing begins.
    SpriteCache::Get().WaitIdle();
    for (int i = 0; i < 10; ++i)
        w.Frame();
    std::vector<double> samples;
    // Room for 1,048,576 samples is taken before the allocation count is read. Growing the vector
    // inside the loop would be counted as allocations of the frame.
    samples.reserve(1 << 20);
    Input& input = Input::Get();
    const std::uint64_t before = allocations.load();
    std::uint64_t iterations = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.Frame();
        // The point moves through seven places, x from 640 to 718 in steps of 13, so the hit test
        // is not asked the same question each time.
        benchmark::DoNotOptimize(input.Raycast({640.0f + (iterations % 7) * 13, 360.0f}));
        const auto t1 = std::chrono::steady_clock::now();
        // Once the reserved room is full, later samples are dropped rather than letting the vector
        // reallocate.
        if (samples.size() < samples.capacity())
            samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++iterations;
    }
    // Read before the counters are filled in, because adding entries to that map allocates too.
    const std::uint64_t allocs = allocations.load() - before;
    std::sort(samples.begin(), samples.end());
    state.counters["p50_us"] = samples.empty() ? 0 : samples[samples.size() / 2];
    // The index stays below the size: 1000 samples give 990, a single sample gives 0.
    state.counters["p99_us"] = samples.empty() ? 0 : samples[samples.size() * 99 / 100];
    state.counters["allocs_per_frame"] = iterations ? static_cast<double>(allocs) / iterations : 0;
    state.counters["commands"] = static_cast<double>(w.platform->Presenter().LastDrawList().commands.size());
    state.counters["drawn"] = static_cast<double>(w.platform->Presenter().LastFrameDrawn());
}
BENCHMARK(Engine500SteadyFrame)->Name("Engine500/SteadyFrame")->Unit(benchmark::kMicrosecond);

/// 220 pictures and 60 rectangles at fixed places, the same for both programs.
struct FlatScene {
    static void Build(World& w) {
        Node* canvas = w.engine->ActiveScene().AddRoot("Canvas");
        canvas->AddComponent<Canvas>();
        const char* sprites[] = {"art/ui/star.svg", "art/ui/coin.svg", "art/ui/btn_play.svg",
                                 "art/ui/item_frame.svg", "art/ui/popup.svg"};
        for (int i = 0; i < 280; ++i) {
            Node* n = canvas->AddChild(Numbered("N", i));
            n->SetHasRect(true);
            n->EditRect().anchoredPosition = {-880.0f + (i % 20) * 92, 480.0f - (i / 20) * 70};
            // The last three of every 14 are rectangles: 280 / 14 = 20 groups give 60 rectangles
            // and 220 pictures.
            const bool rect = i % 14 >= 11;
            // Picture sides cycle through 88, 96 and 104 units. The larger two exceed the column
            // step of 92, so neighbours can overlap and blend.
            n->EditRect().sizeDelta = rect ? Vec2{80, 60} : Vec2{88.0f + (i % 3) * 8, 88.0f + (i % 3) * 8};
            auto* img = n->AddComponent<Image>();
            if (!rect) img->sprite.path = sprites[i % 5];
            img->color = rect ? Color{0.3f, 0.5f, 0.9f, 0.8f} : Color::White();
        }
    }
};

void DrawListEngine(benchmark::State& state) {
    World w(1280, 720);
    FlatScene::Build(w);
    for (int i = 0; i < 5; ++i)
        w.Frame();
    SpriteCache::Get().WaitIdle();
    w.Frame();
    for (auto _ : state) {
        w.platform->Presenter().ForceRedraw();
        w.Frame();
    }
    state.counters["commands"] = static_cast<double>(w.platform->Presenter().LastDrawList().commands.size());
}
BENCHMARK(DrawListEngine)->Name("DrawList/Engine")->Unit(benchmark::kMicrosecond);

/// The same list drawn by a plain SDL program: textures made once, then copies and fills.
void DrawListPlainSdl(benchmark::State& state) {
    // Declared outside the block because it must outlive the World, which is destroyed before the
    // timed loop. The bitmaps are uploaded after that, so the list has to keep them alive by
    // itself.
    DrawList list;
    std::vector<SDL_Texture*> textures;
    {
        World w(1280, 720);
        FlatScene::Build(w);
        for (int i = 0; i < 5; ++i)
            w.Frame();
        SpriteCache::Get().WaitIdle();
        w.Frame();
        list = w.platform->Presenter().LastDrawList();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    // Adds one entry per command, null where there is no bitmap, so that textures[i] always
    // belongs to commands[i]. A bitmap used by several commands is uploaded once for each.
    for (const DrawCommand& c : list.commands) {
        SDL_Texture* t = nullptr;
        if (c.kind == DrawKind::Sprite && c.bitmap) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.bitmap->width,
                                  c.bitmap->height);
            // The pitch is in bytes, four per ARGB8888 pixel with no padding between rows: 2048
            // for a width of 512.
            SDL_UpdateTexture(t, nullptr, c.bitmap->pixels.data(), c.bitmap->width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        textures.push_back(t);
    }
    const SDL_Rect clip{list.viewport.x, list.viewport.y, list.viewport.w, list.viewport.h};
    for (auto _ : state) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, &clip);
        for (std::size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            const SDL_Rect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
            // A sprite command without a bitmap matches neither branch and draws nothing.
            if (textures[i]) {
                SDL_SetTextureColorMod(textures[i], c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(textures[i], c.color.a);
                SDL_RenderCopy(r, textures[i], nullptr, &dst);
            } else if (c.kind == DrawKind::Rect) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(r, &dst);
            }
        }
        benchmark::ClobberMemory();
    }
    // Textures belong to the renderer and go before it; the surface it draws into is freed last.
    for (SDL_Texture* t : textures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(DrawListPlainSdl)->Name("DrawList/PlainSdl")->Unit(benchmark::kMicrosecond);

constexpr const char* kPicture = "art/ui/btn_play.svg";

void SpriteCachedInMemory(benchmark::State& state) {
    World w(64, 64);
    SpriteCache& cache = SpriteCache::Get();
    // This untimed call makes the picture, so the loop measures only lookups that find it in
    // memory.
    cache.Acquire(kPicture, 512, 512);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.Acquire(kPicture, 512, 512));
}
BENCHMARK(SpriteCachedInMemory)->Name("Sprite/CachedInMemory")->Unit(benchmark::kMicrosecond);

void SpriteCachedOnDisk(benchmark::State& state) {
    World w(64, 64);
    SpriteCache& cache = SpriteCache::Get();
    cache.Acquire(kPicture, 512, 512);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the next Acquire would be answered from memory and the disk would never be
        // reached.
        cache.ClearMemory();
        cache.Exists(kPicture); // the file's own bytes are read once per run, not per size
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.Acquire(kPicture, 512, 512));
    }
    state.counters["diskHits"] = static_cast<double>(cache.GetStats().diskHits);
}
BENCHMARK(SpriteCachedOnDisk)->Name("Sprite/CachedOnDisk")->Unit(benchmark::kMicrosecond);

void SpriteNew(benchmark::State& state, const char* picture) {
    World w(64, 64);
    SpriteCache& cache = SpriteCache::Get();
    // Must follow the World, whose platform configuration names a disk folder for the cache.
    cache.SetDiskFolder({});
    for (auto _ : state) {
        state.PauseTiming();
        cache.ClearMemory();
        cache.Exists(picture);
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.Acquire(picture, 512, 512));
    }
    // Shows whether the timed calls really rasterised the picture instead of finding it cached.
    state.counters["rasterised"] = static_cast<double>(cache.GetStats().rasterised);
}
BENCHMARK_CAPTURE(SpriteNew, button, "art/ui/btn_play.svg")
    ->Name("Sprite/New/button")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SpriteNew, background, "art/backgrounds/home.svg")
    ->Name("Sprite/New/background")
    ->Unit(benchmark::kMillisecond);

/// What SDL_image alone takes to rasterise the button at 512 px: the floor for Sprite/New.
void SpriteNanosvgOnly(benchmark::State& state) {
    const auto text = Content::ReadText("art/ui/btn_play.svg");
    for (auto _ : state) {
        // The stream reads straight from the text's memory without copying, so the text is loaded
        // once and must outlive the loop.
        SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 512, 512);
        // The SVG loader leaves the stream open, so it is closed here in each iteration.
        SDL_RWclose(rw);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(SpriteNanosvgOnly)->Name("Sprite/New/nanosvgOnly")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
