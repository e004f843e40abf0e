// Instantiating a template: a deep copy whose inner references point at the copy.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Node;
using engine::Ref;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Checks that instantiating a template gives an independent deep copy. SetUp builds a template
// under an inactive node, with a Card that refers to nodes and components both inside and outside
// that template; the tests copy it below List or another parent and compare the two. Card's
// Reflect decides which references are remapped, and PingCall wires persistent event calls by
// looking Ping up in Receiver's reflected type. The shared trace shows which copies woke and
// whether the runtime listener ran.
class Receiver : public engine::Component {
    TIARA_COMPONENT(Receiver)
public:
    int pings = 0;
    void Ping() { ++pings; }
    static void Reflect(engine::TypeBuilder<Receiver>& t) { t.Method("Ping", &Receiver::Ping); }
};

// A card of a list: plain values, references inside and outside the template, a wired event.
class Card : public engine::Behaviour {
    TIARA_COMPONENT(Card)
public:
    int count = 0;
    std::string label;
    std::vector<int> values;
    Ref<Node> icon;    // inside the template
    Ref<Node> self;    // the template's root
    Ref<Node> outside; // elsewhere in the scene
    Ref<Receiver> receiver;
    Ref<Card> peer;
    std::vector<Ref<Node>> parts;
    engine::Event<> onPing;
    Ref<Node> unregistered; // not a registered field: copied as it is

    void Awake() override { Record("Card.Awake " + GetNode()->Path()); }
    // Has no exit, so once started it still counts as running when its node is copied.
    engine::Routine Idle() {
        for (;;)
            co_await engine::NextFrame();
    }

    // Instantiate remaps references by way of this list. A Ref member left out of it, as
    // unregistered is, goes on pointing into the template after a copy.
    static void Reflect(engine::TypeBuilder<Card>& t) {
        t.Field("count", &Card::count)
            .Field("label", &Card::label)
            .Field("values", &Card::values)
            .Field("icon", &Card::icon)
            .Field("self", &Card::self)
            .Field("outside", &Card::outside)
            .Field("receiver", &Card::receiver)
            .Field("peer", &Card::peer)
            .Field("parts", &Card::parts)
            .Field("onPing", &Card::onPing);
    }
};

// The method is looked up by name, so the string must match the one Receiver::Reflect registers.
// The target is a node, not the Receiver; the type stored in the call says which of the node's
// components is meant.
engine::PersistentCall PingCall(Node* target) {
    engine::PersistentCall call;
    call.target = target;
    call.type = &engine::TypeOf<Receiver>();
    call.method = call.type->FindMethod("Ping");
    return call;
}

class InstantiateTest : public enginetest::EngineTest {
protected:
    // Canvas/{Templates (inactive)/Item/{Icon, Caption}, Outside, List}
    void SetUp() override {
        canvas = Eng().ActiveScene().AddRoot("Canvas");
        Node* templates = canvas->AddChild("Templates");
        // Switched off before Item gets its components, so the template's Card does not wake and
        // setup leaves no Awake line in the trace. The tests that compare the whole trace depend
        // on this.
        templates->SetActive(false);
        item = templates->AddChild("Item");
        item->SetLocalPosition({5, 3});
        item->SetLocalRotation(15);
        item->SetLocalScale({2, 2});
        Node* icon = item->AddChild("Icon");
        iconReceiver = icon->AddComponent<Receiver>();
        Node* caption = item->AddChild("Caption");
        // Caption is off by its own flag, which the copy keeps. Its Card therefore stays asleep
        // even where the copy's root wakes.
        caption->SetActive(false);
        Card* captionCard = caption->AddComponent<Card>();
        outside = canvas->AddChild("Outside");
        outsideReceiver = outside->AddComponent<Receiver>();
        list = canvas->AddChild("List");
        list->SetLocalPosition({100, 0});
        list->SetLocalRotation(90);

        card = item->AddComponent<Card>();
        card->count = 7;
        card->label = "ruby";
        card->values = {1, 2, 3};
        card->icon = icon;
        card->self = item;
        card->outside = outside;
        card->receiver = iconReceiver;
        card->peer = captionCard;
        // Mixes inner and outer nodes in one list, so remapping has to be decided per element and
        // not for the field as a whole.
        card->parts = {icon, outside, caption};
        card->unregistered = icon;
        // One call aims inside the template and one outside it: after copying, the first must
        // follow the copy and the second must still reach the same Outside node.
        card->onPing.persistent = {PingCall(icon), PingCall(outside)};
        // Leaves a line in the trace if it runs, so its absence there proves that the copy did not
        // take it over.
        card->onPing.AddListener([] { Record("runtime listener"); });
    }
    Node* canvas = nullptr;
    Node* item = nullptr;
    Node* outside = nullptr;
    Node* list = nullptr;
    Card* card = nullptr;
    Receiver* iconReceiver = nullptr;
    Receiver* outsideReceiver = nullptr;
};

TEST_F(InstantiateTest, ACopyHasTheTemplatesTreeAndFieldValues) {
    Node* copy = Eng().Instantiate(*item, list);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->Parent(), list);
    EXPECT_EQ(copy->Path(), "Canvas/List/Item");
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_EQ(copy->Child(0)->Name(), "Icon");
    EXPECT_EQ(copy->Child(1)->Name(), "Caption");
    EXPECT_FALSE(copy->Child(1)->ActiveSelf());
    ASSERT_NE(copy->Child(0)->GetComponent<Receiver>(), nullptr);
    // Both receivers have the same type, so comparing the pointers is what shows that the
    // component was duplicated and not shared.
    EXPECT_NE(copy->Child(0)->GetComponent<Receiver>(), iconReceiver);

    Card* c = copy->GetComponent<Card>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, card);
    EXPECT_EQ(c->count, 7);
    EXPECT_EQ(c->label, "ruby");
    EXPECT_EQ(c->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->GetNode(), copy);
    EXPECT_EQ(c->Type().name, "Card");
}

TEST_F(InstantiateTest, ReferencesInsideTheTemplatePointAtTheCopyAndOthersStay) {
    Node* copy = Eng().Instantiate(*item, list);
    Card* c = copy->GetComponent<Card>();
    Node* copyIcon = copy->Find("Icon");
    Node* copyCaption = copy->Find("Caption");

    EXPECT_EQ(c->icon.Get(), copyIcon);
    EXPECT_EQ(c->self.Get(), copy);
    EXPECT_EQ(c->outside.Get(), outside);
    EXPECT_EQ(c->receiver.Get(), copyIcon->GetComponent<Receiver>());
    EXPECT_EQ(c->peer.Get(), copyCaption->GetComponent<Card>());
    ASSERT_EQ(c->parts.size(), 3u);
    EXPECT_EQ(c->parts[0].Get(), copyIcon);
    EXPECT_EQ(c->parts[1].Get(), outside);
    EXPECT_EQ(c->parts[2].Get(), copyCaption);
    EXPECT_EQ(c->unregistered.Get(), item->Find("Icon")) << "only registered fields are remapped";

    // The template is untouched.
    EXPECT_EQ(card->icon.Get(), item->Find("Icon"));
    EXPECT_EQ(card->peer.Get(), item->Find("Caption")->GetComponent<Card>());

    // The wired calls follow the copy; runtime listeners stay with the original.
    EXPECT_EQ(c->onPing.PersistentCount(), 2u);
    EXPECT_EQ(c->onPing.RuntimeCount(), 0u);
    // Invoking the copy's event raises the counter on the copied icon and on the shared Outside
    // node. The template's icon stays at 0, which it would not if the target still pointed into
    // the template.
    c->onPing.Invoke();
    EXPECT_EQ(copyIcon->GetComponent<Receiver>()->pings, 1);
    EXPECT_EQ(iconReceiver->pings, 0);
    EXPECT_EQ(outsideReceiver->pings, 1);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "runtime listener"), 0);
}

TEST_F(InstantiateTest, TheCopyIsPlacedInTheParentsLocalSpaceAndWakesWhenActive) {
    Node* copy = Eng().Instantiate(*item, list);
    EXPECT_EQ(copy->LocalPosition(), (engine::Vec2{5, 3}));
    EXPECT_FLOAT_EQ(copy->LocalRotation(), 15);
    EXPECT_EQ(copy->LocalScale(), (engine::Vec2{2, 2}));
    const engine::Vec2 world = copy->WorldPosition();
    // List stands at (100, 0), turned by 90 degrees. The local position (5, 3) turns into (-3, 5),
    // and adding the list's position gives (97, 5).
    EXPECT_NEAR(world.x, 100 - 3, 1e-4f);
    EXPECT_NEAR(world.y, 5, 1e-4f);
    // Only the copy woke (the template sits under an inactive node); the inactive caption did not.
    EXPECT_EQ(Trace(), (Lines{"Card.Awake Canvas/List/Item"}));

    // Under an inactive parent the copy sleeps until that parent is switched on.
    Trace().clear();
    Node* shelf = canvas->AddChild("Shelf");
    shelf->SetActive(false);
    Node* sleeping = Eng().Instantiate(*item, shelf);
    EXPECT_TRUE(Trace().empty());
    shelf->SetActive(true);
    EXPECT_EQ(Trace(), (Lines{"Card.Awake Canvas/Shelf/Item"}));

    // Without a parent it becomes a root of the active scene.
    Node* root = Eng().Instantiate(*sleeping, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    // The new root goes to the end of the root list, behind Canvas.
    EXPECT_EQ(Eng().ActiveScene().Roots().back().get(), root);
}

TEST_F(InstantiateTest, ACopyStartsWithoutTheOriginalsRoutinesAndWithItsOwnLifecycle) {
    Node* live = Eng().Instantiate(*item, list);
    Card* original = live->GetComponent<Card>();
    original->StartRoutine(original->Idle());
    // After this frame the original's routine is suspended in its wait, so the copy below is taken
    // from a component with a live routine.
    Frames(1);
    Node* copy = Eng().Instantiate(*live, list);
    Card* c = copy->GetComponent<Card>();
    EXPECT_EQ(original->RunningRoutineCount(), 1);
    EXPECT_EQ(c->RunningRoutineCount(), 0);
    // Both items have the same name and parent, hence the same path. The frame marker written by
    // Frames stands between their two Awake lines, so finding this one last means the second item
    // woke too.
    EXPECT_EQ(Trace().back(), "Card.Awake Canvas/List/Item") << "a copy of a woken node wakes itself";
    // A copy of a rectangle keeps the rectangle as authored.
    Node* rectParent = canvas->AddChild("RectParent");
    rectParent->SetHasRect(true);
    Node* rectChild = rectParent->AddChild("Rect");
    rectChild->SetHasRect(true);
    // Equal anchors pin the rectangle to one point, the parent's top-left corner, instead of
    // stretching it.
    rectChild->EditRect().anchorMin = rectChild->EditRect().anchorMax = {0, 1};
    rectChild->SetAnchoredPosition({12, -7});
    Node* rectCopy = Eng().Instantiate(*rectChild, rectParent);
    EXPECT_EQ(rectCopy->AnchoredPosition(), (engine::Vec2{12, -7}));
    EXPECT_EQ(rectCopy->Rect().anchorMin, (engine::Vec2{0, 1}));
    // Both rectangles share one parent, so equal anchors and anchored positions must also give
    // equal world positions.
    EXPECT_EQ(rectCopy->WorldPosition(), rectChild->WorldPosition());
}

} // namespace

TIARA_REGISTER(Receiver)
TIARA_REGISTER(Card)
