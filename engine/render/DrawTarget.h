#pragma once
// Where frames are drawn: the output the platform's drawer keeps (a window's renderer, or the
// surface of a headless run) and the textures it holds for the pictures and texts it drew. The
// FramePresenter decides what to draw and when; a target only does as it is told.

#include "engine/render/DrawList.h"

namespace engine {

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    /// Clears the output (black bars), then draws the whole list clipped to its viewport.
    virtual void Execute(const DrawList& list) = 0;
    /// Whether the output still holds the frame drawn last, so that redrawing what changed is enough.
    virtual bool KeepsLastFrame() const = 0;
    /// Draws only inside `region` of an output that still shows the previous frame.
    virtual void ExecuteRegion(const DrawList& list, const IntRect& region) = 0;
    /// Shows what was drawn.
    virtual void Show() = 0;

    /// Drops textures that no frame has used for a while.
    virtual void Sweep() = 0;
    /// Drops every texture the last frame did not use.
    virtual void KeepOnlyLastFrame() = 0;
    /// Drops the textures of pictures, texts and masks this list does not draw.
    virtual void KeepOnlyPicturesOf(const DrawList& list) = 0;
};

} // namespace engine
