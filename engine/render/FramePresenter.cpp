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
    // that are not yet done, so the first frame is complete.
    renderer.Prewarm(*active);
}

void FramePresenter::Draw(DrawTarget& target) {
    renderer.Build(current);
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

void FramePresenter::EndFrame(DrawTarget& target) {
    if (frameCounter % kSweepEveryFrames == 0) target.Sweep();
}

} // namespace engine
