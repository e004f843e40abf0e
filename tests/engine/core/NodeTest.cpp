// The node tree: finding nodes, sibling order, re-parenting and UI rectangle placement.

#include "engine/core/Node.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;
using enginetest::Record;
using enginetest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Checks the node tree: lookup by path and name, sibling order, changing parents and the placement
// of UI rectangles. BuildMenu sets up a small tree with an inactive branch for the lookup and
// parenting tests, while RectTest replaces it with a scaled canvas and builds rectangles through
// its Child helper. Marker writes enable and disable calls into the shared trace, which shows when
// a move switches a node off or on. Positions and matrices are compared within a tolerance, since
// they pass through float arithmetic.
class Marker : public engine::Behaviour {
    TIARA_COMPONENT(Marker)
public:
    void OnEnable() override { Record(GetNode()->Name() + ".OnEnable"); }
    void OnDisable() override { Record(GetNode()->Name() + ".OnDisable"); }
};

// The default suits world units. Near 1920 neighbouring floats are already about 1.2e-4 apart, so
// comparisons of rectangle sizes in canvas units pass a wider tolerance.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

// Compares the matrices and not rotation and scale, because different pairs can mean the same
// placement: a scale of (-1, -1) equals a turn by 180 degrees.
void ExpectSameMatrix(const engine::Affine& a, const engine::Affine& b) {
    EXPECT_NEAR(a.a, b.a, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.c, b.c, 1e-4f);
    EXPECT_NEAR(a.d, b.d, 1e-4f);
    EXPECT_NEAR(a.tx, b.tx, 1e-4f);
    EXPECT_NEAR(a.ty, b.ty, 1e-4f);
}

// Joins the names without a separator. With one-letter names, a character's place in the result is
// that child's sibling index.
std::string ChildNames(const Node& n) {
    std::string out;
    for (const auto& c : n.Children())
        out += c->Name();
    return out;
}

class NodeTest : public enginetest::EngineTest {
protected:
    // Canvas/{PopUps (inactive)/PopUpRate/Yes, Menu/{Play, Play2}}
    void BuildMenu() {
        canvas = Eng().ActiveScene().AddRoot("Canvas");
        Node* popUps = canvas->AddChild("PopUps");
        popUps->AddChild("PopUpRate")->AddChild("Yes");
        // Yes and PopUpRate keep their own active flags; they are inactive through this ancestor
        // alone.
        popUps->SetActive(false);
        Node* menu = canvas->AddChild("Menu");
        menu->AddChild("Play");
        // A second child of the same name, for the lookups that must settle on one of the two.
        menu->AddChild("Play");
    }
    Node* canvas = nullptr;
};

TEST_F(NodeTest, FindByPathIncludesInactiveNodes) {
    BuildMenu();
    Node* yes = canvas->Find("PopUps/PopUpRate/Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->Path(), "Canvas/PopUps/PopUpRate/Yes");
    // Active in the hierarchy needs the whole chain of ancestors to be on; ActiveSelf reads the
    // node's own flag.
    EXPECT_FALSE(yes->ActiveInHierarchy());
    EXPECT_TRUE(yes->ActiveSelf());

    EXPECT_EQ(canvas->Find(""), canvas);
    EXPECT_EQ(canvas->Find("."), canvas);
    EXPECT_EQ(canvas->Find("Menu/Nope"), nullptr);
    EXPECT_EQ(canvas->Find("Nope/Play"), nullptr);
    EXPECT_EQ(canvas->Find("Menu//Play"), canvas->Find("Menu/Play")) << "empty parts are skipped";
    EXPECT_EQ(canvas->Find("Menu/../PopUps"), canvas->Find("PopUps"));
    EXPECT_EQ(canvas->Find("Menu/Play"), canvas->Find("Menu")->Child(0))
        << "the first of two same-named children";
    EXPECT_EQ(canvas->FindChild("Yes"), nullptr) << "FindChild looks at direct children only";
    // Menu has two children, so index 2 is just past the end and gives null.
    EXPECT_EQ(canvas->Find("Menu")->Child(2), nullptr);
}

TEST_F(NodeTest, EngineFindSeesOnlyActiveNodesWhileFindPathSeesAll) {
    BuildMenu();
    Node* keeper = Eng().PersistentScene().AddRoot("SoundManager");

    // The node's own flag is on, so being turned down here shows that Engine::Find goes by the
    // state in the hierarchy.
    EXPECT_EQ(Eng().Find("Yes"), nullptr);
    EXPECT_EQ(Eng().Find("Canvas/PopUps/PopUpRate"), nullptr);
    EXPECT_EQ(Eng().FindPath("Canvas/PopUps/PopUpRate/Yes"), canvas->Find("PopUps/PopUpRate/Yes"));
    EXPECT_EQ(Eng().Find("Canvas/Menu/Play"), canvas->Find("Menu/Play"));
    EXPECT_EQ(Eng().Find("Play"), canvas->Find("Menu")->Child(0));
    EXPECT_EQ(Eng().Find("SoundManager"), keeper) << "nodes kept across loads are found too";
    EXPECT_EQ(Eng().FindPath("SoundManager"), keeper);
    EXPECT_EQ(Eng().FindPath("Nope/Play"), nullptr);

    // An inactive first match is passed over for an active one further on.
    canvas->Find("Menu")->Child(0)->SetActive(false);
    // With the first Play off, the search goes on to its sibling instead of giving up at the first
    // name that fits.
    EXPECT_EQ(Eng().Find("Play"), canvas->Find("Menu")->Child(1));
    canvas->Find("PopUps")->SetActive(true);
    EXPECT_EQ(Eng().Find("Yes"), canvas->Find("PopUps/PopUpRate/Yes"));
}

TEST_F(NodeTest, SetSiblingIndexMovesOneNodeAndClampsTheIndex) {
    struct Case {
        const char* node;
        int index;
        const char* order;
    };
    // The index is the node's place after the move, so it counts the siblings without the node.
    // Moving B to 2 takes it out, leaving ACD, and puts it back at place 2: ACBD. An index of 99
    // is cut to 3, the last place, and -5 is raised to 0.
    const Case cases[] = {{"D", 0, "DABC"}, {"A", 3, "BCDA"}, {"A", 99, "BCDA"}, {"C", -5, "CABD"},
                          {"B", 1, "ABCD"}, {"B", 2, "ACBD"}, {"C", 1, "ACBD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " to " + std::to_string(c.index));
        Node* parent = Eng().ActiveScene().AddRoot("Parent");
        for (const char* name : {"A", "B", "C", "D"})
            parent->AddChild(name);
        Node* moved = parent->FindChild(c.node);
        moved->SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(*parent), c.order);
        // Reads the expected order at the reported index, which must give back the moved node's
        // own letter.
        EXPECT_EQ(std::string(1, c.order[moved->SiblingIndex()]), c.node);
        // Removed at once, because Destroy would wait for the end of a frame and no frame runs
        // here.
        Eng().DestroyImmediate(parent);
    }
    Node* parent = Eng().ActiveScene().AddRoot("Parent");
    for (const char* name : {"A", "B", "C"})
        parent->AddChild(name);
    parent->FindChild("C")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*parent), "CAB");
    parent->FindChild("C")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(*parent), "ABC");

    // Roots of a scene have an order too.
    Node* other = Eng().ActiveScene().AddRoot("Other");
    other->SetAsFirstSibling();
    EXPECT_EQ(Eng().ActiveScene().Roots().front().get(), other);
}

TEST_F(NodeTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Node* parent = Eng().ActiveScene().AddRoot("Parent");
    parent->SetLocalPosition({10, 5});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2});

    Node* kept = Eng().ActiveScene().AddRoot("Kept");
    kept->SetLocalPosition({12, 5});
    kept->SetLocalRotation(30);
    kept->SetParent(parent, true);
    EXPECT_EQ(kept->Parent(), parent);
    ExpectNear(kept->WorldPosition(), {12, 5});
    EXPECT_NEAR(kept->WorldRotation(), 30, 1e-3f);
    ExpectNear(kept->WorldScale(), {1, 1});
    // The node lies (2, 0) from the parent. Undoing the 90 degree turn gives (0, -2), and undoing
    // the scale of 2 gives (0, -1). The rotation becomes 30 - 90 = -60 and the scale 1 / 2.
    ExpectNear(kept->LocalPosition(), {0, -1});
    EXPECT_NEAR(kept->LocalRotation(), -60, 1e-3f);
    ExpectNear(kept->LocalScale(), {0.5f, 0.5f});

    Node* local = Eng().ActiveScene().AddRoot("Local");
    local->SetLocalPosition({12, 5});
    local->SetParent(parent, false);
    ExpectNear(local->LocalPosition(), {12, 5});
    // The untouched local position (12, 5) is scaled to (24, 10), turned by 90 degrees to (-10,
    // 24) and then moved by the parent's (10, 5), which gives (0, 29).
    ExpectNear(local->WorldPosition(), {-10 + 10, 24 + 5});

    // Back to a root: the world placement stays.
    kept->SetParent(nullptr, true);
    EXPECT_EQ(kept->Parent(), nullptr);
    // The root has no parent transform to undo, so the local values are the world values again, as
    // they were before the first move.
    ExpectNear(kept->LocalPosition(), {12, 5});
    EXPECT_NEAR(kept->LocalRotation(), 30, 1e-3f);
}

TEST_F(NodeTest, SetParentKeepsTheWorldPlacementUnderScaledAndMirroredParents) {
    struct Case {
        const char* what;
        Vec2 parentPos;
        float parentRot;
        Vec2 parentScale;
        float childRot;
    };
    // A child's position, rotation and scale cannot express shear, which a turned child under an
    // unevenly scaled parent would need. The stretched parent therefore has an unturned child, and
    // the cases with turned children use scales of equal size on both axes, differing in sign at
    // most.
    const Case cases[] = {
        {"stretched parent", {1, 2}, 0, {2, 1}, 0},
        {"mirrored parent", {0, 0}, 0, {-1, 1}, 30},
        {"mirrored and turned parent", {3, -1}, 45, {-2, 2}, -20},
        {"upside-down parent", {0, 0}, 180, {1, -1}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Eng().ActiveScene().AddRoot("Parent");
        parent->SetLocalPosition(c.parentPos);
        parent->SetLocalRotation(c.parentRot);
        parent->SetLocalScale(c.parentScale);
        Node* child = Eng().ActiveScene().AddRoot("Child");
        child->SetLocalPosition({3, 1});
        child->SetLocalRotation(c.childRot);
        // Taken while the child is still a root; after SetParent the matrix is worked out through
        // the new parent.
        const engine::Affine before = child->LocalToWorld();
        child->SetParent(parent, true);
        ExpectSameMatrix(child->LocalToWorld(), before);
        Eng().DestroyImmediate(parent);
    }
}

TEST_F(NodeTest, SetParentRefusesToMoveANodeUnderItself) {
    BuildMenu();
    Node* menu = canvas->Find("Menu");
    engine::LogCapture log;
    // Moving Menu below its own child would close a loop and cut both off from the tree. Naming
    // Menu as its own parent is refused in the same way, with the same message.
    menu->SetParent(menu->Child(0));
    menu->SetParent(menu);
    EXPECT_EQ(menu->Parent(), canvas);
    EXPECT_EQ(log.Count("cannot move Canvas/Menu under its own descendant"), 2u);
}

TEST_F(NodeTest, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    BuildMenu();
    Node* play = canvas->Find("Menu/Play");
    play->AddComponent<Marker>();
    // Clears the OnEnable that came with adding the component to an active node, leaving just the
    // effects of the two moves.
    Trace().clear();
    play->SetParent(canvas->Find("PopUps"), false);
    EXPECT_FALSE(play->ActiveInHierarchy());
    play->SetParent(canvas->Find("Menu"), false);
    EXPECT_EQ(Trace(), (Lines{"Play.OnDisable", "Play.OnEnable"}));
    // The other Play moved up to index 0 when this one left, so coming back at the end gives index
    // 1.
    EXPECT_EQ(canvas->Find("Menu")->Child(1), play) << "a moved node becomes the last child";
}

// The canvas: 1920 x 1080 canvas units, 108 of them to a world unit, centred on the origin.
class RectTest : public NodeTest {
protected:
    void SetUp() override {
        canvas = Eng().ActiveScene().AddRoot("Canvas");
        canvas->SetHasRect(true);
        canvas->SetSizeDelta({1920, 1080});
        canvas->SetLocalScale({1.0f / 108, 1.0f / 108});
    }
    // Writes the values straight into the rectangle through the reference EditRect returns. The
    // nodes share the name "R", so callers keep the returned pointer instead of looking nodes up
    // by name.
    Node* Child(Node* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        Node* n = parent->AddChild("R");
        n->SetHasRect(true);
        engine::RectData& r = n->EditRect();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return n;
    }
};

TEST_F(RectTest, AnchorsPivotAndPositionPlaceAChildOnTheCanvas) {
    struct Case {
        const char* what;
        // pos is the offset of the pivot from the point the anchors and pivot pick in the parent.
        // size is added to the span between the anchors, so for a stretched axis it is the
        // difference from the parent's size and may be negative.
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Vec2 world;    // in canvas units (divided by 108 below)
        Vec2 rectSize; // in canvas units
    };
    // With the origin in the middle, the canvas reaches from (-960, -540) to (960, 540). The
    // bottom-right case starts at (960, -540) and moves by (-100, 50) to (860, -490). With
    // margins, the size is 1920 - 40 = 1880 by 1080 - 20 = 1060, and the low-left pivot lands at
    // (-960 + 20, -540 + 10) = (-940, -530). The bottom bar stretches in x alone, so its height is
    // simply 100.
    const Case cases[] = {
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}, {-960, 540}, {100, 100}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {100, 100}},
        {"bottom-right, moved in", {1, 0}, {1, 0}, {1, 0}, {-100, 50}, {200, 80}, {860, -490}, {200, 80}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}},
        {"stretch with margins, pivot low-left",
         {0, 0},
         {1, 1},
         {0, 0},
         {20, 10},
         {-40, -20},
         {-940, -530},
         {1880, 1060}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 100}, {0, -520}, {1920, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Child(canvas, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        ExpectNear(n->WorldPosition(), c.world / 108.0f);
        ExpectNear(n->RectSize(), c.rectSize, 1e-2f);
    }
}

TEST_F(RectTest, CornersAndNestedRectanglesFollowTheParents) {
    Node* stretched = Child(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Vec2 corners[4];
    stretched->WorldCorners(corners);
    const float w = 960.0f / 108, h = 540.0f / 108;
    // The corners come clockwise from the bottom left: bottom left, top left, top right, bottom
    // right.
    ExpectNear(corners[0], {-w, -h});
    ExpectNear(corners[1], {-w, h});
    ExpectNear(corners[2], {w, h});
    ExpectNear(corners[3], {w, -h});

    // A 100 x 100 box in the top-left corner, and a centred child inside it.
    Node* box = Child(canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    Node* inner = Child(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The box has its top-left corner at (-960, 540) and is 100 wide and high, so its middle is
    // (-910, 490).
    ExpectNear(inner->WorldPosition(), Vec2{-910, 490} / 108.0f);
    box->SetAnchoredPosition({300, -200});
    ExpectNear(inner->WorldPosition(), Vec2{-610, 290} / 108.0f);

    // Placing a rectangle by position writes its anchored position.
    inner->SetWorldPosition(Vec2{-960, 540} / 108.0f);
    // The box has moved and its centre is now (-610, 290). Reaching (-960, 540) from there takes
    // an offset of (-350, 250).
    ExpectNear(inner->AnchoredPosition(), {-350, 250}, 1e-2f);

    // A size along one axis whatever the anchors.
    stretched->SetSizeWithCurrentAnchors(0, 500);
    EXPECT_NEAR(stretched->RectSize().x, 500, 1e-3f);
    // Axis 0 is x. The anchors already span 1920, so a width of 500 needs a size delta of 500 -
    // 1920 = -1420.
    EXPECT_NEAR(stretched->SizeDelta().x, 500 - 1920, 1e-3f);
}

TEST_F(RectTest, AWalkDownTheTreeFindsWhatEachNodeFindsByClimbing) {
    // Stretched, cornered and plain nodes mixed, a plain node between two rectangles included.
    Node* panel = Child(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -20}, {-200, -100});
    Node* bar = Child(panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-40, 120});
    Node* icon = Child(bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-15, 0}, {90, 90});
    // Has no rectangle of its own, so the stretched node below it has no parent rectangle to
    // measure its anchors against.
    Node* plain = icon->AddChild("Plain");
    plain->SetLocalPosition({3, 4});
    plain->SetLocalScale({2, 0.5f});
    plain->SetLocalRotation(30);
    Node* underPlain = Child(plain, {0, 0}, {1, 1}, {0, 0}, {5, 5}, {40, 20});
    Node* deep = Child(underPlain, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.2f, 0.8f}, {1, 2}, {3, 4});
    deep->SetLocalRotation(-45);

    for (Node* n : {canvas, panel, bar, icon, plain, underPlain, deep}) {
        SCOPED_TRACE(n->Name());
        const Node* parent = n->Parent();
        // Kept in a local variable because known points at it, so it must outlive both calls that
        // take the pointer.
        const engine::Rect parentRect = parent ? parent->LocalRect() : engine::Rect{};
        // Null covers two cases: a node without a parent, and a parent that is not a rectangle.
        const engine::Rect* known = parent && parent->HasRect() ? &parentRect : nullptr;
        // The first form is handed the parent's rectangle, as a walk down the tree would have it
        // ready; the second works from the node alone. Both must describe the same placement.
        const engine::Affine walked = n->LocalMatrixIn(known), climbed = n->LocalMatrix();
        ExpectNear(walked.Apply({0, 0}), climbed.Apply({0, 0}));
        // The origin compares the translation alone; a point away from it brings in rotation and
        // scale as well.
        ExpectNear(walked.Apply({7, -3}), climbed.Apply({7, -3}));
        const engine::Rect a = n->LocalRectIn(known), b = n->LocalRect();
        ExpectNear({a.x, a.y}, {b.x, b.y});
        ExpectNear({a.w, a.h}, {b.w, b.h});
    }
}

} // namespace

TIARA_REGISTER(Marker)
