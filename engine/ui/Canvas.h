#pragma once
// The root of a screen of UI: makes its node a 1920 x 1080 rectangle (the reference screen) scaled
// by 1/108, so one world unit is 108 canvas units and the camera's 10 world units show it whole.
// Canvases are drawn in order of `sortingOrder` (then persistent scene before active scene, then
// root order), so a pop-up layer or the parental gate can lie above every scene.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {

class Canvas : public Component {
    TIARA_COMPONENT(Canvas)
public:
    int sortingOrder = 0;

    /// Gives `node` the canvas rectangle and scale (what Awake does).
    static void Setup(Node& node);
    /// The root nodes of the loaded scenes in drawing order (the last one drawn lies on top).
    static void RootsInDrawOrder(std::vector<Node*>& out);

    void Awake() override { Setup(*GetNode()); }

    static void Reflect(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }
};

} // namespace engine
