#include "engine/render/FramePresenter.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawTarget.h"

#include <optional>
#include <utility>

namespace engine {

namespace {
constexpr std::uint64_t kSweepEveryFrames = 60;
} // namespace

void FramePresenter::BeginFrame(const Scene* active) {
    ++frameCounter;
    if (!active || active == lastScene) return;
    lastScene = active;
    sceneChanged = true;
    // Workers rasterise what the new scene shows while steps 2 to 6 run; the draw waits for any
    // that are not yet done, so the first frame is complete. Drawing on demand, the pictures are
    // made when they are looked at, at the sizes they have then.
    if (!onDemand) renderer.Prewarm(*active);
}

void FramePresenter::Draw(DrawTarget& target) {
    renderer.Build(current, onDemand ? UiRenderer::Pictures::Later : UiRenderer::Pictures::Nearest);
    if (onDemand) {
        lastFrameDrawn = false;
        outputBehind = true;
        // Should drawing every frame come back, its first frame is drawn whole.
        forceRedraw = true;
        // Nothing is drawn, but the old scene's textures go all the same, as the new scene shows.
        if (sceneChanged) target.KeepOnlyPicturesOf(current);
        sceneChanged = false;
        std::swap(current, previous);
        return;
    }
    lastFrameDrawn = forceRedraw || !current.SameAs(previous);
    if (lastFrameDrawn) {
        // A new scene's pictures are uploaded after the old scene's textures went, not beside them.
        if (sceneChanged) target.KeepOnlyPicturesOf(current);
        // An output that shows a fresh buffer every frame cannot be patched: it is drawn whole.
        const std::optional<IntRect> region = forceRedraw || sceneChanged || !target.KeepsLastFrame()
                                                  ? std::nullopt
                                                  : current.ChangedRegion(previous);
        if (region) {
            if (region->w > 0 && region->h > 0) target.ExecuteRegion(current, *region);
            ++partialFramesDrawn;
        } else
            target.Execute(current);
        target.Show();
        ++framesDrawn;
        forceRedraw = false;
        // The first frame of a new scene shows what it needs; other texts and masks were the old one's.
        if (sceneChanged) target.KeepOnlyLastFrame();
        sceneChanged = false;
    }
    std::swap(current, previous);
}

void FramePresenter::DrawForPixels(DrawTarget& target) {
    renderer.BuildForPixels(current);
    target.Execute(current);
    target.Show();
    ++framesDrawn;
    forceRedraw = false;
    outputBehind = false;
    // The next frame is compared with what the output now shows.
    std::swap(current, previous);
}

void FramePresenter::BeforeReadingPixels(DrawTarget& target) {
    if (onDemand && outputBehind) DrawForPixels(target);
}

void FramePresenter::EndFrame(DrawTarget& target) {
    if (frameCounter % kSweepEveryFrames == 0) target.Sweep();
}

} // namespace engine
