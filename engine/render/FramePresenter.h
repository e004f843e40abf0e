#pragma once
// Decides what each frame draws: the UI tree becomes a draw list, and when it is the same as the
// last frame's (and nothing forced a redraw) nothing is drawn and the frame on screen stays. On an
// output that keeps its last frame only the region that changed is drawn again. It also keeps the
// target's textures in step with the scenes: a new scene's pictures start rasterising as soon as it
// is active, and the old scene's textures go when the new one's first frame is drawn.
//
// An output nobody watches (a fast headless run) is drawn on demand: every frame is still built,
// since the pointer hits what that walk records, but pixels are made only when someone looks at
// them (a screenshot, a pixel check), and then in full with every picture at its exact size, so
// they are the same as those of a run that drew every frame.
//
//   presenter.BeginFrame(&engine.ActiveScene()); // step 1
//   presenter.Draw(target);                      // step 7
//   presenter.EndFrame(target);
//   presenter.DrawForPixels(target);             // before a screenshot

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
    /// Builds this frame's list and draws it on `target` when it differs from the last one drawn
    /// (on demand: draws nothing, see SetDrawOnDemand).
    void Draw(DrawTarget& target);
    /// Drops, now and then, the target's textures that no frame has used for a while.
    void EndFrame(DrawTarget& target);

    /// Draws the tree as it stands in full, every picture at its exact size (made now if need
    /// be): the pixels a screenshot or a pixel check reads, the same whether the frames before
    /// were drawn or not.
    void DrawForPixels(DrawTarget& target);
    /// Before the output's pixels are read: when drawing on demand and frames were built since
    /// the output was last drawn, draws it as DrawForPixels does. Otherwise the output already
    /// shows the last frame drawn, and is left as it is.
    void BeforeReadingPixels(DrawTarget& target);

    /// On demand, frames are built (and hits recorded) but drawn only by DrawForPixels and
    /// BeforeReadingPixels. Scene changes still let the old scene's textures go. Off by default.
    void SetDrawOnDemand(bool on) { onDemand = on; }
    bool DrawsOnDemand() const { return onDemand; }

    /// Draws the next frame in full even when the draw list has not changed (the output was
    /// resized or exposed, or a screenshot needs the present state).
    void ForceRedraw() { forceRedraw = true; }
    /// Whether the last Draw drew (false when the list was the same as the frame before, or when
    /// drawing on demand).
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    /// Frames of those that redrew only the part that changed.
    std::uint64_t PartialFramesDrawn() const { return partialFramesDrawn; }
    /// The list of the last frame built (drawn or not).
    const DrawList& LastDrawList() const { return previous; }
    UiRenderer& Renderer() { return renderer; }

private:
    UiRenderer renderer;
    DrawList current;
    DrawList previous;
    bool forceRedraw = true;
    bool lastFrameDrawn = false;
    bool onDemand = false;
    /// Drawing on demand: frames were built since the output was last drawn.
    bool outputBehind = false;
    std::uint64_t framesDrawn = 0;
    std::uint64_t partialFramesDrawn = 0;
    std::uint64_t frameCounter = 0;
    const void* lastScene = nullptr;
    bool sceneChanged = false;
};

} // namespace engine
