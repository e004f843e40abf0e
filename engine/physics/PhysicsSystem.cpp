#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

PhysicsSystem* instance = nullptr;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

std::uint64_t Key(ObjectId id) {
    return (std::uint64_t(id.index) << 32) | id.generation;
}

/// Two colliders in a fixed order, named by their object ids so a pair can be found after one died.
struct PairKey {
    std::uint64_t lo = 0, hi = 0;
    bool operator==(const PairKey&) const = default;
};
PairKey MakeKey(ObjectId a, ObjectId b) {
    const std::uint64_t ka = Key(a), kb = Key(b);
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

struct ContactEvent {
    bool begin = false;
    Ref<Collider2D> a, b;
};

enum class Notify { Enter, Stay, Exit };

/// Records begin and end of contacts. It runs inside b2World::Step (and inside fixture or body
/// destruction), where the world must not change, so it only remembers what happened.
class TriggerListener final : public b2ContactListener {
public:
    std::vector<ContactEvent>* sink = nullptr;
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
    void Record(b2Contact* contact, bool begin) {
        // Box2D keeps a fixture's user data as an integer; it holds the collider's address.
        auto* a = reinterpret_cast<Collider2D*>( // NOLINT(performance-no-int-to-ptr)
            contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>( // NOLINT(performance-no-int-to-ptr)
            contact->GetFixtureB()->GetUserData().pointer);
        if (a && b) sink->push_back({begin, a, b});
    }
};

/// Whether `n` or one of its ancestors waits for destruction at the end of this frame.
bool Dying(const Node* n) {
    for (; n; n = n->Parent())
        if (n->IsDestroyPending()) return true;
    return false;
}

} // namespace

struct PhysicsSystem::World {
    struct Body {
        Ref<Collider2D> collider;
        Collider2D* raw = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        Ref<Rigidbody2D> rigidbody;
        unsigned rigidbodyGeneration = ~0u;
        const Node* parent = nullptr; ///< the parent the rigidbody was looked up under
        b2BodyType type = b2_staticBody;
        Vec2 position;
        float angle = 0;
        Collider2D::ShapeKey shape;
    };
    struct Touch {
        PairKey key;
        Ref<Collider2D> a, b;
        std::uint64_t sinceStep = 0;
    };

    b2World b2{b2Vec2(0, 0)};
    TriggerListener listener;
    std::vector<Body> bodies;
    std::vector<ContactEvent> pending; ///< filled by the listener, emptied by Dispatch
    std::vector<Touch> touching;
    std::vector<Ref<Component>> handlerScratch;
    // Kept from step to step so that a step with contacts allocates nothing once they have grown.
    std::vector<ContactEvent> draining;
    std::vector<Touch> stays;
    bool drainingNow = false;
    std::uint64_t step = 0;
    Scene* unloading = nullptr;

    World() {
        listener.sink = &pending;
        b2.SetContactListener(&listener);
        b2.SetAllowSleeping(false);
        b2.SetContinuousPhysics(false);
    }
    ~World() {
        // The world's destructor frees bodies without calling the listener; nothing to record.
        b2.SetContactListener(nullptr);
    }

    Body* BodyOf(const Collider2D* c) {
        const int slot = c->physicsSlot;
        if (slot < 0 || slot >= static_cast<int>(bodies.size())) return nullptr;
        Body& b = bodies[static_cast<std::size_t>(slot)];
        return b.raw == c ? &b : nullptr;
    }
    bool InWorld(const Collider2D* c) {
        const Body* b = BodyOf(c);
        return b && b->body;
    }

    void DestroyBody(Body& b) {
        if (!b.body) return;
        b2.DestroyBody(b.body); // ends its touching contacts through the listener
        b.body = nullptr;
        b.fixture = nullptr;
    }

    void Remove(Collider2D* c) {
        Body* b = BodyOf(c);
        if (!b) return;
        DestroyBody(*b);
        const auto slot = static_cast<std::size_t>(c->physicsSlot);
        if (slot + 1 != bodies.size()) {
            bodies[slot] = bodies.back();
            bodies[slot].raw->physicsSlot = static_cast<int>(slot);
        }
        bodies.pop_back();
        c->physicsSlot = -1;
    }

    static void ApplyShape(b2Shape& shape, const Collider2D::ShapeKey& k) {
        if (k.kind == 0) {
            static_cast<b2PolygonShape&>(shape).SetAsBox(k.a, k.b, b2Vec2(k.c, k.d), 0);
        } else {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_radius = k.a;
            circle.m_p.Set(k.c, k.d);
        }
    }

    void CreateBody(Body& b) {
        b2BodyDef def;
        def.type = b.type;
        def.position.Set(b.position.x, b.position.y);
        def.angle = b.angle;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.awake = true;
        def.gravityScale = 0;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(b.raw);
        b.body = b2.CreateBody(&def);

        b2PolygonShape box;
        b2CircleShape circle;
        b2Shape& shape = b.shape.kind == 0 ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle);
        ApplyShape(shape, b.shape);
        b2FixtureDef fd;
        fd.shape = &shape;
        // Every fixture is a sensor: areas only overlap, nothing is pushed. Which pairs count as
        // trigger contacts (at least one isTrigger) is decided when they are dispatched.
        fd.isSensor = true;
        fd.density = 0;
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(b.raw);
        b.fixture = b.body->CreateFixture(&fd);
    }

    /// Brings one body in line with its collider and node before the step.
    void Sync(Body& b) {
        Collider2D* c = b.raw;
        Node* n = c->GetNode();
        if (b.rigidbodyGeneration != Rigidbody2D::Generation() || b.parent != n->Parent()) {
            b.rigidbody = n->GetComponentInParent<Rigidbody2D>();
            b.rigidbodyGeneration = Rigidbody2D::Generation();
            b.parent = n->Parent();
        }
        const Rigidbody2D* rb = b.rigidbody.Get();
        if (rb && !rb->simulated) {
            DestroyBody(b);
            return;
        }
        const b2BodyType type =
            rb && rb->bodyType != RigidbodyType2D::Static ? b2_dynamicBody : b2_staticBody;

        const Affine m = n->LocalToWorld();
        const Vec2 position{m.tx, m.ty};
        const float angle = n->WorldRotation() * kDegToRad;
        Collider2D::ShapeKey shape = c->WorldShape(m.Scale());
        // The offset goes through the node's full matrix (mirroring included), then into the
        // body's frame, which carries the node's position and rotation only.
        const Vec2 d = m.ApplyVector(c->offset);
        const float cs = std::cos(angle), sn = std::sin(angle);
        shape.c = cs * d.x + sn * d.y;
        shape.d = -sn * d.x + cs * d.y;

        if (b.body && b.type != type) DestroyBody(b);
        if (!b.body) {
            b.type = type;
            b.position = position;
            b.angle = angle;
            b.shape = shape;
            CreateBody(b);
            return;
        }
        const bool reshaped = !(shape == b.shape);
        if (reshaped) {
            // Changed in place, so a pair that keeps touching stays one contact (no exit and enter).
            ApplyShape(*b.fixture->GetShape(), shape);
            b.shape = shape;
        }
        if (reshaped || position.x != b.position.x || position.y != b.position.y || angle != b.angle) {
            b.position = position;
            b.angle = angle;
            b.body->SetTransform(b2Vec2(position.x, position.y), angle); // also refreshes the bounds
        }
    }

    std::vector<Touch>::iterator FindTouch(const PairKey& key) {
        return std::find_if(touching.begin(), touching.end(), [&](const Touch& t) { return t.key == key; });
    }

    /// Calls the trigger handlers on `self`'s node about `other`, and those on the node of the
    /// Rigidbody2D it belongs to when that is an ancestor (a tool whose area is a child node).
    void Deliver(Notify what, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        Collider2D* s = self.Get();
        if (!s || !other) return;
        Node* n = s->GetNode();
        if (!n) return;
        const Rigidbody2D* rb = n->GetComponentInParent<Rigidbody2D>();
        const Ref<Node> bodyNode = rb && rb->GetNode() != n ? rb->GetNode() : nullptr;
        DeliverTo(what, n, other);
        if (Node* extra = bodyNode.Get()) DeliverTo(what, extra, other);
    }

    void DeliverTo(Notify what, Node* n, const Ref<Collider2D>& other) {
        if (!n->ActiveInHierarchy() || Dying(n)) return;
        if (unloading && n->GetScene() == unloading) return;
        // Handlers may add or remove components: walk a snapshot of weak handles.
        std::vector<Ref<Component>> list;
        list.swap(handlerScratch);
        list.clear();
        for (const auto& comp : n->Components())
            list.emplace_back(comp.get());
        for (const Ref<Component>& ref : list) {
            Component* comp = ref.Get();
            Collider2D* o = other.Get();
            if (!comp || !o || comp->GetNode() != n) continue;
            auto* h = dynamic_cast<TriggerHandler*>(comp);
            if (!h) continue;
            switch (what) {
            case Notify::Enter:
                h->OnTriggerEnter2D(o);
                break;
            case Notify::Stay:
                h->OnTriggerStay2D(o);
                break;
            case Notify::Exit:
                h->OnTriggerExit2D(o);
                break;
            }
        }
        list.swap(handlerScratch);
    }

    void Handle(const ContactEvent& e) {
        const PairKey key = MakeKey(e.a.Id(), e.b.Id());
        if (e.begin) {
            Collider2D* a = e.a.Get();
            Collider2D* b = e.b.Get();
            // A handler earlier in this dispatch may have switched one of them off already.
            if (!a || !b || !InWorld(a) || !InWorld(b)) return;
            if (!a->isTrigger && !b->isTrigger) return;
            if (FindTouch(key) != touching.end()) return;
            touching.push_back({key, e.a, e.b, step});
            Deliver(Notify::Enter, e.a, e.b);
            Deliver(Notify::Enter, e.b, e.a);
        } else {
            auto it = FindTouch(key);
            if (it == touching.end()) return;
            const Touch t = *it;
            touching.erase(it);
            Deliver(Notify::Exit, t.a, t.b);
            Deliver(Notify::Exit, t.b, t.a);
        }
    }

    void DrainPending() {
        // A handler may drain again from inside (a scene loaded at once unloads the old one): that
        // inner drain takes a list of its own instead of the one being walked here.
        std::vector<ContactEvent> inner;
        std::vector<ContactEvent>& batch = drainingNow ? inner : draining;
        const bool outermost = !drainingNow;
        drainingNow = true;
        while (!pending.empty()) {
            batch.clear();
            batch.swap(pending); // the listener fills the emptied buffer meanwhile
            for (const ContactEvent& e : batch)
                Handle(e);
        }
        batch.clear();
        if (outermost) drainingNow = false;
    }

    void Dispatch() {
        DrainPending();
        // Stays go to pairs that touched before this step; a snapshot, as handlers may end pairs.
        stays.assign(touching.begin(), touching.end());
        for (const Touch& t : stays) {
            if (t.sinceStep == step || FindTouch(t.key) == touching.end()) continue;
            Deliver(Notify::Stay, t.a, t.b);
            if (FindTouch(t.key) != touching.end()) Deliver(Notify::Stay, t.b, t.a);
        }
        DrainPending();
    }
};

PhysicsSystem::PhysicsSystem(Engine& e) : engine(e), world(std::make_unique<World>()) {
    assert(!instance && "only one engine::PhysicsSystem may exist at a time");
    instance = this;
    engine.AddSystem(this);
    // Colliders that went live before the system existed.
    engine.ForEachNode([this](Node& n) {
        if (!n.GetScene() || !n.GetScene()->IsLive()) return;
        for (const auto& c : n.Components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->IsActiveAndEnabled())
                ColliderEnabled(col);
    });
}

PhysicsSystem::~PhysicsSystem() {
    engine.RemoveSystem(this);
    for (auto& b : world->bodies)
        b.raw->physicsSlot = -1;
    world.reset();
    if (instance == this) instance = nullptr;
}

PhysicsSystem* PhysicsSystem::Instance() {
    return instance;
}

std::unique_ptr<PhysicsSystem> PhysicsSystem::Install(Engine& e) {
    return std::make_unique<PhysicsSystem>(e);
}

std::size_t PhysicsSystem::BodyCount() const {
    return static_cast<std::size_t>(world->b2.GetBodyCount());
}
std::size_t PhysicsSystem::TouchingCount() const {
    return world->touching.size();
}

bool PhysicsSystem::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    return world->FindTouch(MakeKey(a->Id(), b->Id())) != world->touching.end();
}

void PhysicsSystem::ColliderEnabled(Collider2D* c) {
    if (world->BodyOf(c)) return;
    World::Body b;
    b.collider = c;
    b.raw = c;
    c->physicsSlot = static_cast<int>(world->bodies.size());
    world->bodies.push_back(b); // the body itself is made at the next step
}

void PhysicsSystem::ColliderDisabled(Collider2D* c) {
    world->Remove(c);
}

void PhysicsSystem::ColliderDestroyed(Collider2D* c) {
    world->Remove(c);
    std::vector<ContactEvent> mine;
    auto& pending = world->pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->a.Get() == c || it->b.Get() == c) {
            mine.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const ContactEvent& e : mine)
        world->Handle(e);
}

void PhysicsSystem::PhysicsStep() {
    ++world->step;
    for (auto& b : world->bodies)
        world->Sync(b);
    world->b2.Step(Time::kFixedDeltaTime, 1, 1);
    world->Dispatch();
}

void PhysicsSystem::SceneUnloading(Scene& scene) {
    std::vector<Collider2D*> leaving;
    for (auto& b : world->bodies)
        if (b.raw->GetNode() && b.raw->GetNode()->GetScene() == &scene) leaving.push_back(b.raw);
    for (Collider2D* c : leaving)
        world->Remove(c);
    // Areas of other scenes hear that these contacts ended while the leaving colliders still exist.
    world->unloading = &scene;
    world->DrainPending();
    world->unloading = nullptr;
}

} // namespace engine
