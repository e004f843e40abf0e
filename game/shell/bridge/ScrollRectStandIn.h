#pragma once
// Stands in for engine::ScrollRect until the UI module offers it: the normalised scroll position
// (0..1 on each axis). Switch the alias in game/shell/EngineParts.h when the real one lands.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class ScrollRectStandIn : public engine::Component {
    TIARA_COMPONENT(ScrollRectStandIn)
public:
    engine::Vec2 normalizedPosition{0, 0};

    float horizontalNormalizedPosition() const { return normalizedPosition.x; }
    void horizontalNormalizedPosition(float x) { normalizedPosition.x = x; }

    static void Reflect(engine::TypeBuilder<ScrollRectStandIn>& t) {
        t.Field("normalizedPosition", &ScrollRectStandIn::normalizedPosition);
    }
};

} // namespace game
