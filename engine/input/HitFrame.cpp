#include "engine/input/HitFrame.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Whether a world point lies in a rectangle drawn under `world` (edges included).
bool Inside(const Affine& world, const Rect& r, Vec2 point) {
    // A node scaled to nothing draws nothing, so it takes no tap (its inverse would be the identity,
    // which would put every point of the screen inside it).
    if (std::fabs(world.a * world.d - world.b * world.c) < 1e-20f) return false;
    const Vec2 local = world.Inverse().Apply(point);
    return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

/// Whether what was drawn for the region is still there to take a tap.
bool StillThere(const HitFrame::Region& region) {
    const Component* target = region.target.Get();
    const Node* node = region.node.Get();
    if (!target || !target->Enabled() || !node) return false;
    for (const Node* n = node; n; n = n->Parent())
        if (!n->ActiveSelf() || n->IsDestroyPending()) return false;
    return true;
}

} // namespace

void HitFrame::Clear() {
    roots.clear();
    regions.clear();
    clips.clear();
}

Node* HitFrame::At(Vec2 screen) const {
    if (!mapping.InViewport(screen)) return nullptr;
    const Vec2 world = mapping.ScreenToWorld(screen);
    for (std::size_t i = regions.size(); i-- > 0;) {
        const Region& r = regions[i];
        if (!Inside(r.world, r.rect, world)) continue;
        bool clipped = false;
        for (int c = r.clip; c >= 0 && !clipped; c = clips[c].outer)
            clipped = !Inside(clips[c].world, clips[c].rect, world);
        if (!clipped && StillThere(r)) return r.node.Get();
    }
    return nullptr;
}

bool HitFrame::ShowsLoadedTree() const {
    if (!Engine::Exists()) return true;
    const Engine& e = Engine::Get();
    for (const Scene* s : {&e.PersistentScene(), &e.ActiveScene()})
        for (const auto& root : s->Roots())
            if (std::none_of(roots.begin(), roots.end(),
                             [&](const Ref<Node>& r) { return r.Id() == root->Id(); }))
                return false;
    return true;
}

} // namespace engine
