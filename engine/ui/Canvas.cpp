/*
 * Gives a canvas node its fixed centred rectangle and scale, and lists the root nodes of the
 * persistent and active scenes for drawing. The list is rebuilt on each call into the caller's
 * vector, which is left empty without an engine.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/ScreenMapping.h"

namespace engine {

void Canvas::Setup(Node& node) {
    node.SetHasRect(true);
    RectData& r = node.EditRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {ScreenMapping::kCanvasWidth, ScreenMapping::kCanvasHeight};
    r.anchoredPosition = {0, 0};
    node.SetLocalPosition({0, 0});
    node.SetLocalRotation(0);
    const float s = 1.0f / ScreenMapping::kCanvasUnitsPerWorldUnit;
    node.SetLocalScale({s, s});
}

void Canvas::RootsInDrawOrder(std::vector<Node*>& out) {
    out.clear();
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    for (Scene* s : {&e.PersistentScene(), &e.ActiveScene()})
        for (const auto& r : s->Roots())
            out.push_back(r.get());
    // A root without a Canvas of exactly this type on itself counts as 0.
    auto order = [](const Node* n) {
        for (const auto& c : n->Components())
            if (c->TypePtr() == &TypeOf<Canvas>()) return static_cast<const Canvas*>(c.get())->sortingOrder;
        return 0;
    };
    // Insertion sort: stable, and unlike std::stable_sort it takes no buffer from the heap each frame.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Node* n = out[i];
        const int key = order(n);
        std::size_t j = i;
        // Strictly greater, so equal keys keep their collected order: 5, 0, 0 moves only the 5.
        for (; j > 0 && order(out[j - 1]) > key; --j)
            out[j] = out[j - 1];
        out[j] = n;
    }
}

} // namespace engine
