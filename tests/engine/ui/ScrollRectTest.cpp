// Scroll views, event triggers and buttons inside them, driven through injected pointer events.

#include "engine/ui/ScrollRect.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/platform/HeadlessFixture.h"

namespace engine::testing {
namespace {

// A 400 x 400 viewport whose content is 400 x 1200, its top edge at the viewport's top edge, with a
// button as the first item.
const char* kScrollView = R"(
    {"name": "Scroll", "rect": {"size": [400, 400]},
     "components": [{"type": "Image", "color": [0.2, 0.2, 0.2, 1]}, {"type": "Mask"},
                    {"type": "ScrollRect", "content": "Canvas/Scroll/Content", "horizontal": false}],
     "children": [
        {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 1200]},
         "children": [
            {"name": "Item0", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -20], "size": [300, 160]},
             "components": [{"type": "Image"}, {"type": "Button"}]}
         ]}
     ]})";

// The fixture loads the scroll view before each test and keeps its two working nodes at hand.
// Tests inject pointer events or set the normalized position, let frames run so the input is
// handled, then read back how far the content has moved.
class ScrollRectTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoadScene(CanvasScene(kScrollView));
        Frames();
        scroll = Find("Canvas/Scroll")->GetComponent<ScrollRect>();
        content = Find("Canvas/Scroll/Content");
    }
    // Turns canvas units measured from the middle of the screen, y up, into pointer coordinates, y
    // down. P(0, -100) is (960, 640), a point 100 units below the middle.
    static Vec2 P(float x, float y) { return {960 + x, 540 - y}; }
    // The content hangs by its top edge, so 0 means the top is showing and larger values mean it
    // has moved up. The furthest it goes is 1200 - 400 = 800.
    float ContentY() const { return content->AnchoredPosition().y; }

    // Both point into the scene loaded by SetUp, which owns them. A test that loads another scene
    // must look up its own nodes instead.
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndSetsTheContentPlace) {
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4) << "top edges together: showing the top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 800, 1e-3) << "bottom edges together: moved up by 1200 - 400";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4);
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4) << "clamped to 0..1";
}

TEST_F(ScrollRectTest, PointerDragsTheContentAndStopsAtTheEnds) {
    int changes = 0;
    scroll->onValueChanged.AddListener([&] { ++changes; });
    Input::InjectPointerDown(P(0, -100));
    Input::InjectPointerMove(P(0, -80));
    // The distance counts from the press at -100, not from the move before: 100 - (-100) = 200.
    // Travel made before the drag was recognised is therefore not lost.
    Input::InjectPointerMove(P(40, 100)); // up by 200 canvas units, sideways ignored
    Frames();
    EXPECT_NEAR(ContentY(), 200, 1e-2) << "the content stays under the pointer from where it was pressed";
    EXPECT_NEAR(content->AnchoredPosition().x, 0, 1e-4) << "horizontal scrolling is off";
    EXPECT_GT(changes, 0);
    // 2100 units above the press, far more than the 800 the content can travel, so the clamp
    // decides the result.
    Input::InjectPointerMove(P(0, 2000));
    Frames();
    EXPECT_NEAR(ContentY(), 800, 1e-2) << "clamped at the bottom of the content";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4);
    Input::InjectPointerMove(P(0, -3000));
    Input::InjectPointerUp(P(0, -3000));
    Frames();
    EXPECT_NEAR(ContentY(), 0, 1e-2) << "and at the top";
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, DragStartedOnAButtonScrollsInsteadOfClicking) {
    auto* button = Find("Canvas/Scroll/Content/Item0")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const Vec2 at = CenterOf("Canvas/Scroll/Content/Item0");
    Tap(at);
    EXPECT_EQ(clicks, 1) << "a tap on an item is the item's";
    Input::InjectPointerDown(at);
    // Screen y grows downwards, so -150 moves the pointer up and the content follows by +150. The
    // press began on the button, yet the scroll view takes the gesture over.
    Input::InjectPointerMove(at + Vec2{0, -150});
    Input::InjectPointerUp(at + Vec2{0, -150});
    Frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(ContentY(), 150, 1e-2);
    EXPECT_NEAR(Find("Canvas/Scroll/Content/Item0")->LocalScale().x, 1.0f, 1e-5)
        << "the press feedback is undone";
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheViewportCannotBeTapped) {
    auto* button = Find("Canvas/Scroll/Content/Item0")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    scroll->SetVerticalNormalizedPosition(0.5f); // the item is now 400 units above the viewport
    Frames();
    // The item's centre has gone from 100 to 500 units above the middle, which is screen y 40.
    // That is still on the screen but outside the viewport, whose top edge is at 200, so the mask
    // has to reject the tap.
    Tap(CenterOf("Canvas/Scroll/Content/Item0"));
    EXPECT_EQ(clicks, 0) << "the mask hides it from the pointer as well";
}

// Each kind of event sets a different alpha, so the value read after a step tells which call ran
// last.
TEST_F(ScrollRectTest, EventTriggerRunsTheCallsWiredForEachKind) {
    LoadScene(CanvasScene(R"(
        {"name": "Pad", "rect": {"size": [300, 300]},
         "components": [{"type": "Image"}, {"type": "CanvasGroup"}, {"type": "EventTrigger",
            "pointerDown": [{"target": "Canvas/Pad", "component": "CanvasGroup", "method": "SetAlpha", "arg": 0.8}],
            "beginDrag": [{"target": "Canvas/Pad", "component": "CanvasGroup", "method": "SetAlpha", "arg": 0.5}],
            "endDrag": [{"target": "Canvas/Pad", "component": "CanvasGroup", "method": "SetAlpha", "arg": 0.25}],
            "pointerClick": [{"target": "Canvas/Pad", "component": "CanvasGroup", "method": "SetAlpha", "arg": 0.1}]}]})"));
    Frames();
    auto* group = Find("Canvas/Pad")->GetComponent<CanvasGroup>();
    Input::InjectPointerDown(P(0, 0));
    Frames();
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    Input::InjectPointerMove(P(50, 0));
    Frames();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Input::InjectPointerUp(P(50, 0));
    Frames();
    // The click would have set 0.1, so 0.25 shows that the end of the drag had the last word.
    EXPECT_FLOAT_EQ(group->alpha, 0.25f) << "a drag ends without a click";
    // The press sets 0.8 first and the click then replaces it with 0.1.
    Tap(P(0, 0));
    EXPECT_FLOAT_EQ(group->alpha, 0.1f);
}

} // namespace
} // namespace engine::testing
