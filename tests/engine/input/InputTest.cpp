// Pointer routing through the real input pipeline: injected presses are queued, routed in step 3
// to the topmost hit element and bubbled to the nearest handler.

#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/HeadlessFixture.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

/// Records every pointer event it gets, as "Kind@node".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    TIARA_COMPONENT(PointerProbe)
public:
    // Holds the bare kind, such as "Down", in order of arrival, so a test can compare a whole
    // sequence at once. Which node was hit is read from `last`.
    std::vector<std::string> events;
    // A copy of the newest event. One tap overwrites it several times: after Down, Up and Click it
    // holds the data of the Click.
    PointerEvent last;
    void Note(const char* kind, const PointerEvent& e) {
        events.push_back(kind);
        last = e;
    }
    void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("EndDrag", e); }
};

/// Only hears clicks, to show the other events pass it by.
class ClickProbe : public Component, public IPointerClickHandler {
    TIARA_COMPONENT(ClickProbe)
public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

class KeyProbe : public Behaviour {
    TIARA_COMPONENT(KeyProbe)
public:
    // Gets one entry per Update, so an index into it tells the frame, counted from the first
    // Update after the component was added.
    std::vector<bool> backDown;
    void Update() override { backDown.push_back(Input::GetKeyDown(Key::Back)); }
};

using Events = std::vector<std::string>;

// `probe` is null until TargetUnder has run; tests that load their own scene don't use it. P flips
// y because output points run downwards: P(120, 0) is (1080, 540) and P(10, 10) is (970, 530). Its
// constants hold for the 1920 x 1080 output and no other size.
class InputTest : public HeadlessTest {
protected:
    /// A canvas point (x right, y up from the centre) on the 1920 x 1080 output.
    static Vec2 P(float x, float y) { return {960 + x, 540 - y}; }

    // A 400 x 400 target with a probe, and an overlay above it given by `overlay` (a JSON node).
    void TargetUnder(const std::string& overlay) {
        // The Label covers x from -100 to 100 and y from -50 to 50, inside the Target's -200 to
        // 200. So a tap at (0, 0) lands on the Label, and one at (120, 0) on the Target itself.
        std::string scene =
            R"({"name": "Target", "rect": {"size": [400, 400]}, "components": [{"type": "Image"}],
                               "children": [{"name": "Label", "rect": {"size": [200, 100]}, "components": [{"type": "Image"}]}]})";
        // The overlay follows the Target in the list of siblings, which puts it on top. The comma
        // is added only with an overlay, since JSON allows none after the last element.
        if (!overlay.empty()) scene += "," + overlay;
        LoadScene(CanvasScene(scene));
        // The probe is attached after loading, and `probe` then points at this new one, so each
        // case in a loop starts with an empty event list.
        probe = Find("Canvas/Target")->AddComponent<PointerProbe>();
        Frames();
    }
    PointerProbe* probe = nullptr;
};

TEST_F(InputTest, TapGoesToTheTopmostElementAndOnlyWhatIsHitAndActive) {
    struct Case {
        const char* name;
        const char* overlay;
        bool reachesTarget;
    };
    // Every case is tapped at (120, 0). An 800 x 800 overlay reaches from -400 to 400 and covers
    // that point. The 900 x 100 bar covers it upright (x from -450 to 450), but turned by 90
    // degrees it spans only x from -50 to 50 and misses it. The Side overlay starts at x = 450.
    const Case cases[] = {
        {"no overlay", "", true},
        {"an overlay takes the tap",
         R"({"name": "PopUp", "rect": {"size": [800, 800]}, "components": [{"type": "Image"}]})", false},
        {"an inactive overlay is not hit",
         R"({"name": "PopUp", "active": false, "rect": {"size": [800, 800]}, "components": [{"type": "Image"}]})",
         true},
        {"raycastTarget false lets the tap through",
         R"({"name": "Glow", "rect": {"size": [800, 800]}, "components": [{"type": "Image", "raycastTarget": false}]})",
         true},
        {"a disabled image is not hit",
         R"({"name": "Glow", "rect": {"size": [800, 800]}, "components": [{"type": "Image"}]})", true},
        {"a group that does not block raycasts hides its subtree",
         R"({"name": "Group", "rect": {"size": [800, 800]}, "components": [{"type": "CanvasGroup", "blocksRaycasts": false}],
            "children": [{"name": "Cover", "rect": {"size": [800, 800]}, "components": [{"type": "Image"}]}]})",
         true},
        {"an overlay beside the target does not cover it",
         R"({"name": "Side", "rect": {"pos": [600, 0], "size": [300, 300]}, "components": [{"type": "Image"}]})",
         true},
        {"an overlay turned away from the point misses it",
         R"({"name": "Bar", "rotation": 90, "rect": {"pos": [0, 0], "size": [900, 100]}, "components": [{"type": "Image"}]})",
         true},
        {"the same overlay upright takes it",
         R"({"name": "Bar", "rect": {"pos": [0, 0], "size": [900, 100]}, "components": [{"type": "Image"}]})",
         false},
        {"a transparent overlay still takes the tap",
         R"({"name": "Blocker", "rect": {"size": [800, 800]}, "components": [{"type": "Image", "color": [0, 0, 0, 0]}]})",
         false},
        {"so does one whose group is faded out",
         R"({"name": "Group", "rect": {"size": [800, 800]}, "components": [{"type": "CanvasGroup", "alpha": 0}],
            "children": [{"name": "Cover", "rect": {"size": [800, 800]}, "components": [{"type": "Image"}]}]})",
         false},
        {"an overlay scaled to nothing is not hit",
         R"({"name": "PopUp", "scale": 0, "rect": {"size": [800, 800]}, "components": [{"type": "Image"}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetUnder(c.overlay);
        // The JSON of this case is that of a plain overlay that would take the tap; what makes it
        // differ is switching the component off here, after loading. The match is by the case's
        // name, so renaming the case means changing this string too.
        if (std::string(c.name) == "a disabled image is not hit")
            Find("Canvas/Glow")->GetComponent<Image>()->SetEnabled(false);
        // The point lies inside the target, off the turned bar (which then runs vertically through x = 0).
        Tap(P(120, 0));
        // Compares the whole sequence, so a tap that delivers only some of its events, or delivers
        // them in another order, fails as well.
        if (c.reachesTarget)
            EXPECT_EQ(probe->events, (Events{"Down", "Up", "Click"}));
        else
            EXPECT_TRUE(probe->events.empty());
    }
}

TEST_F(InputTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    TargetUnder("");
    auto* label = Find("Canvas/Target/Label");
    auto* clicks = label->AddComponent<ClickProbe>();
    Tap(P(0, 0)); // on the label
    // The handler is looked up for each kind of event on its own: the click stops at the Label,
    // which handles it, while down and up have no handler there and go on to the parent.
    EXPECT_EQ(clicks->clicks, 1) << "the label handles clicks itself";
    EXPECT_EQ(probe->events, (Events{"Down", "Up"})) << "down and up bubble past it to the target";
    // Bubbling changes who hears the event, not what it says: the probe sits on the Target, yet
    // both nodes in the event are the Label under the pointer.
    EXPECT_EQ(probe->last.hitNode.Get(), label);
    EXPECT_EQ(probe->last.pressNode.Get(), label);
}

TEST_F(InputTest, DragStartsPastTheThresholdAndEndsAtThePressedObjectOutsideIt) {
    // Other covers x from 450 to 750 and the Target ends at 200, so the point (600, 0) used below
    // is on Other and clear of the Target.
    TargetUnder(
        R"({"name": "Other", "rect": {"pos": [600, 0], "size": [300, 300]}, "components": [{"type": "Image"}]})");
    auto* other = Find("Canvas/Other")->AddComponent<PointerProbe>();
    Input::InjectPointerDown(P(0, 0));
    Input::InjectPointerMove(P(Input::kDragThreshold - 3, 0));
    Frames();
    EXPECT_EQ(probe->events, (Events{"Down"})) << "a small wobble is not a drag";
    // The first move crosses the threshold and yields BeginDrag and a Drag; the second yields one
    // more Drag. Both are queued before a single frame, which shows that moves are not merged into
    // one.
    Input::InjectPointerMove(P(Input::kDragThreshold + 5, 0));
    Input::InjectPointerMove(P(600, 0));
    Frames();
    EXPECT_EQ(probe->events, (Events{"Down", "BeginDrag", "Drag", "Drag"}));
    EXPECT_NEAR(probe->last.canvasPosition.x, 960 + 600, 0.01);
    // The delta runs from the previous move, not from the press or the last frame: 600 less the
    // threshold + 5. The press position stays at 960, the centre, however far the pointer goes.
    EXPECT_NEAR(probe->last.canvasDelta.x, 600 - (Input::kDragThreshold + 5), 0.01);
    EXPECT_NEAR(probe->last.pressPosition.x, 960, 0.01);
    Input::InjectPointerUp(P(600, 0));
    Frames();
    EXPECT_EQ(probe->events, (Events{"Down", "BeginDrag", "Drag", "Drag", "Up", "EndDrag"}))
        << "released over another object: up and drag end still come here, and no click";
    EXPECT_TRUE(other->events.empty());
    // The hit node follows the pointer to Other, although the event is delivered to the object
    // that was pressed.
    EXPECT_EQ(probe->last.hitNode.Get(), Find("Canvas/Other"));
}

TEST_F(InputTest, ClickOnlyWhenReleasedOverThePressedObject) {
    LoadScene(CanvasScene(R"(
        {"name": "A", "rect": {"size": [400, 400]}, "components": [{"type": "Image"}]},
        {"name": "B", "rect": {"pos": [600, 0], "size": [300, 300]}, "components": [{"type": "Image"}]})"));
    auto* a = Find("Canvas/A")->AddComponent<ClickProbe>();
    auto* b = Find("Canvas/B")->AddComponent<ClickProbe>();
    Frames();
    // A covers x up to 200 and B starts at 450, so this presses A and releases over B. A click
    // needs both on the same object, so neither counts one.
    Input::InjectPointerDown(P(0, 0));
    Input::InjectPointerUp(P(600, 0));
    Frames();
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(b->clicks, 0);
    // Nothing above drags, so wandering off and coming back is still a click on A.
    Input::InjectPointerDown(P(0, 0));
    Input::InjectPointerMove(P(600, 0));
    Input::InjectPointerUp(P(10, 10));
    Frames();
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 0);
}

TEST_F(InputTest, APressThatBecameADragIsNoClick) {
    TargetUnder("");
    Input::InjectPointerDown(P(0, 0));
    Input::InjectPointerMove(P(100, 0));
    Input::InjectPointerUp(P(10, 10));
    Frames();
    // The second Drag comes from the release, which is at (10, 10) and not at the last move's
    // (100, 0). The release is back over the pressed object, but the drag has already ruled out a
    // click.
    EXPECT_EQ(probe->events, (Events{"Down", "BeginDrag", "Drag", "Drag", "Up", "EndDrag"}));
}

TEST_F(InputTest, ButtonClicksShrinksWhilePressedAndIgnoresTapsWhenNotInteractable) {
    // The click is wired twice, here in the scene data and below with AddListener. One tap must
    // run both: the fill amount becomes 0.5 and the counter goes to 1.
    LoadScene(CanvasScene(R"(
        {"name": "Play", "rect": {"size": [300, 150]}, "components": [{"type": "Image"}, {"type": "Button",
            "onClick": [{"target": "Canvas/Play", "component": "Image", "method": "SetFillAmount", "arg": 0.5}]}]})"));
    Frames();
    Node* play = Find("Canvas/Play");
    auto* button = play->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const Vec2 at = CenterOf("Canvas/Play");
    Input::InjectPointerDown(at);
    Frames();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NEAR(play->LocalScale().x, 0.95f, 1e-5) << "a press shows at once";
    Input::InjectPointerUp(at);
    Frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(play->LocalScale().x, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(play->GetComponent<Image>()->fillAmount, 0.5f) << "the call wired in the scene file ran";

    // The counter stays at 1 from the first tap, and the scale of 1.0 shows that a button that is
    // off is not left shrunk either.
    button->SetInteractable(false);
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(play->LocalScale().x, 1.0f, 1e-5);

    // The button itself is switched on again first, so that the group alone can be what stops the
    // next tap. The group sits on the button's own node, so it counts for that node too.
    button->SetInteractable(true);
    play->AddComponent<CanvasGroup>()->interactable = false;
    Tap(at);
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables the buttons in it";
}

TEST_F(InputTest, InjectedEventsWaitForStepThreeOfTheNextFrame) {
    TargetUnder("");
    Input::InjectPointerDown(P(0, 0));
    EXPECT_TRUE(probe->events.empty()) << "queued, not delivered at once";
    Frames();
    EXPECT_EQ(probe->events, (Events{"Down"}));
}

TEST_F(InputTest, BackKeyIsDownForExactlyTheFrameItWentDown) {
    LoadScene(CanvasScene(""));
    Node* n = Find("Canvas");
    auto* keys = n->AddComponent<KeyProbe>();
    Frames();
    Input::InjectKey(Key::Back);
    Frames(2);
    // One entry per frame: before the injection, the frame that took the key, and the one after.
    // InjectKey holds press and release together, which is why GetKey is false by now.
    EXPECT_EQ(keys->backDown, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Input::GetKey(Key::Back)) << "pressed and released";
}

TEST_F(InputTest, LetterboxedScreenPointsMapToTheSameElements) {
    // The 16:9 canvas is fitted to the width of 1000: it is 562.5 high, which leaves bars of
    // 218.75 above and below. P does not apply to this output, so the points below are given
    // directly.
    Start(1000, 1000);
    // Anchored to the top left, the Corner's 100 canvas units are about 52 output pixels. It
    // covers x from 0 to 52 and y from 219 to 271, which takes in the tap at (20, 240).
    TargetUnder(
        R"({"name": "Corner", "rect": {"anchor": [0, 1], "pivot": [0, 1], "pos": [0, 0], "size": [100, 100]}, "components": [{"type": "Image"}]})");
    auto* corner = Find("Canvas/Corner")->AddComponent<ClickProbe>();
    Tap(Camera::Main().NodeCenterScreen(*Find("Canvas/Target")));
    EXPECT_EQ(probe->events, (Events{"Down", "Up", "Click"}));
    // The canvas's top-left corner sits below the bar: about (0, 219) on a square output.
    Tap({20, 240});
    EXPECT_EQ(corner->clicks, 1);
    Tap({20, 100});
    EXPECT_EQ(corner->clicks, 1) << "a tap on the bar hits nothing";
    EXPECT_EQ(Input::Get().Raycast({20, 100}), nullptr);
}

} // namespace
} // namespace engine::testing
