#pragma once
// The 2D trigger world (Box2D 2.4). At each physics step (after FixedUpdate) it:
//   1. gives every live collider a body, and takes the bodies of switched-off ones away;
//   2. moves each body to its node's world transform, rebuilding shapes whose size changed;
//   3. steps the world, while a contact listener only records which pairs began and ended;
//   4. dispatches, in order: exits of colliders switched off since the last step, the step's enters
//      and exits in the order Box2D found them, then a stay for every pair still touching that did
//      not just begin. See TriggerHandler for what handlers may do.
// One instance at a time; it adds itself to the engine and must not outlive it.
//
// Box2D headers are included only by the .cpp files of engine/physics/; this header keeps the world
// behind a pointer so nothing outside the module sees a Box2D type.

#include "engine/core/Engine.h"

#include <cstddef>
#include <memory>

namespace engine {

class Collider2D;
class Scene;

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The same, for an app that keeps its systems in a list.
    static std::unique_ptr<PhysicsSystem> Install(Engine& engine);
    static PhysicsSystem* Instance();

    void PhysicsStep() override;
    void SceneUnloading(Scene& scene) override;

    /// Bodies in the world (one per live collider once a step has run).
    std::size_t BodyCount() const;
    /// Pairs of areas touching after the last step (trigger pairs only).
    std::size_t TouchingCount() const;
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

private:
    friend class Collider2D;
    void ColliderEnabled(Collider2D* c);
    /// Takes the collider's body away; its contacts end and their exits wait for the next dispatch.
    void ColliderDisabled(Collider2D* c);
    /// Delivers at once the waiting exits that involve `c`, while it still exists.
    void ColliderDestroyed(Collider2D* c);

    struct World;
    Engine& engine;
    std::unique_ptr<World> world;
};

} // namespace engine
