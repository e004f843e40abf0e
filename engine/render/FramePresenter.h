#pragma once
// Decides what each frame draws: the UI tree becomes a draw list, and when it is the same as the
// last frame's (and nothing forced a redraw) nothing is drawn and the frame on screen stays. On an
// output that keeps its last frame only the region that changed is drawn again. It also keeps the
// target's textures in step with the scenes: a new scene's pictures start rasterising as soon as it
// is active, and the old scene's textures go when the new one's first frame is drawn.
//
//   presenter.BeginFrame(&engine.ActiveScene()); // step 1
//   presenter.Draw(target);                      // step 7
//   presenter.EndFrame(target);

#include "engine/render/DrawList.h"
#include "engine/render/UiRenderer.h"

#include <cstdint>

namespace engine {

class DrawTarget;
class Scene;

class FramePresenter {
public:
    /// Counts the frame; a newly active scene has its pictures made on the sprite cache's workers
    /// while the rest of the frame runs.
    void BeginFrame(const Scene* active);
    /// Builds this frame's list and draws it on `target` when it differs from the last one drawn.
    void Draw(DrawTarget& target);
    /// Drops, now and then, the target's textures that no frame has used for a while.
    void EndFrame(DrawTarget& target);

    /// Draws the next frame in full even when the draw list has not changed (the output was
    /// resized or exposed, or a screenshot needs the present state).
    void ForceRedraw() { forceRedraw = true; }
    /// Whether the last Draw drew (false when the list was the same as the frame before).
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    /// Frames of those that redrew only the part that changed.
    std::uint64_t PartialFramesDrawn() const { return partialFramesDrawn; }
    const DrawList& LastDrawList() const { return previous; }
    UiRenderer& Renderer() { return renderer; }

private:
    UiRenderer renderer;
    DrawList current;
    DrawList previous;
    bool forceRedraw = true;
    bool lastFrameDrawn = false;
    std::uint64_t framesDrawn = 0;
    std::uint64_t partialFramesDrawn = 0;
    std::uint64_t frameCounter = 0;
    const void* lastScene = nullptr;
    bool sceneChanged = false;
};

} // namespace engine
