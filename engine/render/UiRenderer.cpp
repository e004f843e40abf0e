/*
 * Turns the active node tree into a flat list of draw commands, a list of pointer hit regions, or
 * a list of picture sizes to prepare, using one recursive walk for all three. The Walk says which
 * outputs are wanted by which of its pointers are set, and Visit fills only those. Scope is handed
 * down by value, so fading, clipping and pointer blocking reach a node's subtree and end with it.
 * Commands and regions are both recorded in drawing order, parents before children. Screen
 * positions and sizes come from the main camera as it stands during the walk.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tolerance in screen pixels: edges that lean less than this still count as upright, which absorbs
// float error from the matrix products.
constexpr float kAlignEpsilon = 0.01f;
constexpr int kTurnedParticlePixels = 64;

// The enabled components of one node that matter to the walk. The pointers are borrowed from the
// node, so a Parts is only good while its components live; Visit builds a fresh one per node.
struct Parts {
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Mask* mask = nullptr;
    const Button* button = nullptr;
    const ParticleEffect* effect = nullptr;
    /// The first Image or Text that takes the pointer.
    const Component* target = nullptr;
    // Product of the alphas of the node's own groups; those of its ancestors come in through the
    // Scope.
    float groupAlpha = 1;
    bool blocksRaycasts = true;
};

// Sorts components by exact type, so a class derived from Image, for instance, is not picked up as
// one. The first Image and Text win, while for Mask, Button and ParticleEffect a later one
// replaces an earlier one. Several groups combine: alphas multiply, and a single group that does
// not block raycasts is enough to turn blocking off. The target can differ from the drawn image:
// if the first Image ignores the pointer and a second takes it, the second becomes the target.
Parts PartsOf(const Node& n) {
    Parts p;
    for (const auto& c : n.Components()) {
        if (!c->Enabled()) continue;
        const TypeInfo* t = c->TypePtr();
        if (t == &TypeOf<Image>()) {
            const auto* image = static_cast<const Image*>(c.get());
            if (!p.image) p.image = image;
            if (!p.target && image->raycastTarget) p.target = image;
        } else if (t == &TypeOf<Text>()) {
            const auto* text = static_cast<const Text*>(c.get());
            if (!p.text) p.text = text;
            if (!p.target && text->raycastTarget) p.target = text;
        } else if (t == &TypeOf<Mask>()) {
            p.mask = static_cast<const Mask*>(c.get());
        } else if (t == &TypeOf<Button>()) {
            p.button = static_cast<const Button*>(c.get());
        } else if (t == &TypeOf<CanvasGroup>()) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            p.groupAlpha *= group->alpha;
            p.blocksRaycasts = p.blocksRaycasts && group->blocksRaycasts;
        } else if (t == &TypeOf<ParticleEffect>()) {
            p.effect = static_cast<const ParticleEffect*>(c.get());
        }
    }
    return p;
}

/// Screen corners of a local rectangle, and whether they form an upright, unmirrored rectangle.
void ScreenCorners(const Affine& world, const Rect& r, DrawCommand& cmd) {
    const Camera& cam = Camera::Main();
    cmd.corners[0] = cam.WorldToScreen(world.Apply({r.x, r.y}));
    cmd.corners[1] = cam.WorldToScreen(world.Apply({r.x, r.y + r.h}));
    cmd.corners[2] = cam.WorldToScreen(world.Apply({r.x + r.w, r.y + r.h}));
    cmd.corners[3] = cam.WorldToScreen(world.Apply({r.x + r.w, r.y}));
    const Vec2* c = cmd.corners;
    // Screen y grows downwards, so corner 1 (local x, y + h) must end up above corner 0 and corner
    // 3 to its right; a mirrored rectangle fails one of these. A rectangle with no width or height
    // fails too, and its zero size in dst lets callers drop it.
    cmd.axisAligned = std::fabs(c[0].x - c[1].x) < kAlignEpsilon &&
                      std::fabs(c[0].y - c[3].y) < kAlignEpsilon && c[1].y < c[0].y && c[3].x > c[0].x;
    if (cmd.axisAligned) {
        // The size is rounded, not the far corner: a picture's pixel size then does not depend on
        // where it stands, so figures of the same size share their pictures wherever they stand.
        const int x0 = static_cast<int>(std::lround(c[1].x)), y0 = static_cast<int>(std::lround(c[1].y));
        // Example: edges at 10.4 and 20.6 give x 10 and width 10; moved to 10.6 and 20.8 they give
        // x 11 and still width 10. Rounding both edges would give 11 and then 10.
        cmd.dst = {x0, y0, static_cast<int>(std::lround(c[3].x - c[1].x)),
                   static_cast<int>(std::lround(c[3].y - c[1].y))};
    } else {
        // A turned or mirrored rectangle: dst holds only its size on screen.
        cmd.dst = {0, 0, static_cast<int>(std::lround(Distance(c[0], c[3]))),
                   static_cast<int>(std::lround(Distance(c[0], c[1])))};
    }
}

// Shrinks the rectangle to the picture's shape and centres it, never growing it. A square picture
// in a 200 x 100 rectangle becomes 100 x 100 with x moved by 50; in 100 x 200 it keeps its width
// and y moves by 50. Empty sizes return the rectangle unchanged, which also avoids dividing by
// zero.
Rect PreservedAspect(Rect r, Vec2 natural) {
    if (natural.x <= 0 || natural.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float want = natural.x / natural.y;
    if (r.w / r.h > want) {
        const float w = r.h * want;
        r.x += (r.w - w) * 0.5f;
        r.w = w;
    } else {
        const float h = r.w / want;
        r.y += (r.h - h) * 0.5f;
        r.h = h;
    }
    return r;
}

Rgba8 Tinted(Color c, const Parts& parts, float alpha) {
    if (parts.button && !parts.button->IsInteractable()) {
        const Color& t = parts.button->disabledTint;
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return Rgba8::From(c, alpha);
}

// Presses that come before any frame of the loaded tree was built are tested against the same walk,
// run for hits alone.
[[maybe_unused]] const bool kHitWalkerSet = [] {
    // Runs during static initialisation. The walker is created at the first call and is separate
    // from the renderer that draws, so its buffers do not mix with a frame being built.
    Input::SetHitWalker([](HitFrame& out) {
        static UiRenderer walker;
        walker.BuildHits(out);
    });
    return true;
}();

} // namespace

void UiRenderer::LogMissing(const Node& node, const std::string& asset, bool unreadable) {
    // The seed joins the node's index and generation, so each pairing of node and picture is
    // reported once by this renderer, not every frame. A different node using the same picture
    // gets its own line.
    const std::uint64_t key = HashText(asset, (std::uint64_t(node.Id().index) << 32) | node.Id().generation);
    if (!reported.insert(key).second) return;
    if (unreadable)
        Log::Error("Picture " + asset + " could not be read (node " + node.Path() + ")");
    else
        Log::Error("Missing picture " + asset + " (node " + node.Path() + ")");
}

// Particle positions go to the camera as they are, without the node's world matrix. Transparent or
// zero-sized particles are dropped before a picture is asked for, and one whose picture is not to
// be had is skipped without a log line.
void UiRenderer::AddParticles(const ParticleEffect& effect, float alpha, const Walk& walk, DrawList& list) {
    // Particles take no taps: a frame built for its hits alone leaves them out.
    if (walk.pictures == Pictures::Later) return;
    SpriteCache& sprites = SpriteCache::Get();
    // Centred on the origin, so a particle grows and turns about its position and p.size is its
    // full side.
    static const Rect unit{-0.5f, -0.5f, 1, 1};
    for (const Particle& p : effect.Particles()) {
        DrawCommand cmd;
        // Turning a picture is costly on the software renderer; small particles are drawn upright,
        // where a turn hardly shows.
        ScreenCorners(Affine::TRS(p.position, 0, {p.size, p.size}), unit, cmd);
        if (std::max(cmd.dst.w, cmd.dst.h) >= kTurnedParticlePixels)
            ScreenCorners(Affine::TRS(p.position, p.rotation, {p.size, p.size}), unit, cmd);
        Color c = p.color;
        c.a *= alpha;
        cmd.color = Rgba8::From(c, 1);
        if (cmd.color.a == 0 || cmd.dst.w <= 0 || cmd.dst.h <= 0) continue;
        if (!p.sprite || p.sprite->empty()) {
            cmd.kind = DrawKind::Rect;
            list.commands.push_back(std::move(cmd));
            continue;
        }
        // Particles change size as they live: their pictures come in steps of 16 pixels and are
        // scaled to the exact size, so a shrinking spark does not rasterise a picture per frame.
        const int step = 16;
        // Rounds the longer side up to a multiple of 16: 16 stays 16, 17 and 20 become 32. The
        // picture is therefore scaled down, not up, unless the cache caps it or hands back another
        // size.
        const int side = std::max(step, (std::max(cmd.dst.w, cmd.dst.h) + step - 1) / step * step);
        cmd.kind = DrawKind::Sprite;
        cmd.bitmap = walk.exact ? sprites.Acquire(*p.sprite, side, side)
                                : sprites.AcquireOrNearest(*p.sprite, side, side);
        if (cmd.bitmap) list.commands.push_back(std::move(cmd));
    }
}

// Order matters here: the group state is settled first, then the hit region, image, text and mask
// start of this node, then its particles and children, and last the mask end. The scope is a copy,
// so changes made here do not reach siblings.
void UiRenderer::Visit(Node& n, const Affine& parentWorld, Scope scope, Walk& walk) {
    if (!n.ActiveSelf() || n.IsDestroyPending()) return;
    const Affine world = parentWorld * n.LocalMatrixIn(scope.parentRect);
    const Parts parts = PartsOf(n);
    scope.alpha *= parts.groupAlpha;
    // A group faded out draws nothing, but what lies in it still takes the pointer, as a blocker.
    scope.drawn = scope.drawn && scope.alpha > 0.001f;
    // Once an ancestor stops blocking, nothing below can take the pointer again, as the flag is
    // only ever narrowed.
    scope.hit = scope.hit && parts.blocksRaycasts;
    if (!scope.drawn && !scope.hit) return;
    const float alpha = scope.alpha;

    // Both are null in a subtree that is visited for its hits alone, so the tests on them below
    // also stop faded-out content from drawing or requesting pictures.
    DrawList* list = scope.drawn ? walk.list : nullptr;
    std::vector<SpriteRequest>* requests = scope.drawn ? walk.requests : nullptr;
    int maskBegin = -1;
    const Rect rect = n.LocalRectIn(scope.parentRect);
    if (n.HasRect()) {
        // The hit regions are recorded in drawing order, before the children that lie on top.
        if (scope.hit) {
            // Recorded with the clip of the enclosing masks, before this node's own mask is added.
            // Each clip stores the index of the one around it, so nested masks form a chain that
            // can be followed outwards.
            if (parts.target) walk.hits->regions.push_back({&n, parts.target, world, rect, scope.clip});
            if (parts.mask) {
                walk.hits->clips.push_back({world, rect, scope.clip});
                scope.clip = static_cast<int>(walk.hits->clips.size()) - 1;
            }
        }
        SpriteCache& sprites = SpriteCache::Get();
        const Image* image = parts.image;
        const bool drawImage = image && (list || requests) && (!parts.mask || parts.mask->showMaskGraphic);
        if (drawImage) {
            DrawCommand cmd;
            Rect r = rect;
            Vec2 natural;
            if (image->preserveAspect && !image->sprite.Empty() &&
                sprites.NaturalSize(image->sprite.path, natural))
                r = PreservedAspect(r, natural);
            ScreenCorners(world, r, cmd);
            cmd.color = Tinted(image->color, parts, alpha);
            cmd.filled = image->filled;
            cmd.fillMethod = image->fillMethod;
            cmd.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            cmd.fillOrigin = image->fillOrigin;
            cmd.fillClockwise = image->fillClockwise;
            const bool visible =
                cmd.color.a > 0 && cmd.dst.w > 0 && cmd.dst.h > 0 && !(cmd.filled && cmd.fillAmount <= 0);
            if (image->sprite.Empty()) {
                cmd.kind = DrawKind::Rect;
                if (list && visible) list->commands.push_back(std::move(cmd));
            } else if (requests) {
                // Deliberately looser than `visible`: an image whose own colour is transparent or
                // whose fill is at zero is still requested, so its pixels can be ready when it
                // appears.
                if (cmd.dst.w > 0 && cmd.dst.h > 0)
                    requests->push_back({image->sprite.path, cmd.dst.w, cmd.dst.h});
            } else if (visible && walk.pictures == Pictures::Later) {
                cmd.kind = DrawKind::Sprite;
                if (!sprites.Exists(image->sprite.path))
                    LogMissing(n, image->sprite.path, false);
                else
                    list->commands.push_back(std::move(cmd));
            } else if (visible) {
                cmd.kind = DrawKind::Sprite;
                cmd.bitmap = walk.exact ? sprites.Acquire(image->sprite.path, cmd.dst.w, cmd.dst.h)
                                        : sprites.AcquireOrNearest(image->sprite.path, cmd.dst.w, cmd.dst.h);
                if (!cmd.bitmap)
                    LogMissing(n, image->sprite.path, sprites.Exists(image->sprite.path));
                else
                    list->commands.push_back(std::move(cmd));
            }
        }
        if (parts.text && !parts.text->text.empty() && list) {
            const Text& t = *parts.text;
            DrawCommand cmd;
            cmd.kind = DrawKind::Text;
            ScreenCorners(world, rect, cmd);
            cmd.color = Rgba8::From(t.color, alpha);
            const float pixelsPerUnit = world.Scale().y * Camera::Main().PixelsPerWorldUnit();
            // Rounded to whole pixels. A font size of 24 at world scale 0.5 with 2 pixels per
            // world unit gives 24; text that rounds to 0 is not drawn.
            cmd.fontPixels = static_cast<int>(std::lround(t.fontSize * pixelsPerUnit));
            cmd.text = t.text;
            cmd.textHash = HashText(t.text);
            cmd.align = t.alignment;
            cmd.outline = Rgba8::From(t.outline, alpha);
            cmd.angle = -world.RotationDegrees();
            if (cmd.color.a > 0 && cmd.fontPixels > 0) list->commands.push_back(std::move(cmd));
        }
        if (parts.mask && (list || requests)) {
            DrawCommand cmd;
            cmd.kind = DrawKind::BeginMask;
            ScreenCorners(world, rect, cmd);
            cmd.maskNode = n.Id();
            const bool hasPicture = image && !image->sprite.Empty();
            if (requests) {
                if (hasPicture && cmd.dst.w > 0)
                    requests->push_back({image->sprite.path, cmd.dst.w, cmd.dst.h});
            } else if (list && cmd.dst.w > 0 && cmd.dst.h > 0) {
                const bool later = walk.pictures == Pictures::Later;
                // Masks ask for the exact size even in a frame that lets images use a nearby one,
                // so this can wait for the picture to be made. Without a picture the bitmap stays
                // null and the command carries just the rectangle.
                if (hasPicture && !later)
                    cmd.bitmap = sprites.Acquire(image->sprite.path, cmd.dst.w, cmd.dst.h);
                if (hasPicture && (later ? !sprites.Exists(image->sprite.path) : !cmd.bitmap)) {
                    LogMissing(n, image->sprite.path, !later && sprites.Exists(image->sprite.path));
                } else {
                    // Kept as an index, since the children's commands can make the vector
                    // reallocate. It is set only when BeginMask is really recorded, which keeps
                    // every EndMask paired with a start.
                    maskBegin = static_cast<int>(list->commands.size());
                    list->commands.push_back(std::move(cmd));
                }
            }
        }
    } else if (parts.mask) {
        scope.hit = false; // a mask without a rectangle shows the pointer nothing of what it holds
    }
    // Comes after BeginMask and before the children, so particles fall inside the node's own mask
    // and beneath its children.
    if (parts.effect && list) AddParticles(*parts.effect, alpha, walk, *list);
    // Points at a local of this call, which outlives the recursion below. Children of a node
    // without a rectangle get null.
    scope.parentRect = n.HasRect() ? &rect : nullptr;
    for (std::size_t i = 0; i < n.ChildCount(); ++i)
        Visit(*n.Child(i), world, scope, walk);
    if (maskBegin >= 0) {
        DrawCommand end;
        end.kind = DrawKind::EndMask;
        list->commands.push_back(std::move(end));
        const int endIndex = static_cast<int>(list->commands.size()) - 1;
        std::uint64_t h = 1469598103934665603ull;
        // Covers the commands strictly between the pair: with the start at 4 and the end at 7,
        // commands 5 and 6 are hashed and endIndex is 7. Inner masks are already complete by now,
        // because they close while the children are visited.
        for (int i = maskBegin + 1; i < endIndex; ++i)
            h = list->commands[i].Hash(h);
        DrawCommand& begin = list->commands[maskBegin];
        begin.endIndex = endIndex;
        begin.contentHash = h;
    }
}

void UiRenderer::Build(DrawList& out, Pictures pictures) {
    // Sizes that hold from frame to frame are counted only where pictures are asked for.
    if (pictures == Pictures::Nearest) SpriteCache::Get().BeginFrame();
    const Camera& cam = Camera::Main();
    out.Clear();
    out.viewport = cam.Viewport();
    out.outputWidth = cam.OutputWidth();
    out.outputHeight = cam.OutputHeight();
    Walk walk;
    walk.list = &out;
    walk.hits = &hits;
    walk.pictures = pictures;
    WalkRoots(walk);
    // Handed over only after the whole walk, so Input gets regions that match the commands just
    // built.
    Input::Get().TakeHits(hits);
}

// Leaves Input's hits and the cache's frame count alone, so it can run between normal frames.
// Pictures are acquired at their exact size, which may block until they are made.
void UiRenderer::BuildForPixels(DrawList& out) {
    const Camera& cam = Camera::Main();
    out.Clear();
    out.viewport = cam.Viewport();
    out.outputWidth = cam.OutputWidth();
    out.outputHeight = cam.OutputHeight();
    Walk walk;
    walk.list = &out;
    walk.exact = true;
    WalkRoots(walk);
}

// With no list set, nothing is drawn and no picture is asked for or reported missing; just regions
// and clips are filled in.
void UiRenderer::BuildHits(HitFrame& out) {
    Walk walk;
    walk.hits = &out;
    WalkRoots(walk);
}

// Clears the hits but not the draw list, which callers must clear first. The camera mapping is
// stored with the regions so both describe the same view.
void UiRenderer::WalkRoots(Walk& walk) {
    Canvas::RootsInDrawOrder(roots);
    Scope scope;
    scope.drawn = walk.list != nullptr;
    scope.hit = walk.hits != nullptr;
    if (walk.hits) {
        walk.hits->Clear();
        walk.hits->mapping = Camera::Main().Mapping();
        for (Node* r : roots)
            walk.hits->roots.emplace_back(r);
    }
    for (Node* r : roots)
        Visit(*r, Affine{}, scope, walk);
}

// Appends to `out` without removing duplicates, and walks the given scene's own roots instead of
// the canvases in draw order. Inactive and faded-out subtrees are left out, as are particle
// pictures. Sizes follow the current camera, so a later change of output size calls for other
// pictures than those collected.
void UiRenderer::CollectSprites(const Scene& scene, std::vector<SpriteRequest>& out) {
    Walk walk;
    walk.requests = &out;
    Scope scope;
    scope.hit = false;
    for (const auto& r : scene.Roots())
        Visit(*r, Affine{}, scope, walk);
}

void UiRenderer::Prewarm(const Scene& scene) {
    std::vector<SpriteRequest> requests;
    CollectSprites(scene, requests);
    SpriteCache::Get().Prewarm(requests);
}

} // namespace engine
