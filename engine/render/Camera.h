#pragma once
// The orthographic camera: 10 world units high, centred on 0,0, showing the 1920 x 1080 reference
// canvas letterboxed into the output (bars where the output's shape differs from 16:9).
//
// Screen points are output pixels, origin top left, y down. Canvas points are reference units,
// 1920 x 1080, origin top left, y down (as play scripts' `tap-at` uses them).

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Node;

class Camera {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kWorldHeight = 10;
    static constexpr float kCanvasUnitsPerWorldUnit = kReferenceHeight / kWorldHeight; // 108

    /// The camera the game draws with and the pointer is mapped through.
    static Camera& Main();

    /// Sets the output size in pixels; the viewport is the largest 16:9 area centred in it.
    void SetOutputSize(int width, int height);
    int OutputWidth() const { return outputWidth; }
    int OutputHeight() const { return outputHeight; }
    const IntRect& Viewport() const { return viewport; }
    float PixelsPerWorldUnit() const { return pixelsPerWorld; }

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    /// Whether a screen point lies inside the letterboxed area (not on a bar).
    bool InViewport(Vec2 screen) const;
    /// The screen point of the centre of a node's UI rectangle (its position when it has none).
    Vec2 NodeCenterScreen(const Node& node) const;

private:
    int outputWidth = 1920;
    int outputHeight = 1080;
    IntRect viewport{0, 0, 1920, 1080};
    float pixelsPerWorld = 108;
    // The exact (unrounded) viewport, so round trips do not drift by a rounding step.
    float viewX = 0, viewY = 0, viewW = 1920, viewH = 1080;
};

} // namespace engine
