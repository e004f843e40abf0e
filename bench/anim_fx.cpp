// One frame's animation and effect work: 200 animators (pop-ups opening, idle figures blinking on
// a deep tree, pulsing buttons) and 20 looping effects holding about 1,000 particles between them.
// The shipped controllers are used; the effect is a steady 50 particles a second living 1 s each,
// written to a temporary copy of the content folder.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEffectSystem.h"
#include "engine/scene/Content.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/princess/Figure.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The same fixed step goes into every Animate call, so the simulated time depends on the number of
// calls and not on how fast the machine runs them.
constexpr float kFrame = 1.0f / 60.0f;

// Rate times lifetime sets the load: 50 a second living 1 s keeps about 50 alive per effect, so 20
// effects give about 1,000. Changing either value changes what the particle benchmarks measure.
const char* kBenchEffect = R"({
  "duration": 1,
  "emitters": [{
    "sprite": "fx/art/sparkle.svg", "rate": 50, "lifetime": 1, "speed": [50, 200], "spread": 360,
    "gravity": 300, "size": [10, 30], "sizeOverLife": [[0, 0.2], [0.3, 1], [1, 0]],
    "color": ["#FFFFFF", "#FFE45C"], "colorOverLife": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]],
    "rotationSpeed": [-90, 90], "shape": { "type": "circle", "radius": 60 }
  }]
})";

// Each benchmark function builds its own World before its timed loop, so the setup and the 120
// warm-up steps are not measured. It changes process-wide state (content root, random seed,
// console logging), so two should not be alive at once.
class World {
public:
    World() {
        engine::Log::SetConsoleEnabled(false);
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the folder's real
        // name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "tiara-bench-animfx-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        fs::copy(fs::path(TIARA_CONTENT_DIR) / "anim", dir / "anim", fs::copy_options::recursive);
        fs::copy(fs::path(TIARA_CONTENT_DIR) / "fx", dir / "fx", fs::copy_options::recursive);
        // The copy above must come first, since opening the stream does not create the fx folder.
        // The temporary stream closes at the end of this statement, so the file is complete before
        // an effect loads it.
        std::ofstream(dir / "fx" / "bench.fx.json") << kBenchEffect;
        engine::Content::SetRoot(dir);
        engine::Random::Seed(1);

        eng = std::make_unique<engine::Engine>();
        animation = engine::AnimationSystem::Install(*eng);
        effects = engine::ParticleEffectSystem::Install(*eng);
        engine::Scene& scene = eng->ActiveScene();
        for (int i = 0; i < 200; ++i) {
            engine::Node* n = scene.AddRoot("Animated" + std::to_string(i));
            engine::Animator* a = nullptr;
            // For 200 nodes the remainder gives 67 pop-ups, 67 figures and 66 buttons.
            switch (i % 3) {
            case 0: { // a pop-up opening and closing
                n->AddComponent<engine::CanvasGroup>();
                n->AddChild("AnimationHolder");
                a = n->AddComponent<engine::Animator>();
                a->controller.path = "anim/popup.controller.json";
                a->SetBool("IsOpen", true);
                break;
            }
            case 1: { // an idle figure
                using game::Figure, game::FigurePart;
                game::AddFigurePart(n, FigurePart::EyeOpenLeft, Figure::Selection);
                game::AddFigurePart(n, FigurePart::EyeOpenRight, Figure::Selection);
                engine::Node* holder =
                    game::FindFigurePart(n, FigurePart::AnimationHolder, Figure::Selection);
                a = holder->AddComponent<engine::Animator>();
                a->controller.path = "anim/princess_idle.controller.json";
                break;
            }
            default:
                n->AddComponent<engine::Image>();
                a = n->AddComponent<engine::Animator>();
                a->controller.path = "anim/button_pulse.controller.json";
                break;
            }
            // Called after the switch, when the controller path and the child nodes of each kind
            // are in place.
            a->EnsureBound();
        }
        for (int i = 0; i < 20; ++i) {
            engine::Node* n = scene.AddRoot("Effect" + std::to_string(i));
            // A grid of five columns and four rows, using integer division for the row: effect 7
            // is in column 2, row 1, at (0, -1).
            n->SetLocalPosition({static_cast<float>(i % 5) * 3 - 6, static_cast<float>(i / 5) * 2 - 3});
            auto* e = n->AddComponent<engine::ParticleEffect>();
            e->effect.path = "fx/bench.fx.json";
            e->loop = true;
            e->Play();
        }
        // Two seconds in: every effect holds its steady share of particles.
        for (int i = 0; i < 120; ++i)
            Step();
    }
    // The systems go before the engine they were installed on. The definition caches are static
    // and outlive it, so they are emptied before another World brings a new folder. The error code
    // keeps a failed delete from throwing out of the destructor.
    ~World() {
        effects.reset();
        animation.reset();
        eng.reset();
        engine::AnimatorController::ClearCache();
        engine::EffectDefinition::ClearCache();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // IsOpen flips once every 60 frames: false at frame 60, true at 120, false at 180. It is set
    // before Animate, so the change counts in the same frame. Controllers without that parameter
    // give a negative index and are skipped.
    void Step() {
        ++frame;
        // Every other second the pop-ups change their mind, so transitions keep happening.
        if (frame % 60 == 0)
            for (engine::Animator* a : engine::Animator::Live())
                if (a->Controller() && a->Controller()->FindParameter("IsOpen") >= 0)
                    a->SetBool("IsOpen", (frame / 60) % 2 == 0);
        animation->Animate(kFrame);
        effects->Animate(kFrame);
    }
    std::size_t Particles() const {
        std::size_t n = 0;
        for (const engine::ParticleEffect* e : engine::ParticleEffect::Live())
            n += e->ParticleCount();
        return n;
    }

    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::AnimationSystem> animation;
    std::unique_ptr<engine::ParticleEffectSystem> effects;
    // Includes the warm-up, so the first timed Step is frame 121.
    long frame = 0;
};

void BM_AnimateFrame(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.Step();
    state.counters["animators"] = static_cast<double>(engine::Animator::Live().size());
    state.counters["particles"] = static_cast<double>(world.Particles());
}
BENCHMARK(BM_AnimateFrame)->Unit(benchmark::kMicrosecond);

// Bypasses Step, so the frame count stays at 120 and IsOpen keeps the true set there. The pop-ups
// get no further flips, so this time and that of BM_EffectsOnly need not add up to
// BM_AnimateFrame.
void BM_AnimatorsOnly(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.animation->Animate(kFrame);
}
BENCHMARK(BM_AnimatorsOnly)->Unit(benchmark::kMicrosecond);

void BM_EffectsOnly(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.effects->Animate(kFrame);
    // Read after the loop while the world still exists, to confirm the load that was timed.
    state.counters["particles"] = static_cast<double>(world.Particles());
}
BENCHMARK(BM_EffectsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
