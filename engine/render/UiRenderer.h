#pragma once
// Turns the UI tree into a draw list: scenes' roots in canvas order (see Canvas), each node before
// its children, siblings in order. Images become sprites (rasterised at their size on screen),
// solid rectangles (no picture) or fills; texts keep their characters for the backend to shape;
// CanvasGroup alpha multiplies down the tree; a Mask brackets its children with Begin/EndMask.
//
// The same pass records the frame's hit regions (see engine/input/HitFrame.h) and hands them to
// Input, so what a press hits is decided by the walk that decided what was drawn.
//
// A picture that cannot be found logs one line naming the asset and the node, once, and draws
// nothing; the game goes on.

#include "engine/core/Math.h"
#include "engine/input/HitFrame.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class ParticleEffect;

class Node;
class Scene;

class UiRenderer {
public:
    /// How the sprites of a frame get their pictures.
    enum class Pictures : std::uint8_t {
        /// The exact size, or while that is being made a size at hand (frames drawn as they come).
        Nearest,
        /// None: the frame is built for its hits and drawn later, if at all (drawing on demand).
        /// A picture whose file is missing is still reported as the frame is built.
        Later,
    };
    /// Fills `out` with this frame (uses Camera::Main()) and gives Input its hit regions.
    void Build(DrawList& out, Pictures pictures = Pictures::Nearest);
    /// The tree as it stands with every picture at its exact size, made now when it is not at hand
    /// (no stand-in of another size): what pixels someone looks at show. Hits and the frame count
    /// of changing sizes are left alone, so taking such a picture changes nothing that follows.
    void BuildForPixels(DrawList& out);
    /// The hit regions alone, for the tree as it stands: nothing is drawn or rasterised.
    void BuildHits(HitFrame& out);
    /// The pictures a scene shows right now, at their sizes on screen.
    void CollectSprites(const Scene& scene, std::vector<SpriteRequest>& out);
    /// Has the sprite cache's workers make what CollectSprites finds.
    void Prewarm(const Scene& scene);

private:
    struct Walk {
        DrawList* list = nullptr;                       // building a frame
        std::vector<SpriteRequest>* requests = nullptr; // collecting pictures
        HitFrame* hits = nullptr;                       // recording what the pointer can hit
        Pictures pictures = Pictures::Nearest;
        bool exact = false; // every picture at its exact size, made now when need be
    };
    /// What a node hands down to its children.
    struct Scope {
        float alpha = 1;
        bool drawn = true; ///< false under a group faded out, or when only hits are walked
        bool hit = true;   ///< false under a group that does not block raycasts
        int clip = -1;     ///< the innermost mask around, as an index into the hit frame's clips
        const Rect* parentRect = nullptr; ///< the parent's LocalRect(), when it has a rectangle
    };
    void WalkRoots(Walk& walk);
    void AddParticles(const ParticleEffect& effect, float alpha, const Walk& walk, DrawList& list);
    void Visit(Node& node, const Affine& parentWorld, Scope scope, Walk& walk);
    void LogMissing(const Node& node, const std::string& asset, bool unreadable);

    std::unordered_set<std::uint64_t> reported;
    std::vector<Node*> roots;
    HitFrame hits; // the buffers of the frame before, refilled by the next Build
};

} // namespace engine
