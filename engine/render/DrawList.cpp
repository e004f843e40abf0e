/*
 * Compares and hashes drawing commands, so that a frame can be checked against the one before and
 * only the changed part redrawn. ChangedRegion strips the commands the two lists share at the
 * start and end, bounds what is left in both, then widens that area around pictures that must not
 * be cut. It rests on DrawCommand's equality, which looks only at the fields its kind uses.
 * DrawCommand::Hash folds a command into a running 64-bit value through HashBytes, and stands for
 * a bitmap by the id that NextId gave out.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine {

// Ids start at 1, which leaves 0 for "no bitmap" in DrawCommand::Hash. The counter is atomic, so
// two threads cannot draw the same id.
std::uint64_t Bitmap::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Rgba8 Rgba8::From(const Color& c, float alphaScale) {
    auto to8 = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        // v is clamped to 0..1, so adding a half and truncating rounds to nearest.
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f); // NOLINT(bugprone-incorrect-roundings)
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a * alphaScale)};
}

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t h) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29; // the multiply moves bits up only; this brings the high ones down
    };
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
        // memcpy reads the word whatever the alignment of p. Twelve bytes make one full word here
        // and a four-byte tail below, mixed with a 4 in its top byte.
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (size > 0) {
        // The count in the top byte, which a tail of at most seven bytes leaves free, keeps "a" and
        // "a\0" apart.
        std::uint64_t word = 0;
        std::memcpy(&word, p, size);
        mix(word ^ (std::uint64_t(size) << 56));
    }
    return h;
}

bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind || axisAligned != o.axisAligned || !(dst == o.dst) || !(color == o.color))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!(corners[i] == o.corners[i])) return false;
    switch (kind) {
    case DrawKind::Sprite:
        return bitmap == o.bitmap && filled == o.filled && fillMethod == o.fillMethod &&
               fillAmount == o.fillAmount && fillOrigin == o.fillOrigin && fillClockwise == o.fillClockwise;
    case DrawKind::Rect:
        return true;
    case DrawKind::Text:
        // Texts are compared by hash and length, never by their characters: the view in an older
        // list may point at text that has changed or gone since.
        return textHash == o.textHash && text.size() == o.text.size() && fontPixels == o.fontPixels &&
               align == o.align && outline == o.outline && angle == o.angle;
    // endIndex is a position in the list, so a mask that merely moved because a command was added
    // before it counts as different.
    case DrawKind::BeginMask:
        return bitmap == o.bitmap && maskNode == o.maskNode && endIndex == o.endIndex &&
               contentHash == o.contentHash;
    case DrawKind::EndMask:
        return true;
    }
    return false;
}

// Fields go in one by one, because hashing the whole struct would take in padding and pointer
// values. endIndex is left out, so the result does not depend on where in the list the command
// stands.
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

namespace {
// Starts inside out, so the first corner added sets all four limits.
struct Bounds {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const DrawCommand& c) {
        for (const Vec2& p : c.corners) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
};
} // namespace

std::optional<IntRect> DrawList::ChangedRegion(const DrawList& before) const {
    if (!(viewport == before.viewport) || outputWidth != before.outputWidth ||
        outputHeight != before.outputHeight)
        return std::nullopt;
    // What lies between the common start and the common end of the two lists changed; particles
    // that are born or die change the length there.
    const std::size_t n = commands.size(), m = before.commands.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && commands[prefix] == before.commands[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // Stopping at n - prefix and m - prefix keeps a command from being counted at both ends. With
    // three equal commands now and two before, prefix is 2 and suffix 0, which leaves one command
    // as the change.
    while (suffix < n - prefix && suffix < m - prefix &&
           commands[n - 1 - suffix] == before.commands[m - 1 - suffix])
        ++suffix;
    // Counts the masks still open where the first difference lies; above zero, the change is
    // inside a group.
    int maskDepth = 0;
    for (std::size_t i = 0; i < prefix; ++i) {
        if (commands[i].kind == DrawKind::BeginMask) ++maskDepth;
        if (commands[i].kind == DrawKind::EndMask) --maskDepth;
    }
    if (maskDepth > 0) return std::nullopt; // a masked group changed: its picture is composed anew
    Bounds b;
    bool changed = false;
    // Both lists count: the old place of a moved picture has to be repainted as well as the new
    // one.
    for (const auto* list : {&commands, &before.commands}) {
        const std::size_t end = list->size() - suffix;
        for (std::size_t i = prefix; i < end; ++i) {
            const DrawCommand& c = (*list)[i];
            if (c.kind == DrawKind::BeginMask || c.kind == DrawKind::EndMask) return std::nullopt;
            b.Add(c);
            changed = true;
        }
    }
    // An empty rectangle means that nothing needs drawing, unlike nullopt, which asks for a full
    // redraw.
    if (!changed) return IntRect{};
    // A margin for anti-aliased edges and rounding.
    const int x0 = std::max(viewport.x, static_cast<int>(std::floor(b.x0)) - 2);
    const int y0 = std::max(viewport.y, static_cast<int>(std::floor(b.y0)) - 2);
    const int x1 = std::min(viewport.x + viewport.w, static_cast<int>(std::ceil(b.x1)) + 2);
    const int y1 = std::min(viewport.y + viewport.h, static_cast<int>(std::ceil(b.y1)) + 2);
    if (x1 <= x0 || y1 <= y0) return IntRect{};
    IntRect r{x0, y0, x1 - x0, y1 - y0};
    // A scaled, turned or masked picture is sampled differently when the clip cuts through it, so
    // one that crosses the region's edge is taken in whole.
    auto sensitive = [](const DrawCommand& c) {
        if (!c.axisAligned || c.kind == DrawKind::BeginMask) return true;
        if (c.kind == DrawKind::Sprite && c.bitmap &&
            (c.bitmap->width != c.dst.w || c.bitmap->height != c.dst.h))
            return true;
        return c.kind == DrawKind::Text && c.angle != 0;
    };
    // Growing to take in one picture can cut into another, so the pass repeats until nothing
    // changes. It ends because the region only grows and is held within the viewport.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawCommand& c : commands) {
            if (!sensitive(c)) continue;
            Bounds cb;
            cb.Add(c);
            const int cx0 = static_cast<int>(std::floor(cb.x0)) - 2,
                      cy0 = static_cast<int>(std::floor(cb.y0)) - 2;
            const int cx1 = static_cast<int>(std::ceil(cb.x1)) + 2,
                      cy1 = static_cast<int>(std::ceil(cb.y1)) + 2;
            const bool overlaps = cx0 < r.x + r.w && cx1 > r.x && cy0 < r.y + r.h && cy1 > r.y;
            const bool inside = cx0 >= r.x && cy0 >= r.y && cx1 <= r.x + r.w && cy1 <= r.y + r.h;
            if (!overlaps || inside) continue;
            const int nx0 = std::max(viewport.x, std::min(r.x, cx0));
            const int ny0 = std::max(viewport.y, std::min(r.y, cy0));
            const int nx1 = std::min(viewport.x + viewport.w, std::max(r.x + r.w, cx1));
            const int ny1 = std::min(viewport.y + viewport.h, std::max(r.y + r.h, cy1));
            const IntRect grown{nx0, ny0, nx1 - nx0, ny1 - ny0};
            // A picture that sticks out of the viewport never counts as inside; this test stops it
            // from keeping the loop going.
            if (!(grown == r)) {
                r = grown;
                grew = true;
            }
        }
    }
    // Above half the viewport a full redraw is chosen: in 1920 x 1080, a region 1000 wide and 1080
    // high is already over.
    if (static_cast<long>(r.w) * r.h * 2 > static_cast<long>(viewport.w) * viewport.h) return std::nullopt;
    return r;
}

} // namespace engine
