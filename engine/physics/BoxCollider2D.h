#pragma once
// A rectangular trigger area on a node: `size` in the node's units, centred at `offset`.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    TIARA_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        t.Base<Collider2D>().Field("size", &BoxCollider2D::size);
    }

protected:
    ShapeKey WorldShape(Vec2 worldScale) const override;

private:
    mutable bool sizeReported = false;
};

} // namespace engine
