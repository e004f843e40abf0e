#pragma once
// A round trigger area on a node: `radius` in the node's units (scaled by the larger of the node's
// world scales, so it stays round), centred at `offset`.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    TIARA_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
    }

protected:
    ShapeKey WorldShape(Vec2 worldScale) const override;

private:
    mutable bool radiusReported = false;
};

} // namespace engine
