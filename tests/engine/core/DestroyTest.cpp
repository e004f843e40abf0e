// Destruction at the end of the frame, and weak handles that read empty afterwards.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using engine::Node;
using engine::Ref;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Runs a test-given action in its Update and records its own hooks.
class Actor : public engine::Behaviour {
    TIARA_COMPONENT(Actor)
public:
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;
    // Recording comes before the action, so this Update's line precedes whatever the action adds
    // to the trace.
    void Update() override {
        Record(GetNode()->Name() + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Record(GetNode()->Name() + ".OnDisable"); }
    void OnDestroy() override {
        Record(GetNode()->Name() + ".OnDestroy");
        if (onDestroy) onDestroy();
    }
};

// The routine suspends at once and calls the body when the engine reaches the end of that frame.
// The body is taken by value and so lives in the coroutine; anything it captured by reference must
// still be alive then.
engine::Routine AtEndOfFrame(std::function<void()> body) {
    co_await engine::EndOfFrame();
    body();
}

class DestroyTest : public enginetest::EngineTest {
protected:
    // Canvas/{Killer, Panel/{Button}, Watcher}, each with an Actor, in this order.
    void SetUp() override {
        canvas = Eng().ActiveScene().AddRoot("Canvas");
        killer = canvas->AddChild("Killer")->AddComponent<Actor>();
        panel = canvas->AddChild("Panel");
        panel->AddComponent<Actor>();
        button = panel->AddChild("Button");
        buttonActor = button->AddComponent<Actor>();
        watcher = canvas->AddChild("Watcher")->AddComponent<Actor>();
        // This frame takes the fixture's number 1 and its lines are cleared, so the traces below
        // open with "-- 2".
        Frames(1);
        Trace().clear();
    }
    // These raw pointers dangle once their object is destroyed. After that the tests ask a Ref or
    // compare the address, but must not dereference them.
    Node* canvas = nullptr;
    Node* panel = nullptr;
    Node* button = nullptr;
    Actor* killer = nullptr;
    Actor* buttonActor = nullptr;
    Actor* watcher = nullptr;
};

TEST_F(DestroyTest, ADestroyedNodeAndItsChildrenStayUntilTheEndOfTheFrame) {
    const Ref<Node> panelRef = panel, buttonRef = button;
    const Ref<Actor> actorRef = buttonActor;
    std::vector<bool> seen;
    // Folds six conditions into one result: lookup by name, by full path and relative to the
    // canvas, a live component handle, an intact parent link and the pending mark.
    auto look = [&] {
        seen.push_back(Eng().Find("Panel") == panelRef.Get() &&
                       Eng().FindPath("Canvas/Panel/Button") == button &&
                       canvas->Find("Panel/Button") == button && static_cast<bool>(actorRef) &&
                       button->IsChildOf(panel) && panelRef->IsDestroyPending());
    };
    bool done = false;
    killer->onUpdate = [&] {
        // exchange returns the old value, so the first Update passes and later ones return here.
        if (std::exchange(done, true)) return;
        Eng().Destroy(panel);
        look();
        // The third look runs in a routine resumed at the end of the frame. Its expected true
        // means such routines still see the marked nodes, so removal has to come after them.
        killer->StartRoutine(AtEndOfFrame(look));
    };
    // Watcher updates after Killer, so this look happens in the same frame, after the mark.
    watcher->onUpdate = look;
    Frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}))
        << "in Update, later in Update, at the end of the frame";
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(buttonRef);
    EXPECT_FALSE(actorRef);
    // WasSet stays true for a handle whose object has gone, which tells it apart from a handle
    // that was never assigned.
    EXPECT_TRUE(buttonRef.WasSet());
    EXPECT_EQ(buttonRef.Get(), nullptr);
    EXPECT_EQ(Eng().Find("Panel"), nullptr);
    EXPECT_EQ(Eng().FindPath("Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(canvas->ChildCount(), 2u);
    // The marked subtree takes no more turns once marked: no Update for Panel or Button.
    EXPECT_EQ(Trace(), (Lines{"-- 2", "Killer.Update", "Watcher.Update", "Panel.OnDisable",
                              "Button.OnDisable", "Panel.OnDestroy", "Button.OnDestroy"}));
}

TEST_F(DestroyTest, ANodeThatAlreadyUpdatedThisFrameIsDestroyedAtItsEndAsWell) {
    bool done = false;
    watcher->onUpdate = [&] {
        if (std::exchange(done, true)) return;
        // Killer comes before Watcher in the tree and has already had its Update. Its line
        // therefore still appears in frame 2 and is missing from frame 3.
        Eng().Destroy(killer->GetNode());
        Eng().Destroy(killer->GetNode()); // twice: still once
        // The cast gives the null a node type, since Destroy takes components as well. The
        // expected trace shows no effect from it.
        Eng().Destroy(static_cast<Node*>(nullptr));
    };
    Frames(2);
    EXPECT_EQ(Trace(), (Lines{"-- 2", "Killer.Update", "Panel.Update", "Button.Update", "Watcher.Update",
                              "Killer.OnDisable", "Killer.OnDestroy", "-- 3", "Panel.Update", "Button.Update",
                              "Watcher.Update"}));
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsNode) {
    const Ref<Actor> ref = buttonActor;
    // Marked between frames, so the component stays until the end of the next frame that runs.
    Eng().Destroy(buttonActor);
    Eng().Destroy(buttonActor);
    EXPECT_EQ(button->GetComponent<Actor>(), buttonActor) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(button->GetComponent<Actor>(), nullptr);
    EXPECT_TRUE(button->Components().empty());
    EXPECT_EQ(Eng().FindPath("Canvas/Panel/Button"), button);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Button.OnDestroy"), 1);
}

TEST_F(DestroyTest, DestructionStartedByOnDestroyFinishesInTheSameFrame) {
    const Ref<Node> watcherNode = watcher->GetNode();
    // This runs while the end-of-frame destruction is under way, so Watcher is marked in the
    // middle of it, after its own Update.
    buttonActor->onDestroy = [&] { Eng().Destroy(watcherNode.Get()); };
    // A parent and its child both marked: each is destroyed once.
    Eng().Destroy(button);
    // The child was marked first, so Button's hooks come before Panel's, the reverse of marking
    // Panel alone.
    Eng().Destroy(panel);
    Frames(1);
    EXPECT_FALSE(watcherNode);
    EXPECT_EQ(Trace(),
              (Lines{"-- 2", "Killer.Update", "Watcher.Update", "Button.OnDisable", "Button.OnDestroy",
                     "Panel.OnDisable", "Panel.OnDestroy", "Watcher.OnDisable", "Watcher.OnDestroy"}));
}

TEST_F(DestroyTest, AHandleToADestroyedNodeNeverSeesTheNodeThatTakesItsSlot) {
    const Ref<Node> old = button;
    const engine::ObjectId oldId = old.Id();
    // Takes effect without a frame, which frees the slot before the new nodes are made. The id was
    // copied beforehand.
    Eng().DestroyImmediate(button);
    // New objects reuse freed slots; the generation tells them apart.
    std::vector<Node*> made;
    // Sixteen nodes leave room for the freed slot to be handed out at any point, so the test
    // doesn't depend on which node gets it.
    for (int i = 0; i < 16; ++i)
        made.push_back(canvas->AddChild("New" + std::to_string(i)));
    bool slotReused = false;
    for (Node* n : made)
        slotReused = slotReused || n->Id().index == oldId.index;
    // Without a reused slot, the two checks below would pass without testing the generation.
    EXPECT_TRUE(slotReused);
    EXPECT_FALSE(old);
    EXPECT_EQ(engine::Object::Resolve(oldId), nullptr);
}

} // namespace

TIARA_REGISTER(Actor)
