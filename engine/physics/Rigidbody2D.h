#pragma once
// A physics body for the colliders on its node and on nodes below it (a collider belongs to the
// nearest Rigidbody2D on its node or an ancestor). Handlers on the body's node hear the contacts of
// all its colliders. A collider without one is static: it can touch moving bodies but never
// another static collider.
//
// The world here only reports contacts. Box2D reports none between a kinematic and a static body
// and none for a sleeping body whose transform is set, so every non-static body (kinematic
// included: that is what a dragged tool is) becomes a dynamic Box2D body that never sleeps, and
// its transform is taken from its node before each step. `gravityScale` is kept for content;
// nothing falls, since nodes are never moved by the physics.

#include "engine/core/Node.h" // Reflection.h needs Node complete
#include "engine/core/Reflection.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
    TIARA_COMPONENT(Rigidbody2D)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 0;
    /// Out of the simulation the node's colliders have no contacts (they end with an exit).
    bool simulated = true;

    void SetSimulated(bool value) { simulated = value; }

    void Awake() override;
    void OnDestroy() override;

    /// Changes whenever a body is added or removed anywhere, so colliders look for theirs again.
    static unsigned Generation();

    static void Reflect(TypeBuilder<Rigidbody2D>& t) {
        t.Field("bodyType", &Rigidbody2D::bodyType)
            .Field("gravityScale", &Rigidbody2D::gravityScale)
            .Field("simulated", &Rigidbody2D::simulated)
            .Method("SetSimulated", &Rigidbody2D::SetSimulated);
    }
};

} // namespace engine
