/*
 * Fits the largest centred 16:9 area into the output and maps points between world, screen and
 * canvas units. SetOutputSize derives the viewport and the scale that the mapping methods read, so
 * it must run again when the output size changes. The mappings use the unrounded floats; only the
 * integer rectangle is rounded.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

Camera& Camera::Main() {
    static Camera camera;
    return camera;
}

void Camera::SetOutputSize(int width, int height) {
    // At least 1 each way, so neither the aspect division nor the later divisions by the scale
    // meet a zero.
    outputWidth = width > 0 ? width : 1;
    outputHeight = height > 0 ? height : 1;
    const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    const float aspect = kReferenceWidth / kReferenceHeight;
    if (w / h > aspect) { // wider than 16:9: bars left and right
        viewH = h;
        viewW = h * aspect;
    } else {
        viewW = w;
        viewH = w / aspect;
    }
    // A 1920 x 1200 output gives viewH 1080, so viewY is 60: one 60-pixel bar above, one below.
    viewX = (w - viewW) * 0.5f;
    viewY = (h - viewH) * 0.5f;
    viewport = {static_cast<int>(std::lround(viewX)), static_cast<int>(std::lround(viewY)),
                static_cast<int>(std::lround(viewW)), static_cast<int>(std::lround(viewH))};
    pixelsPerWorld = viewH / kWorldHeight;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    // World y grows upwards, hence the minus: at 1920 x 1080, world (1, 1) lands on (1068, 432).
    return {viewX + viewW * 0.5f + world.x * pixelsPerWorld, viewY + viewH * 0.5f - world.y * pixelsPerWorld};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    return {(screen.x - viewX - viewW * 0.5f) / pixelsPerWorld, (viewY + viewH * 0.5f - screen.y) / pixelsPerWorld};
}

Vec2 Camera::ScreenToCanvas(Vec2 screen) const {
    return {(screen.x - viewX) / viewW * kReferenceWidth, (screen.y - viewY) / viewH * kReferenceHeight};
}

Vec2 Camera::CanvasToScreen(Vec2 canvas) const {
    return {viewX + canvas.x / kReferenceWidth * viewW, viewY + canvas.y / kReferenceHeight * viewH};
}

bool Camera::InViewport(Vec2 screen) const {
    return screen.x >= viewX && screen.y >= viewY && screen.x < viewX + viewW && screen.y < viewY + viewH;
}

Vec2 Camera::NodeCenterScreen(const Node& node) const {
    if (!node.HasRect()) return WorldToScreen(node.WorldPosition());
    const Rect r = node.LocalRect();
    return WorldToScreen(node.LocalToWorld().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
}

} // namespace engine
