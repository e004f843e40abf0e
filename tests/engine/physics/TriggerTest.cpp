/*
 * Runs the physics system through whole engine frames and checks which enter, stay and exit
 * notifications the nodes of overlapping areas get, and at which fixed step. The fixture builds an
 * engine with a physics system on it, and its helpers put nodes, areas and bodies into the active
 * scene. A test moves or switches these through their nodes and components, calls Step, and then
 * reads the probes, whose entries carry the step number. Changes made between steps show up at the
 * next step, while destroying an area or replacing the scene sends the exits by itself. The
 * physics system is built on the engine, so it is created after it and released before it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Engine;
using engine::Node;
using engine::PhysicsSystem;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Time;
using engine::Vec2;

/// Writes down every trigger notification its node gets: "enter Box @8". Optional hooks let a test
/// act from inside a notification, as game handlers do.
class TriggerProbe : public engine::Component, public engine::TriggerHandler {
    TIARA_COMPONENT(TriggerProbe)
public:
    std::vector<std::string> events;
    // Called after the event has been written down, so the entry is there even if the hook
    // destroys or disables something. An empty hook is skipped.
    std::function<void(Collider2D*)> onEnter, onExit;

    void OnTriggerEnter2D(Collider2D* other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override {
        Note("exit", other);
        if (onExit) onExit(other);
    }

    // Drops the entries that begin with `kind` and keeps the order of the rest. rfind with
    // position 0 matches only at the start, so a node name containing the word does no harm.
    std::vector<std::string> Without(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(kind, 0) != 0) out.push_back(e);
        return out;
    }
    // Each comparison adds 0 or 1. The match is on the start of the entry: Count("enter") counts
    // entries for every node, and Count("enter Box") would narrow it to names starting with Box.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events)
            n += e.rfind(kind, 0) == 0;
        return n;
    }

private:
    void Note(const char* kind, Collider2D* other) {
        // Reading the other collider's node here proves it is alive during the call.
        events.push_back(std::string(kind) + " " + other->GetNode()->Name() + " @" +
                         std::to_string(Time::FixedStepCount()));
    }
};
// The last test names this type in a scene file, so it has to be known by that name.
TIARA_REGISTER(TriggerProbe)

namespace {

using Events = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The step count is shared by the whole program. Starting from zero lets tests write step
        // numbers such as "@1" outright.
        Time::Reset();
        engine = std::make_unique<Engine>();
        physics = std::make_unique<PhysicsSystem>(*engine);
    }
    void TearDown() override {
        // The reverse of SetUp. Tests that have already released one or both are fine, since
        // resetting an empty unique_ptr does nothing.
        physics.reset();
        engine.reset();
        Time::Reset();
    }

    Node* Root(const std::string& name, Vec2 at = {0, 0}) {
        Node* n = engine->ActiveScene().AddRoot(name);
        n->SetLocalPosition(at);
        return n;
    }
    template <class T> T* Add(Node* n) { return n->AddComponent<T>(); }
    // Boxes are triggers by default and circles are not, so a plain Box and Circle pair has the
    // one trigger that a notification needs. One of the two must also have a body that is not
    // static.
    BoxCollider2D* Box(Node* n, Vec2 size, bool trigger = true) {
        auto* b = Add<BoxCollider2D>(n);
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    CircleCollider2D* Circle(Node* n, float radius, bool trigger = false) {
        auto* c = Add<CircleCollider2D>(n);
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody2D* Body(Node* n, RigidbodyType2D type) {
        auto* rb = Add<Rigidbody2D>(n);
        rb->bodyType = type;
        return rb;
    }
    /// One frame of exactly one physics step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->Frame(Time::kFixedDeltaTime);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsSystem> physics;
};

/// Two areas resting on each other, each with a probe: the set-up for switching one off.
struct Overlap {
    // Plain pointers to objects that the engine owns. They are not cleared when a test destroys a
    // node, so a destroyed member must not be used again.
    Node* tool;
    Node* target;
    CircleCollider2D* toolArea;
    BoxCollider2D* targetArea;
    Rigidbody2D* toolBody;
    TriggerProbe* toolProbe;
    TriggerProbe* targetProbe;
};

// --- contacts as an area moves ----------------------------------------------------------------

// A circle of radius 0.5 dragged across a 2 x 2 box at the origin, 0.2 a step from x = -3: it
// first overlaps at step 8 (x = -1.4) and last at step 22 (x = 1.4). Box2D keeps a skin of 0.01
// around polygons, which these positions stay clear of.
TEST_F(TriggerTest, DraggedAreaEntersStaysAndExitsAtTheRightSteps) {
    struct Case {
        const char* name;
        // The types count only where the matching flag asks for a body; `{}` fills the slot in the
        // other cases.
        bool toolBody;
        RigidbodyType2D toolType, targetType;
        bool targetBody, toolTrigger, targetTrigger;
        bool reports;
    };
    // The cases add up to one rule: a pair reports when at least one area is a trigger and at
    // least one has a body that is not static. The last three each break one half of it.
    const std::vector<Case> cases = {
        // A dragged tool is kinematic: Box2D alone would report nothing against a static target.
        {"kinematic tool, static target", true, RigidbodyType2D::Kinematic, {}, false, false, true, true},
        {"dynamic tool, static target", true, RigidbodyType2D::Dynamic, {}, false, false, true, true},
        {"kinematic tool, kinematic target", true, RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic,
         true, false, true, true},
        {"tool is the trigger", true, RigidbodyType2D::Kinematic, {}, false, true, false, true},
        {"static body type on the tool", true, RigidbodyType2D::Static, {}, false, false, true, false},
        {"no body anywhere", false, {}, {}, false, false, true, false},
        {"no trigger on either", true, RigidbodyType2D::Dynamic, {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Root("Target");
        Box(target, {2, 2}, c.targetTrigger);
        if (c.targetBody) Body(target, c.targetType);
        auto* targetProbe = Add<TriggerProbe>(target);
        Node* tool = Root("Tool", {-3, 0});
        Circle(tool, 0.5f, c.toolTrigger);
        if (c.toolBody) Body(tool, c.toolType);
        auto* toolProbe = Add<TriggerProbe>(tool);

        // The step count runs on from case to case, so expected steps are counted from here and
        // not from zero.
        const auto start = Time::FixedStepCount();
        for (int k = 1; k <= 30; ++k) {
            // Computed from k each time and not added up, so rounding errors don't pile up near
            // the edges. The areas touch within 0.5 + 1 = 1.5 of each other: k = 7 gives -1.6 and
            // misses, k = 8 gives -1.4 and touches.
            tool->SetLocalPosition({-3 + 0.2f * k, 0});
            Step();
        }
        auto at = [&](int k) { return " @" + std::to_string(start + k); };
        if (c.reports) {
            // The last touching position is 1.4 at k = 22, so the exit comes one step later, when
            // the tool stands at 1.6.
            EXPECT_EQ(toolProbe->Without("stay"), (Events{"enter Target" + at(8), "exit Target" + at(23)}));
            EXPECT_EQ(targetProbe->Without("stay"), (Events{"enter Tool" + at(8), "exit Tool" + at(23)}));
            Events stays;
            // The step that enters sends no stay, and neither does the one that exits, which
            // leaves steps 9 to 22, or 14 stays.
            for (int k = 9; k <= 22; ++k)
                stays.push_back("stay Target" + at(k));
            std::vector<std::string> toolStays;
            for (const auto& e : toolProbe->events)
                if (e.rfind("stay", 0) == 0) toolStays.push_back(e);
            EXPECT_EQ(toolStays, stays);
            EXPECT_EQ(targetProbe->Count("stay"), 14);
        } else {
            EXPECT_TRUE(toolProbe->events.empty());
            EXPECT_TRUE(targetProbe->events.empty());
        }
        // Both nodes go before the next case, or its tool would meet the old target as well.
        engine->DestroyImmediate(target);
        engine->DestroyImmediate(tool);
    }
}

TEST_F(TriggerTest, AreaRestingForLongStillNoticesWhenItIsMovedAway) {
    // A body left still would fall asleep in Box2D and miss being moved by its transform.
    Node* target = Root("Target");
    Box(target, {2, 2});
    Node* tool = Root("Tool");
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    Step(200); // four seconds at rest, well past Box2D's time to sleep
    // Of the 200 steps the first sends the enter and every other one a stay, so none was lost to
    // sleep.
    EXPECT_EQ(probe->Count("stay"), 199);
    tool->SetLocalPosition({5, 0});
    Step();
    EXPECT_EQ(probe->Without("stay"), (Events{"enter Target @1", "exit Target @201"}));
    // Returning after an exit is a new contact with an enter of its own, not a continued stay.
    tool->SetLocalPosition({0, 0});
    Step();
    EXPECT_EQ(probe->events.back(), "enter Target @202");
}

TEST_F(TriggerTest, MovingTheTargetUnderARestingToolIsNoticedToo) {
    Node* target = Root("Target", {5, 0});
    Box(target, {2, 2});
    Node* tool = Root("Tool");
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    Step(100);
    // This time the node without a body moves, while the tool has been at rest for 100 steps. The
    // exact comparison below also shows that nothing was reported while they were apart.
    target->SetLocalPosition({0.5f, 0});
    Step();
    EXPECT_EQ(probe->events, (Events{"enter Target @101"}));
}

TEST_F(TriggerTest, AreasTakeTheirNodesWorldPlacementAndScale) {
    // A canvas maps 108 canvas units to one world unit; the target's box is sized in canvas units.
    struct Case {
        const char* name;
        float rotation;
        Vec2 offset; // canvas units
        Vec2 probe;  // world
        bool touching;
    };
    // The box is 2 x 1 in world units, so it reaches 1 along x and 0.5 along y: (0.8, 0) is inside
    // and (0, 0.8) outside, and a quarter turn swaps the two. An offset of 216 canvas units is 2
    // world units, which moves the area to x from 1 to 3; turned with the node, it lies at y from
    // 1 to 3.
    const std::vector<Case> cases = {
        {"inside, unrotated", 0, {0, 0}, {0.8f, 0}, true},
        {"above the short side", 0, {0, 0}, {0, 0.8f}, false},
        {"turned: now above is inside", 90, {0, 0}, {0, 0.8f}, true},
        {"turned: the long side is gone", 90, {0, 0}, {0.8f, 0}, false},
        {"offset moves the area", 0, {216, 0}, {2.8f, 0}, true},
        {"offset leaves the pivot", 0, {216, 0}, {-0.8f, 0}, false},
        {"offset turns with the node", 90, {216, 0}, {0, 2.8f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* canvas = Root("Canvas", {1, 1});
        canvas->SetLocalScale({1.0f / 108, 1.0f / 108});
        Node* target = canvas->AddChild("Target");
        // The canvas stands at (1, 1), and -108 canvas units are -1 in the world, so the two
        // cancel out. Code that left out the parent's position or scale would put the box
        // elsewhere.
        target->SetLocalPosition({-108, -108}); // world (0, 0)
        target->SetLocalRotation(c.rotation);
        BoxCollider2D* box = Box(target, {216, 108}); // world 2 x 1
        box->offset = c.offset;
        Node* probe = Root("Probe", c.probe);
        // Small enough to act as a point: at (0, 0.8) it reaches down to 0.75, still clear of the
        // box's edge at 0.5.
        CircleCollider2D* dot = Circle(probe, 0.05f);
        Body(probe, RigidbodyType2D::Kinematic);
        Step();
        EXPECT_EQ(dot->IsTouching(box), c.touching);
        engine->DestroyImmediate(canvas);
        engine->DestroyImmediate(probe);
    }
}

TEST_F(TriggerTest, ResizingWhileTouchingKeepsOneContactUntilTheAreasPart) {
    Node* target = Root("Target", {1.2f, 0});
    Box(target, {1, 1});
    Node* tool = Root("Tool");
    Circle(tool, 0.8f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    // The box begins at x = 0.7 and the circle reaches 0.8, so they touch from the first step.
    Step();
    tool->SetLocalScale({1.2f, 1.2f}); // grabbed: the tool grows
    Step();
    tool->SetLocalScale({0.5f, 0.5f}); // radius 0.4: clear of the box at 0.7
    Step();
    // Growing to a radius of 0.96 at step 2 must not show up as an exit and a new enter, even
    // though the shape has changed. The one exit belongs to step 3.
    EXPECT_EQ(probe->Without("stay"), (Events{"enter Target @1", "exit Target @3"}));
}

TEST_F(TriggerTest, AreaOnAChildNodeBelongsToTheBodyAboveAndItsNodeHears) {
    Node* target = Root("Target");
    Box(target, {2, 2});
    Node* tool = Root("Tool", {5, 0});
    Rigidbody2D* body = Body(tool, RigidbodyType2D::Kinematic);
    auto* toolProbe = Add<TriggerProbe>(tool);
    Node* tip = tool->AddChild("Tip");
    // Tip has an area but no body of its own, so it moves with the body on Tool. A contact of this
    // area is told to both nodes, once each.
    Circle(tip, 0.5f);
    auto* tipProbe = Add<TriggerProbe>(tip);
    Step();
    tool->SetLocalPosition({0, 0});
    Step();
    EXPECT_EQ(toolProbe->events, (Events{"enter Target @2"}))
        << "a static child would never touch the static target";
    EXPECT_EQ(tipProbe->events, (Events{"enter Target @2"}));
    // The field is set directly, without a call to a setter; the next step notices the change.
    body->simulated = false;
    Step();
    EXPECT_EQ(toolProbe->events.back(), "exit Target @3") << "the body's switch covers its child areas";
}

// --- switching areas off ----------------------------------------------------------------------

class SwitchOffTest : public TriggerTest {
protected:
    Overlap MakeOverlap() {
        Overlap o{};
        o.target = Root("Target");
        o.targetArea = Box(o.target, {2, 2});
        o.targetProbe = Add<TriggerProbe>(o.target);
        o.tool = Root("Tool");
        o.toolArea = Circle(o.tool, 0.5f);
        o.toolBody = Body(o.tool, RigidbodyType2D::Kinematic);
        o.toolProbe = Add<TriggerProbe>(o.tool);
        // Three steps give an enter and two stays, so a caller starts with a settled contact. In a
        // test that calls this once, the next step is number 4.
        Step(3);
        return o;
    }
};

TEST_F(SwitchOffTest, SwitchedOffTargetSendsOneExitAndComesBackWithAnEnter) {
    // `off` ends the overlap and `on` undoes it on the same objects, without either area being
    // moved away.
    struct Case {
        const char* name;
        std::function<void(Overlap&)> off, on;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](Overlap& o) { o.targetArea->SetEnabled(false); },
         [](Overlap& o) { o.targetArea->SetEnabled(true); }},
        {"node deactivated", [](Overlap& o) { o.target->SetActive(false); },
         [](Overlap& o) { o.target->SetActive(true); }},
        {"parent deactivated",
         [](Overlap& o) {
             // The holder is made here, so `on` has no name for it and reaches it through the
             // target's parent.
             Node* holder = o.target->GetScene()->AddRoot("Holder");
             o.target->SetParent(holder);
             holder->SetActive(false);
         },
         [](Overlap& o) { o.target->Parent()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Overlap o = MakeOverlap();
        const auto base = Time::FixedStepCount();
        auto at = [&](int k) { return " @" + std::to_string(base + k); };
        c.off(o);
        Step();
        // Step 1 after the switch sends the exit, steps 2 and 3 send nothing more, and switching
        // on again gives the enter at step 4.
        EXPECT_EQ(o.toolProbe->events.back(), "exit Target" + at(1));
        Step(2);
        EXPECT_EQ(o.toolProbe->Count("exit"), 1);
        EXPECT_EQ(o.toolProbe->events.back(), "exit Target" + at(1)) << "no stays while switched off";
        EXPECT_EQ(physics->TouchingCount(), 0u);
        c.on(o);
        Step();
        EXPECT_EQ(o.toolProbe->events.back(), "enter Target" + at(4));
        engine->DestroyImmediate(o.tool);
        // In the last case the target hangs under Holder, so destroying its root removes both. In
        // the others the target is its own root.
        engine->DestroyImmediate(o.target->Root());
    }
}

TEST_F(SwitchOffTest, ToolTakenOutOfTheSimulationSendsExitsAndComesBack) {
    Overlap o = MakeOverlap();
    o.toolBody->SetSimulated(false); // a finished tool
    Step();
    // Both nodes are still alive and active, so both hear the exit, unlike the case of a destroyed
    // node below.
    EXPECT_EQ(o.targetProbe->events.back(), "exit Tool @4");
    EXPECT_EQ(o.toolProbe->events.back(), "exit Target @4");
    Step(5);
    EXPECT_EQ(o.targetProbe->Count("exit"), 1);
    // An area without a Rigidbody2D still counts as one body, which is why the target is counted.
    EXPECT_EQ(physics->BodyCount(), 1u) << "only the target is in the world";
    o.toolBody->simulated = true; // EnableItem
    Step();
    // Three steps of set-up, one for the exit and five idle ones make nine, so the contact returns
    // at step 10.
    EXPECT_EQ(o.targetProbe->events.back(), "enter Tool @10");
}

TEST_F(SwitchOffTest, DestroyedAreaSendsItsExitWhileItStillExists) {
    struct Case {
        const char* name;
        bool componentOnly;
    };
    for (const Case c : {Case{"node destroyed", false}, Case{"collider destroyed", true}}) {
        SCOPED_TRACE(c.name);
        Overlap o = MakeOverlap();
        int targetExits = 0;
        // Counted outside the probe, because in the first case the probe is destroyed with its
        // node and its list can't be read afterwards.
        o.targetProbe->onExit = [&targetExits](Collider2D*) { ++targetExits; };
        const std::size_t bodies = physics->BodyCount();
        if (c.componentOnly)
            engine->Destroy(o.targetArea);
        else
            engine->Destroy(o.target);
        EXPECT_EQ(o.toolProbe->Count("exit"), 0) << "destruction waits for the end of the frame";
        Step(); // the probe reads the dying collider's node name inside the call
        EXPECT_EQ(o.toolProbe->Count("exit"), 1);
        // Only the start of the entry is compared, as the step number differs between the two
        // cases.
        EXPECT_EQ(o.toolProbe->events.back().rfind("exit Target", 0), 0u);
        if (c.componentOnly)
            EXPECT_EQ(targetExits, 1) << "its node lives on and hears";
        else
            EXPECT_EQ(targetExits, 0) << "a node being destroyed hears nothing";
        EXPECT_EQ(physics->BodyCount(), bodies - 1);
        Step(3);
        EXPECT_EQ(o.toolProbe->Count("exit"), 1);
        EXPECT_EQ(physics->TouchingCount(), 0u);
        engine->DestroyImmediate(o.tool);
        // In the first case the target is already gone and the pointer must not be used; in the
        // second only its collider was destroyed.
        if (c.componentOnly) engine->DestroyImmediate(o.target);
    }
}

TEST_F(SwitchOffTest, DisabledThenDestroyedBeforeTheNextStepStillSendsTheExit) {
    Overlap o = MakeOverlap();
    o.targetArea->SetEnabled(false); // the exit would wait for the next step...
    engine->Destroy(o.target);
    // The frames so far were exact multiples of the fixed step, so 0.001 on its own is too short
    // to trigger another one. The exit has to come from the destruction itself.
    engine->Frame(0.001f); // ...but this frame has none, and the target goes at its end
    EXPECT_EQ(o.toolProbe->Count("exit"), 1);
    EXPECT_EQ(o.toolProbe->events.back().rfind("exit Target", 0), 0u);
    EXPECT_EQ(physics->TouchingCount(), 0u);
    // The exit already sent must not be repeated when the next step finds the area missing.
    Step();
    EXPECT_EQ(o.toolProbe->Count("exit"), 1);
}

// --- handlers that change the world -----------------------------------------------------------

TEST_F(TriggerTest, HandlerMayDestroyTheOtherNodeFromInsideTheNotification) {
    Node* tool = Root("Tool", {-3, 0});
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    // Destroy waits for the end of the frame, so the other collider stays valid for the rest of
    // the notification.
    probe->onEnter = [this](Collider2D* other) { engine->Destroy(other->GetNode()); };
    std::vector<Node*> targets;
    // The targets stand 3 apart and each is touched within 0.5 + 0.5 = 1 of its centre, so the
    // tool never touches two at once. It ends at -3 + 0.25 * 40 = 7, past the centre of the last
    // one at 6.
    for (int i = 0; i < 3; ++i) {
        Node* t = Root("Target" + std::to_string(i), {float(i) * 3, 0});
        Box(t, {1, 1});
        targets.push_back(t);
    }
    for (int k = 1; k <= 40; ++k) {
        tool->SetLocalPosition({-3 + 0.25f * k, 0});
        Step();
    }
    EXPECT_EQ(probe->Count("enter"), 3);
    EXPECT_EQ(probe->Count("exit"), 3) << "each eaten target ends its contact as it goes";
    // Each target is gone at the end of the frame in which it was entered, before a step could
    // report a stay.
    EXPECT_EQ(probe->Count("stay"), 0);
    EXPECT_EQ(physics->BodyCount(), 1u);
    EXPECT_EQ(engine->ActiveScene().Roots().size(), 1u);
}

TEST_F(TriggerTest, HandlerSwitchingAnAreaOffMidDispatchSkipsItsPendingEnter) {
    // Two targets entered at the same step; the first enter switches the second one off.
    Node* tool = Root("Tool", {-5, 0});
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    Node* a = Root("A", {0, 0.3f});
    BoxCollider2D* areaA = Box(a, {1, 1});
    Node* b = Root("B", {0, -0.3f});
    BoxCollider2D* areaB = Box(b, {1, 1});
    // Switches off whichever area is not being entered, so the test holds whichever of the two is
    // reported first. The cast gives both branches one pointer type.
    probe->onEnter = [&](Collider2D* other) {
        (other == areaA ? static_cast<Collider2D*>(areaB) : areaA)->SetEnabled(false);
    };
    Step();
    // A spans y from -0.2 to 0.8 and B from -0.8 to 0.2, so the circle at the origin overlaps both
    // in the same step.
    tool->SetLocalPosition({0, 0});
    Step();
    EXPECT_EQ(probe->Count("enter"), 1) << "the area switched off during the dispatch is not entered";
    // An area that was never entered owes no exit. The one left on goes on as usual, with one stay
    // for each of the next two steps.
    EXPECT_EQ(probe->Count("exit"), 0);
    Step(2);
    EXPECT_EQ(physics->TouchingCount(), 1u);
    EXPECT_EQ(probe->Count("stay"), 2);
}

TEST_F(TriggerTest, HandlerMovingItsOwnNodeAwayIsSeenAtTheNextStep) {
    Node* target = Root("Target");
    Box(target, {2, 2});
    Node* tool = Root("Tool", {5, 0});
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    probe->onEnter = [tool](Collider2D*) { tool->SetLocalPosition({5, 0}); }; // bounce back out
    Step();
    tool->SetLocalPosition({0, 0});
    Step(2);
    // The move made inside the enter doesn't cut the contact short at step 2. Step 3 finds the
    // areas apart and sends the exit, with no stay between.
    EXPECT_EQ(probe->events, (Events{"enter Target @2", "exit Target @3"}));
}

// --- world bookkeeping -----------------------------------------------------------------------

TEST_F(TriggerTest, SceneReplacementEndsContactsWithTheAreasThatStay) {
    Node* keeper = Root("Keeper");
    Circle(keeper, 0.5f);
    Body(keeper, RigidbodyType2D::Kinematic);
    auto* keeperProbe = Add<TriggerProbe>(keeper);
    // Without this the keeper would go with the old scene, and no one would be left to hear the
    // exit.
    engine->DontDestroyOnLoad(keeper);
    Node* target = Root("Target");
    Box(target, {2, 2});
    auto* targetProbe = Add<TriggerProbe>(target);
    int targetExits = 0;
    targetProbe->onExit = [&targetExits](Collider2D*) { ++targetExits; };
    Step(2);
    engine->ReplaceActiveScene(std::make_unique<engine::Scene>("Next"));
    // No step has run since the scene was replaced, so the exit is sent during the replacement and
    // carries the current step number, 2.
    EXPECT_EQ(keeperProbe->events.back(), "exit Target @2");
    EXPECT_EQ(targetExits, 0) << "the scene going away hears nothing";
    Step(2);
    EXPECT_EQ(keeperProbe->Count("exit"), 1);
    EXPECT_EQ(physics->BodyCount(), 1u);
}

TEST_F(TriggerTest, CollidersLiveBeforeTheSystemJoinItAndCopiesGetTheirOwnArea) {
    // With no system present, the areas and the body below are created unseen; the new system has
    // to find them when it is built.
    physics.reset();
    Node* target = Root("Target");
    BoxCollider2D* area = Box(target, {2, 2});
    Node* tool = Root("Tool");
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    auto* probe = Add<TriggerProbe>(tool);
    physics = std::make_unique<PhysicsSystem>(*engine);
    Step();
    EXPECT_EQ(probe->events, (Events{"enter Target @1"}));

    // The copy starts where the original stands and so overlaps the tool at once.
    Node* copy = engine->Instantiate(*target, nullptr);
    copy->SetName("Copy");
    Step();
    // Searched for and not taken as the last entry, since the same step also sends a stay for the
    // original target, and the order of the two is not fixed here.
    EXPECT_NE(std::find(probe->events.begin(), probe->events.end(), "enter Copy @2"), probe->events.end());
    EXPECT_EQ(physics->BodyCount(), 3u);
    engine->DestroyImmediate(copy);
    EXPECT_TRUE(area->IsTouching(tool->GetComponent<CircleCollider2D>()))
        << "the original kept its own contact";
}

TEST_F(TriggerTest, ShutdownWithLiveContactsIsClean) {
    Node* target = Root("Target");
    Box(target, {2, 2});
    Add<TriggerProbe>(target);
    Node* tool = Root("Tool");
    Circle(tool, 0.5f);
    Body(tool, RigidbodyType2D::Kinematic);
    Add<TriggerProbe>(tool);
    // Opens the contact that the shutdown below has to cope with. There is nothing to compare
    // afterwards: the test passes if both releases run through.
    Step(2);
    physics.reset(); // the world goes first, with contacts still open
    engine.reset();
}

TEST_F(TriggerTest, SceneUnloadAtShutdownWithLiveContactsIsClean) {
    Node* keeper = Root("Keeper");
    Circle(keeper, 0.5f);
    Body(keeper, RigidbodyType2D::Kinematic);
    Add<TriggerProbe>(keeper);
    engine->DontDestroyOnLoad(keeper);
    Node* target = Root("Target");
    Box(target, {2, 2});
    Add<TriggerProbe>(target);
    Step(2);
    engine->ReplaceActiveScene(std::make_unique<engine::Scene>("Empty"));
    // The keeper lives on in the new scene, so this step runs with an area whose partner is gone.
    // TearDown then shuts down with the keeper still there.
    Step(1);
    EXPECT_EQ(physics->TouchingCount(), 0u);
}

TEST_F(TriggerTest, BadSizesAreLoggedOnceAndUseTheSmallestArea) {
    // Set up before the areas are made, so that no message is missed.
    engine::LogCapture log;
    Node* flat = Root("Flat");
    Box(flat, {0, 2});
    Node* dot = Root("Dot");
    Circle(dot, -1, true);
    // Several steps, because the sizes could be complained about at every one; the counts below
    // demand one message each. Both areas still get a body.
    Step(3);
    EXPECT_EQ(log.Count("BoxCollider2D on Flat has size 0 x 2"), 1u);
    EXPECT_EQ(log.Count("CircleCollider2D on Dot has radius -1"), 1u);
    EXPECT_EQ(physics->BodyCount(), 2u);
}

} // namespace

namespace {

TEST_F(TriggerTest, AreasAndBodiesComeFromSceneFilesWithTheirFields) {
    // The scale is 1/108. Spot stands at 216 with an offset of -216, so its area is centred on the
    // origin and reaches 54 canvas units each way, over the Tool's circle of radius 20. Resting
    // lies there too, but its body is switched off.
    const auto doc = nlohmann::json::parse(R"({
      "roots": [ { "name": "Canvas", "scale": [0.009259259, 0.009259259], "children": [
        { "name": "Spot", "position": [216, 0],
          "components": [ { "type": "BoxCollider2D", "size": [108, 108], "offset": [-216, 0], "isTrigger": true },
                          { "type": "TriggerProbe" } ] },
        { "name": "Tool", "position": [0, 0],
          "components": [ { "type": "CircleCollider2D", "radius": 20 },
                          { "type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "simulated": true } ] },
        { "name": "Resting", "position": [0, 0],
          "components": [ { "type": "CircleCollider2D", "radius": 20 },
                          { "type": "Rigidbody2D", "simulated": false } ] } ] } ] })");
    engine::LoadReport report;
    auto scene = engine::SceneFile::FromJson(doc, "inline.scene.json", "Inline", report);
    // Stops the test here on failure, because the scene is handed to the engine below.
    ASSERT_TRUE(scene);
    EXPECT_TRUE(report.Ok()) << (report.faults.empty() ? "" : report.faults[0]);
    engine->ReplaceActiveScene(std::move(scene));
    Step();
    auto* probe = engine->FindPath("Canvas/Spot")->GetComponent<TriggerProbe>();
    // The comparison covers the whole list, so it also shows that Resting, in the same place, sent
    // nothing.
    EXPECT_EQ(probe->events, (Events{"enter Tool @1"})) << "offset pulls the spot under the tool";
    EXPECT_EQ(engine->FindPath("Canvas/Tool")->GetComponent<Rigidbody2D>()->bodyType,
              RigidbodyType2D::Kinematic);
    EXPECT_EQ(physics->BodyCount(), 2u) << "a body out of the simulation is not in the world";
}

} // namespace
