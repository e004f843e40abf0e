#pragma once
// Turns the UI tree into a draw list: scenes' roots in canvas order (see Canvas), each node before
// its children, siblings in order. Images become sprites (rasterised at their size on screen),
// solid rectangles (no picture) or fills; texts keep their characters for the backend to shape;
// CanvasGroup alpha multiplies down the tree; a Mask brackets its children with Begin/EndMask.
//
// A picture that cannot be found logs one line naming the asset and the node, once, and draws
// nothing; the game goes on.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class ParticleEffect;

class Node;
class Scene;

class UiRenderer {
public:
    /// Fills `out` with this frame (uses Camera::Main()).
    void Build(DrawList& out);
    /// The pictures a scene shows right now, at their sizes on screen.
    void CollectSprites(const Scene& scene, std::vector<SpriteRequest>& out);
    /// Has the sprite cache's workers make what CollectSprites finds.
    void Prewarm(const Scene& scene);

private:
    struct Walk {
        DrawList* list = nullptr;                 // building a frame
        std::vector<SpriteRequest>* requests = nullptr; // collecting pictures
    };
    void AddParticles(const ParticleEffect& effect, float alpha, DrawList& list);
    void Visit(Node& node, const Affine& parentWorld, float alpha, Walk& walk);
    void LogMissing(const Node& node, const std::string& asset, bool unreadable);

    std::unordered_set<std::uint64_t> reported;
    std::vector<Node*> roots;
};

} // namespace engine
