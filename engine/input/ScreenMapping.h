#pragma once
// How output pixels map to the spaces a pointer is reported in: world units (y up, 10 high, centred
// on 0,0) and reference canvas units (1920 x 1080, origin top left, y down), letterboxed into the
// output. The camera (engine/render) keeps one and hands a copy to input with every frame it draws,
// so input converts points the way the frame was drawn without knowing the camera.

#include "engine/core/Math.h"

namespace engine {

struct ScreenMapping {
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;
    static constexpr float kWorldHeight = 10;
    static constexpr float kCanvasUnitsPerWorldUnit = kCanvasHeight / kWorldHeight; // 108

    // The letterboxed area that shows the canvas, in output pixels (unrounded, so round trips do
    // not drift by a rounding step).
    float viewX = 0, viewY = 0, viewW = kCanvasWidth, viewH = kCanvasHeight;
    float pixelsPerWorld = kCanvasHeight / kWorldHeight;

    Vec2 WorldToScreen(Vec2 world) const {
        return {viewX + viewW * 0.5f + world.x * pixelsPerWorld,
                viewY + viewH * 0.5f - world.y * pixelsPerWorld};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return {(screen.x - viewX - viewW * 0.5f) / pixelsPerWorld,
                (viewY + viewH * 0.5f - screen.y) / pixelsPerWorld};
    }
    Vec2 ScreenToCanvas(Vec2 screen) const {
        return {(screen.x - viewX) / viewW * kCanvasWidth, (screen.y - viewY) / viewH * kCanvasHeight};
    }
    Vec2 CanvasToScreen(Vec2 canvas) const {
        return {viewX + canvas.x / kCanvasWidth * viewW, viewY + canvas.y / kCanvasHeight * viewH};
    }
    /// Whether a screen point lies inside the letterboxed area (not on a bar).
    bool InViewport(Vec2 screen) const {
        return screen.x >= viewX && screen.y >= viewY && screen.x < viewX + viewW && screen.y < viewY + viewH;
    }
};

} // namespace engine
