// Events: wired (persistent) and runtime listeners, and changes to the list while it fires.

#include "engine/core/Event.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Node;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Every wireable argument kind, each call written into the trace.
class Listener : public engine::Component {
    TIARA_COMPONENT(Listener)
public:
    void Ping() { Record("Ping"); }
    void Say(const std::string& s) { Record("Say " + s); }
    void Add(int n) { Record("Add " + std::to_string(n)); }
    // to_string prints a float with six decimals, so 0.5 is recorded as "Scale 0.500000".
    void Scale(float f) { Record("Scale " + std::to_string(f)); }
    void Toggle(bool b) { Record(b ? "Toggle on" : "Toggle off"); }
    // A null node is a valid argument and is recorded as "none".
    void Point(Node* n) { Record("Point " + (n ? n->Path() : std::string("none"))); }
    // Call looks methods up by these strings, so a renamed entry fails when a test runs, not when
    // it compiles.
    static void Reflect(engine::TypeBuilder<Listener>& t) {
        t.Method("Ping", &Listener::Ping)
            .Method("Say", &Listener::Say)
            .Method("Add", &Listener::Add)
            .Method("Scale", &Listener::Scale)
            .Method("Toggle", &Listener::Toggle)
            .Method("Point", &Listener::Point);
    }
};

// Builds by hand a wired call to a Listener method. The method is found through the type, not the
// target, so a call can be made for a null node or one without a Listener. Leaving out the
// argument suits Ping, which takes none.
engine::PersistentCall Call(Node* target, const char* method, engine::MethodArg arg = {}) {
    engine::PersistentCall call;
    call.target = target;
    call.type = &engine::TypeOf<Listener>();
    call.method = call.type->FindMethod(method);
    // This check doesn't stop the test: a misspelt name is reported and the call goes on with a
    // null method.
    EXPECT_NE(call.method, nullptr) << method;
    call.argument = std::move(arg);
    return call;
}

class EventTest : public enginetest::EngineTest {
protected:
    // No frame runs here, so the traces start without a "-- " line and the first frame a test runs
    // is number 1.
    void SetUp() override {
        target = Eng().ActiveScene().AddRoot("Target");
        target->AddComponent<Listener>();
    }
    Node* target = nullptr;
};

TEST_F(EventTest, WiredCallsRunFirstWithTheirConstantArgumentThenRuntimeListeners) {
    engine::Event<int> event;
    Node* other = Eng().ActiveScene().AddRoot("Other");
    // One call for each kind of argument, with Point wired twice to cover both a set and an empty
    // node handle.
    event.persistent = {Call(target, "Ping"),
                        Call(target, "Say", std::string("hello")),
                        Call(target, "Add", 3),
                        Call(target, "Scale", 0.5f),
                        Call(target, "Toggle", true),
                        Call(target, "Point", engine::Ref<Node>(other)),
                        Call(target, "Point", engine::Ref<Node>())};
    // Runtime listeners receive the invoked value, while wired calls keep their constant:
    // Invoke(42) gives "runtime 42" but still "Add 3".
    event.AddListener([](int v) { Record("runtime " + std::to_string(v)); });
    event.AddListener([](int v) { Record("second runtime " + std::to_string(v)); });
    // Seven wired calls plus two runtime listeners.
    EXPECT_EQ(event.ListenerCount(), 9u);
    event.Invoke(42);
    EXPECT_EQ(Trace(), (Lines{"Ping", "Say hello", "Add 3", "Scale 0.500000", "Toggle on", "Point Other",
                              "Point none", "runtime 42", "second runtime 42"}));
}

TEST_F(EventTest, WiredCallsWithoutTheirTargetAreSkippedWithOneWarningEach) {
    engine::Event<> event;
    // The button sits under a parent so that the expected warnings show a full path,
    // "Menu/Button", and not just a name.
    Node* button = Eng().ActiveScene().AddRoot("Menu")->AddChild("Button");
    Node* gone = Eng().ActiveScene().AddRoot("Gone");
    gone->AddComponent<Listener>();
    Node* bare = Eng().ActiveScene().AddRoot("Bare"); // has no Listener
    event.persistent = {Call(gone, "Say", std::string("gone")), Call(bare, "Say", std::string("bare")),
                        Call(target, "Say", std::string("target")), Call(nullptr, "Ping")};
    // The source is the node that the warnings name as the owner of the call.
    for (auto& call : event.persistent)
        call.source = button;
    // A missing target can't supply its own name, so the warning quotes this stored path. Bare
    // needs none because it still exists.
    event.persistent[0].targetPath = "Gone";
    event.persistent[3].targetPath = "Nowhere";
    // Destroyed after its call was built, so that call holds a handle that was once set, while the
    // last call's never was. This is why one warning says "is gone" and the other "was never
    // found".
    Eng().DestroyImmediate(gone);
    engine::LogCapture log;
    event.Invoke();
    // The second round shows that warnings don't repeat: three broken calls over two rounds leave
    // three lines, while the working call runs twice.
    event.Invoke();
    EXPECT_EQ(Trace(), (Lines{"Say target", "Say target"}));
    EXPECT_EQ(
        log.Lines(),
        (Lines{
            "Menu/Button: skipped the wired call to Listener.Say: its target \"Gone\" is gone",
            "Menu/Button: skipped the wired call to Listener.Say: its target Bare has no Listener",
            "Menu/Button: skipped the wired call to Listener.Ping: its target \"Nowhere\" was never found"}));
}

TEST_F(EventTest, RemoveAllListenersKeepsTheWiredOnes) {
    engine::Event<> event;
    event.persistent = {Call(target, "Ping")};
    event.AddListener([] { Record("runtime"); });
    event.RemoveAllListeners();
    EXPECT_EQ(event.RuntimeCount(), 0u);
    EXPECT_EQ(event.PersistentCount(), 1u);
    event.Invoke();
    EXPECT_EQ(Trace(), (Lines{"Ping"}));
}

TEST_F(EventTest, ListenersMayChangeTheListWhileItFires) {
    engine::Event<> event;
    // Declared ahead of the listeners because the second one captures them by reference. It reads
    // the ids when it fires, by which time all three are assigned.
    engine::ListenerId self = 0, later = 0, earlier = 0;
    earlier = event.AddListener([] { Record("earlier"); });
    self = event.AddListener([&] {
        Record("removes itself and the later one");
        // The listener removes itself while its body is still running and goes on using its
        // captures, so the event must keep the callable alive until it returns.
        event.RemoveListener(self);
        event.RemoveListener(later);
        event.RemoveListener(earlier); // already ran this time
        event.AddListener([] { Record("added while firing"); });
    });
    later = event.AddListener([] { Record("later"); });
    event.AddListener([] { Record("last"); });

    event.Invoke();
    // A removal takes effect within the running Invoke, so "later" is skipped, but an addition
    // waits for the next one.
    EXPECT_EQ(Trace(), (Lines{"earlier", "removes itself and the later one", "last"}));
    Trace().clear();
    event.Invoke();
    // Three of the four original listeners are gone; the new one runs after "last" because it was
    // added after it.
    EXPECT_EQ(Trace(), (Lines{"last", "added while firing"}));
}

TEST_F(EventTest, RemovingAllDuringAnInvokeStopsTheRestOfTheRuntimeListeners) {
    engine::Event<> event;
    event.persistent = {Call(target, "Ping")};
    event.AddListener([&] {
        Record("clears");
        event.RemoveAllListeners();
    });
    event.AddListener([] { Record("not reached"); });
    event.Invoke();
    event.Invoke();
    // The first Invoke gives "Ping" and "clears", and the second gives only the wired "Ping".
    EXPECT_EQ(Trace(), (Lines{"Ping", "clears", "Ping"}));
}

TEST_F(EventTest, ACopyOfAnEventHasOnlyTheWiredCalls) {
    engine::Event<> event;
    event.persistent = {Call(target, "Ping")};
    event.AddListener([] { Record("runtime"); });
    engine::Event<> copy = event;
    engine::Event<> assigned;
    // Gives the assignment a runtime listener to discard, so the count of 1 below also shows that
    // the old list was replaced.
    assigned.AddListener([] { Record("overwritten"); });
    assigned = event;
    EXPECT_EQ(copy.ListenerCount(), 1u);
    EXPECT_EQ(assigned.ListenerCount(), 1u);
    copy.Invoke();
    assigned.Invoke();
    EXPECT_EQ(Trace(), (Lines{"Ping", "Ping"}));
}

TEST_F(EventTest, AConnectionListensUntilItGoesAndKeepsListeningWhenMoved) {
    engine::Event<int> event;
    {
        // The connection ends with this block, so Invoke(2) records nothing.
        engine::Connection scoped = event.Connect([](int v) { Record("scoped " + std::to_string(v)); });
        event.Invoke(1);
    }
    event.Invoke(2);

    engine::Connection first = event.Connect([](int v) { Record("moved " + std::to_string(v)); });
    std::vector<engine::Connection> kept;
    // The listener now belongs to the element in the vector and lasts as long as that element
    // does.
    kept.push_back(std::move(first));
    EXPECT_FALSE(first.Connected()); // NOLINT(bugprone-use-after-move): a moved-from connection is empty
    first.Disconnect();              // and disconnecting it touches nothing
    event.Invoke(3);

    // Assigning over a connection ends the listener it held.
    engine::Connection slot = event.Connect([](int v) { Record("replaced " + std::to_string(v)); });
    // The new listener is connected before the assignment drops the old one, so both exist for a
    // moment. No Invoke falls in between, and "replaced" is not recorded.
    slot = event.Connect([](int v) { Record("replacement " + std::to_string(v)); });
    event.Invoke(4);
    // What remains is the moved listener and the replacement.
    EXPECT_EQ(event.RuntimeCount(), 2u);
    slot.Disconnect();
    EXPECT_FALSE(slot.Connected());
    EXPECT_EQ(Trace(), (Lines{"scoped 1", "moved 3", "moved 4", "replacement 4"}));
}

TEST_F(EventTest, ReleasingAConnectionLeavesTheListenerForRemoveListener) {
    engine::Event<> event;
    engine::ListenerId id = 0;
    {
        engine::Connection c = event.Connect([] { Record("released"); });
        // Release empties the connection without ending the listener, so leaving the block doesn't
        // remove it. From here the id is the only means the test keeps of removing that one
        // listener.
        id = c.Release();
        EXPECT_FALSE(c.Connected());
    }
    // Zero stands for no listener; it is also what Release returns on a dead connection in the
    // next test.
    EXPECT_NE(id, 0u);
    event.Invoke();
    event.RemoveListener(id);
    event.Invoke();
    EXPECT_EQ(Trace(), (Lines{"released"}));
}

TEST_F(EventTest, AConnectionThatOutlivesItsEventDoesNothing) {
    // Declared outside the block so that the event is destroyed first. The calls after the block
    // must then work without reaching into it.
    engine::Connection c;
    {
        engine::Event<> event;
        c = event.Connect([] { Record("never"); });
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
    EXPECT_EQ(c.Release(), 0u);

    // Removing every runtime listener empties the connections too.
    engine::Event<> other;
    engine::Connection d = other.Connect([] {});
    other.RemoveAllListeners();
    EXPECT_FALSE(d.Connected());
}

TEST_F(EventTest, DisconnectingWhileTheEventFiresFollowsTheSnapshotRule) {
    engine::Event<> event;
    // Declared first so the listener can capture them by reference, then filled by assignment
    // before the event fires.
    engine::Connection earlier, self, later;
    earlier = event.Connect([] { Record("earlier"); });
    self = event.Connect([&] {
        Record("disconnects itself, the earlier and the later one");
        self.Disconnect();
        earlier.Disconnect(); // already ran this time
        later.Disconnect();
    });
    later = event.Connect([] { Record("later"); });
    // The result has to be kept in a variable, because a discarded connection would end its
    // listener at once.
    engine::Connection last = event.Connect([] { Record("last"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(Trace(),
              (Lines{"earlier", "disconnects itself, the earlier and the later one", "last", "last"}));
}

// A component that keeps its connection as a member stops listening when it is destroyed.
class Subscriber : public engine::Component {
    TIARA_COMPONENT(Subscriber)
public:
    // Awake dereferences this without a check, so it must be set before the component wakes.
    engine::Event<>* source = nullptr;
    // The listener captures this component, so it must not outlive it. Holding the connection as a
    // member ties the two lifetimes together.
    engine::Connection connection;
    void Awake() override {
        connection = source->Connect([this] { Record("heard by " + GetNode()->Name()); });
    }
};

TEST_F(EventTest, AComponentsConnectionGoesWithTheComponentAndACopyConnectsItself) {
    engine::Event<> event;
    auto detached = std::make_unique<Node>("Badge"); // wakes (and connects) when it joins the scene
    // The source is set while the node is still detached; added to a live node, the component
    // could wake before it had one.
    detached->AddComponent<Subscriber>()->source = &event;
    Node* badge = Eng().ActiveScene().AdoptRoot(std::move(detached));
    Node* copy = Eng().Instantiate(*badge, nullptr);
    // The copy has already connected by now, yet it is heard as "Copy" because the listener reads
    // the name when it fires.
    copy->SetName("Copy");
    EXPECT_EQ(event.RuntimeCount(), 2u) << "the copy connected in its own Awake, not through the original's";
    event.Invoke();
    // This only marks the badge, so it still hears the next Invoke and falls silent after the
    // frame has run.
    Eng().Destroy(badge);
    event.Invoke();
    Frames(1);
    event.Invoke();
    EXPECT_EQ(event.RuntimeCount(), 1u);
    EXPECT_EQ(Trace(), (Lines{"heard by Badge", "heard by Copy", "heard by Badge", "heard by Copy", "-- 1",
                              "heard by Copy"}));
    // No frame is needed here: the component and its connection are gone when the call returns.
    Eng().DestroyImmediate(copy);
    EXPECT_EQ(event.RuntimeCount(), 0u);
}

} // namespace

TIARA_REGISTER(Listener)
TIARA_REGISTER(Subscriber)
