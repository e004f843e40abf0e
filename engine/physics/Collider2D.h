#pragma once
// A 2D area on a node, for trigger contacts (BoxCollider2D, CircleCollider2D).
//
// The area follows its node: before each physics step it takes the node's world position and
// rotation, and its size (given in the node's own units, canvas units for UI nodes) is scaled by
// the node's world scale. Nothing moves nodes back: the physics here reports contacts, it does not
// push things around. Components on the node that implement TriggerHandler hear when this area
// starts touching, keeps touching and stops touching another, whenever at least one of the two is
// a trigger. Switching the collider off (disabling it, deactivating or destroying its node, or
// its Rigidbody2D leaving the simulation) ends its contacts with an exit notification.

#include "engine/core/Math.h"
#include "engine/core/Node.h" // Reflection.h needs Node complete
#include "engine/core/Reflection.h"

namespace engine {

class PhysicsSystem;

class Collider2D : public Component {
public:
    /// Scene files may refer to an area of either shape (a tool's list of targets).
    static constexpr const char* kTypeName = "Collider2D";

    Vec2 offset{0, 0};      ///< centre of the area from the node's pivot, in the node's units
    bool isTrigger = false; ///< a trigger area reports contacts with every other area

    Collider2D() = default;
    /// A copy has the same settings but no place in the physics world yet.
    Collider2D(const Collider2D& other)
        : Component(other), offset(other.offset), isTrigger(other.isTrigger) {}
    ~Collider2D() override;

    /// Whether this area touched `other` at the last physics step.
    bool IsTouching(const Collider2D* other) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The shared fields; each shape adds itself with `t.Base<Collider2D>()`.
    static void Reflect(TypeBuilder<Collider2D>& t) {
        t.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
    }

protected:
    friend class PhysicsSystem;
    /// The shape's parameters in world units, so the physics world can tell when to rebuild it.
    struct ShapeKey {
        int kind = 0; ///< 0 box, 1 circle
        float a = 0, b = 0, c = 0, d = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey WorldShape(Vec2 worldScale) const = 0;

private:
    int physicsSlot = -1; ///< index of this area's body in the physics system, -1 when it has none
};

} // namespace engine
