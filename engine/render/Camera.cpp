/*
 * Fits the 16:9 canvas into an output of any size. SetOutputSize works out the fit once and keeps
 * it twice: as a float mapping, for converting points, and as a viewport rounded to whole pixels.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

Camera& Camera::Main() {
    static Camera camera;
    return camera;
}

void Camera::SetOutputSize(int width, int height) {
    // At least 1, so the division by h below is never by zero.
    outputWidth = width > 0 ? width : 1;
    outputHeight = height > 0 ? height : 1;
    const auto w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    const float aspect = kReferenceWidth / kReferenceHeight;
    ScreenMapping& m = mapping;
    // An output of 2400 x 1080 gives a view of 1920 x 1080 with viewX 240 and 108 pixels per world
    // unit.
    if (w / h > aspect) { // wider than 16:9: bars left and right
        m.viewH = h;
        m.viewW = h * aspect;
    } else {
        m.viewW = w;
        m.viewH = w / aspect;
    }
    m.viewX = (w - m.viewW) * 0.5f;
    m.viewY = (h - m.viewH) * 0.5f;
    viewport = {static_cast<int>(std::lround(m.viewX)), static_cast<int>(std::lround(m.viewY)),
                static_cast<int>(std::lround(m.viewW)), static_cast<int>(std::lround(m.viewH))};
    m.pixelsPerWorld = m.viewH / kWorldHeight;
}

Vec2 Camera::NodeCenterScreen(const Node& node) const {
    if (!node.HasRect()) return WorldToScreen(node.WorldPosition());
    const Rect r = node.LocalRect();
    return WorldToScreen(node.LocalToWorld().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
}

} // namespace engine
