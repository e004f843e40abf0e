#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally OnDisable has taken the body away; this covers a collider freed without its lifecycle.
    if (physicsSlot >= 0)
        if (PhysicsSystem* p = PhysicsSystem::Instance()) p->ColliderDisabled(this);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsSystem* p = PhysicsSystem::Instance();
    return p && p->IsTouching(this, other);
}

void Collider2D::OnEnable() {
    if (PhysicsSystem* p = PhysicsSystem::Instance()) p->ColliderEnabled(this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem* p = PhysicsSystem::Instance()) p->ColliderDisabled(this);
}

void Collider2D::OnDestroy() {
    if (PhysicsSystem* p = PhysicsSystem::Instance()) p->ColliderDestroyed(this);
}

} // namespace engine
