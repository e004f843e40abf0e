#pragma once
// The frame as a backend-neutral list of drawing commands, built by UiRenderer and executed by the
// platform. Positions are in output pixels (origin top left, y down).

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const IntRect&) const = default;
};

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 From(const Color& c, float alphaScale = 1);
};

enum class DrawKind : std::uint8_t { Sprite, Rect, Text, BeginMask, EndMask };

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    /// Corners in output pixels: lower-left, upper-left, upper-right, lower-right of the rectangle.
    Vec2 corners[4];
    /// Whether the corners form an upright, unmirrored rectangle; `dst` is then that rectangle.
    bool axisAligned = true;
    IntRect dst;
    Rgba8 color;

    // Sprite (and the mask picture of BeginMask)
    std::shared_ptr<const Bitmap> bitmap;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Text: the characters live in the Text component until the frame is drawn.
    std::string_view text;
    std::uint64_t textHash = 0;
    int fontPixels = 0;
    TextAlign align = TextAlign::Center;
    Rgba8 outline{0, 0, 0, 0};
    float angle = 0; ///< clockwise degrees on screen

    // Masks: BeginMask holds the index of its EndMask and a hash of what lies between.
    ObjectId maskNode;
    int endIndex = 0;
    std::uint64_t contentHash = 0;

    bool operator==(const DrawCommand& o) const;
    /// Folds every drawn property into `h` (used for the mask caches).
    std::uint64_t Hash(std::uint64_t h) const;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    /// The letterboxed area that shows the 1920 x 1080 canvas, and the whole output.
    IntRect viewport;
    int outputWidth = 0;
    int outputHeight = 0;

    void Clear() { commands.clear(); }
    bool SameAs(const DrawList& o) const {
        return viewport == o.viewport && outputWidth == o.outputWidth && outputHeight == o.outputHeight &&
               commands == o.commands;
    }
    /// The output pixels that differ between this list and `before`: the bounds of every command
    /// that changed, in both lists. Nothing when only a full redraw is right: the lists differ in
    /// length or layout, a masked group changed (its picture is composed anew), or the change
    /// covers most of the screen anyway.
    std::optional<IntRect> ChangedRegion(const DrawList& before) const;
};

/// A 64-bit hash of bytes, eight at a time (texts, content and cache keys: every picture's path is
/// hashed for every frame).
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull);
inline std::uint64_t HashText(std::string_view s, std::uint64_t h = 1469598103934665603ull) {
    return HashBytes(s.data(), s.size(), h);
}

} // namespace engine
