#include "engine/render/DrawList.h"

#include <atomic>
#include <cstring>

namespace engine {

std::uint64_t Bitmap::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Rgba8 Rgba8::From(const Color& c, float alphaScale) {
    auto to8 = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a * alphaScale)};
}

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind || axisAligned != o.axisAligned || !(dst == o.dst) || !(color == o.color)) return false;
    for (int i = 0; i < 4; ++i)
        if (!(corners[i] == o.corners[i])) return false;
    switch (kind) {
    case DrawKind::Sprite:
        return bitmap == o.bitmap && filled == o.filled && fillMethod == o.fillMethod && fillAmount == o.fillAmount &&
               fillOrigin == o.fillOrigin && fillClockwise == o.fillClockwise;
    case DrawKind::Rect: return true;
    case DrawKind::Text:
        return textHash == o.textHash && text.size() == o.text.size() && fontPixels == o.fontPixels &&
               align == o.align && outline == o.outline && angle == o.angle;
    case DrawKind::BeginMask:
        return bitmap == o.bitmap && maskNode == o.maskNode && endIndex == o.endIndex && contentHash == o.contentHash;
    case DrawKind::EndMask: return true;
    }
    return false;
}

std::uint64_t DrawCommand::Hash(std::uint64_t h) const {
    auto mix = [&h](const auto& v) { h = HashBytes(&v, sizeof(v), h); };
    mix(kind);
    for (const Vec2& c : corners) {
        mix(c.x);
        mix(c.y);
    }
    mix(dst);
    mix(color);
    const std::uint64_t bid = bitmap ? bitmap->id : 0;
    mix(bid);
    mix(filled);
    mix(fillMethod);
    mix(fillAmount);
    mix(fillOrigin);
    mix(fillClockwise);
    mix(textHash);
    mix(fontPixels);
    mix(align);
    mix(outline);
    mix(angle);
    mix(contentHash);
    return h;
}

} // namespace engine
