#pragma once
// Implemented by components that want to hear about the trigger contacts of colliders on their
// node (and, on a Rigidbody2D's node, of the colliders below it that belong to that body):
//
//   class Tool : public engine::Behaviour, public engine::TriggerHandler {
//       void OnTriggerEnter2D(engine::Collider2D* other) override;
//   };
//
// Notifications come at physics steps, after the world has stepped: never from inside Box2D, so a
// handler may switch colliders off, move or destroy nodes. Enter comes at the step the areas first
// overlap, Stay at every later step while they still do, Exit at the step they part or when either
// is switched off. `other` is always a live collider: an exit caused by destroying a collider is
// delivered while that collider is being destroyed. Handlers on nodes that are not active in the
// hierarchy hear nothing; a disabled handler component still hears, so it can enable itself.

namespace engine {

class Collider2D;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

} // namespace engine
