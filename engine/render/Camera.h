#pragma once
// The orthographic camera: 10 world units high, centred on 0,0, showing the 1920 x 1080 reference
// canvas letterboxed into the output (bars where the output's shape differs from 16:9).
//
// Screen points are output pixels, origin top left, y down. Canvas points are reference units,
// 1920 x 1080, origin top left, y down (as play scripts' `tap-at` uses them). The conversions are
// those of its ScreenMapping, which every frame built hands to input with the frame's hit regions.

#include "engine/core/Math.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/DrawList.h"

namespace engine {

class Node;

class Camera {
public:
    static constexpr float kReferenceWidth = ScreenMapping::kCanvasWidth;
    static constexpr float kReferenceHeight = ScreenMapping::kCanvasHeight;
    static constexpr float kWorldHeight = ScreenMapping::kWorldHeight;
    static constexpr float kCanvasUnitsPerWorldUnit = ScreenMapping::kCanvasUnitsPerWorldUnit; // 108

    /// The camera the game draws with and the pointer is mapped through.
    static Camera& Main();

    /// Sets the output size in pixels; the viewport is the largest 16:9 area centred in it.
    void SetOutputSize(int width, int height);
    int OutputWidth() const { return outputWidth; }
    int OutputHeight() const { return outputHeight; }
    const IntRect& Viewport() const { return viewport; }
    float PixelsPerWorldUnit() const { return mapping.pixelsPerWorld; }
    const ScreenMapping& Mapping() const { return mapping; }

    Vec2 WorldToScreen(Vec2 world) const { return mapping.WorldToScreen(world); }
    Vec2 ScreenToWorld(Vec2 screen) const { return mapping.ScreenToWorld(screen); }
    Vec2 ScreenToCanvas(Vec2 screen) const { return mapping.ScreenToCanvas(screen); }
    Vec2 CanvasToScreen(Vec2 canvas) const { return mapping.CanvasToScreen(canvas); }
    /// Whether a screen point lies inside the letterboxed area (not on a bar).
    bool InViewport(Vec2 screen) const { return mapping.InViewport(screen); }
    /// The screen point of the centre of a node's UI rectangle (its position when it has none).
    Vec2 NodeCenterScreen(const Node& node) const;

private:
    int outputWidth = 1920;
    int outputHeight = 1080;
    IntRect viewport{0, 0, 1920, 1080};
    ScreenMapping mapping;
};

} // namespace engine
