// Element rectangles in screen pixels through the parent chain, the canvas scale and world canvases.
#include "tests/engine/ui/UiFixture.h"

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PageScroller.h"

namespace eng::test {
namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pos, sizeDelta, pivot;
    Rect expected;  // screen pixels
};

class NestedRect : public UiTest, public ::testing::WithParamInterface<RectCase> {};

// Canvas at scale 2 (540 x 960 units on the 1080 x 1920 screen); a panel stretched with a 20-unit margin
// covers pixels 40..1040 x 40..1880; the element sits in the panel.
TEST_P(NestedRect, ScreenRectFollowsAnchorsPivotAndScale) {
    const RectCase& k = GetParam();
    Canvas& c = canvas("Canvas", 2);
    RectTransform& panel = element(c, "Panel", {0, 0}, {1, 1}, {}, {-40, -40});
    expectRect(panel.screenRect(), {40, 40, 1000, 1840});
    RectTransform& e = element(panel, "E", k.anchorMin, k.anchorMax, k.pos, k.sizeDelta, k.pivot);
    expectRect(e.screenRect(), k.expected);
    EXPECT_FLOAT_EQ(e.size().x * 2, k.expected.width);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, NestedRect,
    ::testing::Values(
        RectCase{"TopLeft", {0, 1}, {0, 1}, {10, -10}, {100, 50}, {0, 1}, {60, 1760, 200, 100}},
        RectCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}, {0.5f, 0.5f}, {440, 860, 200, 200}},
        RectCase{"BottomStretch", {0, 0}, {1, 0}, {0, 20}, {-100, 60}, {0.5f, 0}, {140, 80, 800, 120}},
        RectCase{"RightMiddle", {1, 0.5f}, {1, 0.5f}, {-5, 30}, {80, 40}, {1, 0.5f}, {870, 980, 160, 80}},
        RectCase{"InnerQuarter", {0.25f, 0.25f}, {0.75f, 0.75f}, {10, 0}, {}, {0, 0}, {310, 500, 500, 920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, GrandchildAndTransformScaleRotationComposeAroundPivots) {
    Canvas& c = canvas("Canvas", 2);
    RectTransform& corner = element(c, "Corner", {0, 1}, {0, 1}, {30, -30}, {100, 50}, {0, 1});
    RectTransform& label = element(corner, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 20});
    expectRect(label.screenRect(), {110, 1790, 100, 40});  // centre of the corner box at (160, 1810)
    EXPECT_NEAR(label.screenPosition().x, 160, 1e-3f);

    // Scaling the parent about its top-left pivot doubles the child's distance from it too.
    corner.transform().setLocalScale({2, 2, 1});
    expectRect(label.screenRect(), {160, 1720, 200, 80});

    // A quarter turn swaps the extents of a wide box; its corners stay hit-testable.
    corner.transform().setLocalScale({1, 1, 1});
    RectTransform& bar = element(c, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 20});
    bar.transform().setLocalEulerAngles({0, 0, 90});
    expectRect(bar.screenRect(), {520, 760, 40, 400});
    EXPECT_TRUE(bar.containsScreenPoint({540, 1100}));
    EXPECT_FALSE(bar.containsScreenPoint({700, 960}));
}

TEST_F(UiTest, SetScreenPositionPutsThePivotOnThePixel) {
    Canvas& c = canvas("Canvas", 1.5f);
    RectTransform& panel = element(c, "Panel", {0.2f, 0.1f}, {0.9f, 0.6f}, {12, -7}, {});
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    RectTransform& hand = element(panel, "Hand", {1, 0}, {1, 0}, {}, {40, 40}, {0.2f, 0.8f});
    hand.setScreenPosition({300, 1500});
    EXPECT_NEAR(hand.screenPosition().x, 300, 1e-2f);
    EXPECT_NEAR(hand.screenPosition().y, 1500, 1e-2f);
    // Overlay world points are the pixels themselves.
    EXPECT_NEAR(hand.worldPosition().x, 300, 1e-2f);
    EXPECT_NEAR(hand.worldPosition().z, 0, 1e-6f);
}

TEST_F(UiTest, ReferenceResolutionScalesWithTheScreen) {
    Canvas& c = canvas("Canvas");
    c.referenceResolution = {1080, 1920};
    EXPECT_FLOAT_EQ(c.effectiveScaleFactor(), 1);
    Screen::setSize(540, 960);
    EXPECT_FLOAT_EQ(c.effectiveScaleFactor(), 0.5f);
    RectTransform& box = element(c, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    expectRect(box.screenRect(), {220, 455, 100, 50});
}

TEST_F(UiTest, WorldCanvasIsSeenThroughTheMainCamera) {
    SceneObject& camObj = h.world().createObject("Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    Camera& cam = camObj.addComponent<Camera>();  // orthographic size 5: 192 pixels per unit

    Canvas& label = canvas("Label");
    label.mode = Canvas::Mode::World;
    label.transform().setPosition({1, 2, 0});
    label.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    label.object().getComponent<RectTransform>()->sizeDelta = {200, 100};  // 2 x 1 units
    RectTransform& root = *label.object().getComponent<RectTransform>();
    expectRect(root.screenRect(), {540, 1248, 384, 192});
    Vec3 centre = cam.worldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(root.screenPosition().x, centre.x, 1e-2f);

    RectTransform& text = element(label, "Amount", {1, 1}, {1, 1}, {}, {20, 20}, {1, 1});
    Vec3 w = text.worldPosition();
    EXPECT_NEAR(w.x, 2, 1e-4f);
    EXPECT_NEAR(w.y, 2.5f, 1e-4f);

    // A label under a scene object follows it.
    SceneObject& item = h.world().createObject("Item");
    label.transform().setParent(&item.transform(), true);
    item.transform().setPosition({-1, 0, 0});
    expectRect(root.screenRect(), {348, 1248, 384, 192});  // now at (0, 2, 0)

    // Behind the camera nothing is on screen.
    item.transform().setPosition({0, 0, -20});
    EXPECT_EQ(root.screenRect().width, 0);
}

// A laid-out element keeps its layout between questions; every change above it must still reach it. Each
// case changes a tree whose leaf was already laid out and a twin that never was; the leaf's corners must
// agree.
struct Twin {
    Canvas* canvas;
    RectTransform *panel, *row, *leaf, *side;
    SceneObject* plain;  // an object without a rectangle between the row and the leaf's sibling
    RectTransform* underPlain;
};

struct ChangeCase {
    const char* name;
    std::function<void(Twin&)> change;
};

class LaidOutLeaf : public UiTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    Twin build(const std::string& name) {
        Twin t;
        t.canvas = &canvas(name, 2);
        t.panel = &element(*t.canvas, "Panel", {0, 0}, {1, 1}, {10, -20}, {-40, -60});
        t.row = &element(*t.panel, "Row", {0, 1}, {1, 1}, {0, -50}, {-20, 80}, {0.5f, 1});
        t.leaf = &element(*t.row, "Leaf", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {40, 40}, {1, 0.5f});
        t.side = &element(*t.canvas, "Side", {1, 0}, {1, 0}, {-100, 100}, {150, 300});
        t.plain = &h.world().createObject("Plain", &t.row->transform());
        t.underPlain = &element(t.plain->transform(), "UnderPlain", {0, 0}, {0, 0}, {5, 5}, {10, 10});
        return t;
    }
    RectTransform& element(Transform& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                           Vec2 sizeDelta) {
        SceneObject& o = h.world().createObject(name, &parent);
        RectTransform& r = o.addComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.anchoredPosition = pos;
        r.sizeDelta = sizeDelta;
        return r;
    }
    using UiTest::element;
};

TEST_P(LaidOutLeaf, FollowsAChangeAboveItAsAFreshLayoutDoes) {
    Twin warm = build("Warm");
    Twin cold = build("Cold");
    std::array<Vec2, 4> leafBefore, underPlainBefore;
    ASSERT_TRUE(warm.leaf->screenCorners(leafBefore));
    ASSERT_TRUE(warm.underPlain->screenCorners(underPlainBefore));
    GetParam().change(warm);
    GetParam().change(cold);
    for (auto [w, c] : {std::pair{warm.leaf, cold.leaf}, std::pair{warm.underPlain, cold.underPlain}}) {
        std::array<Vec2, 4> got, want;
        ASSERT_EQ(w->screenCorners(got), c->screenCorners(want));
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(got[i].x, want[i].x) << w->object().name() << " corner " << i;
            EXPECT_FLOAT_EQ(got[i].y, want[i].y) << w->object().name() << " corner " << i;
        }
        EXPECT_FLOAT_EQ(w->rect().width, c->rect().width);
        EXPECT_FLOAT_EQ(w->localPivotPosition().x, c->localPivotPosition().x);
    }
    // Every case moves the leaf or the element under the plain object on screen: the check above compared
    // a changed layout.
    std::array<Vec2, 4> leafAfter, underPlainAfter;
    warm.leaf->screenCorners(leafAfter);
    warm.underPlain->screenCorners(underPlainAfter);
    EXPECT_TRUE(leafAfter != leafBefore || underPlainAfter != underPlainBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LaidOutLeaf,
    ::testing::Values(
        ChangeCase{"ParentMoved", [](Twin& t) { t.row->anchoredPosition.y -= 33; }},
        ChangeCase{"GrandparentResized", [](Twin& t) { t.panel->sizeDelta.x -= 100; }},
        ChangeCase{"GrandparentAnchors", [](Twin& t) { t.panel->setAnchors({0.1f, 0}, {0.9f, 1}); }},
        ChangeCase{"ParentPivot", [](Twin& t) { t.row->pivot = {0.2f, 0.7f}; }},
        ChangeCase{"ParentSetSize", [](Twin& t) { t.row->setSize({300, 120}); }},
        ChangeCase{"GrandparentScaled", [](Twin& t) { t.panel->transform().setLocalScale({0.5f, 0.75f, 1}); }},
        ChangeCase{"ParentTurned", [](Twin& t) { t.row->transform().setLocalEulerAngles({0, 0, 30}); }},
        ChangeCase{"ParentPlacedOnAPixel", [](Twin& t) { t.row->setScreenPosition({300, 1200}); }},
        ChangeCase{"ParentReparented",
                   [](Twin& t) { t.row->transform().setParent(&t.side->transform(), false); }},
        ChangeCase{"ScreenResized", [](Twin&) { Screen::setSize(720, 1280); }},
        ChangeCase{"CanvasScale", [](Twin& t) { t.canvas->scaleFactor = 3; }},
        ChangeCase{"CanvasReferenceResolution",
                   [](Twin& t) {
                       t.canvas->referenceResolution = {1080, 1920};
                       Screen::setSize(540, 960);
                   }},
        ChangeCase{"PlainObjectBetweenMoved",
                   [](Twin& t) {
                       t.plain->transform().setParent(&t.side->transform(), false);
                   }},
        ChangeCase{"RectAddedBetween",
                   [](Twin& t) {
                       RectTransform& r = t.plain->addComponent<RectTransform>();
                       r.sizeDelta = {60, 60};
                   }},
        ChangeCase{"ParentRemovedFromTheCanvas",
                   [](Twin& t) { t.row->transform().setParent(nullptr, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A destroyed component leaves at the end of the frame; the case above is finished here, once it has gone.
TEST_F(UiTest, AnElementLaysOutAgainstTheGrandparentOnceItsParentsRectangleIsGone) {
    Canvas& c = canvas("Canvas", 1);
    RectTransform& panel = element(c, "Panel", {0, 0}, {0, 0}, {200, 300}, {100, 100}, {0, 0});
    RectTransform& row = element(panel, "Row", {0, 0}, {0, 0}, {50, 50}, {20, 20}, {0, 0});
    RectTransform& leaf = element(row, "Leaf", {0, 0}, {0, 0}, {5, 5}, {10, 10}, {0, 0});
    expectRect(leaf.screenRect(), {255, 355, 10, 10});
    h.world().destroy(row);
    h.frames(1);
    expectRect(leaf.screenRect(), {205, 305, 10, 10});
}

TEST_F(UiTest, TweensAndPageTurnsMoveWhatIsLaidOutBelowThem) {
    Canvas& c = canvas("Canvas", 1);
    RectTransform& strip = element(c, "Strip", {0.5f, 0}, {0.5f, 0}, {0, -500}, {400, 400}, {0.5f, 0});
    RectTransform& label = element(strip, "Label", {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 20}, {0.5f, 1});
    Tweens::of(h.engine());
    EXPECT_NEAR(label.screenRect().y, -130, 1e-3f);
    tw::anchorPosY(strip, 130, 0.25f);
    h.frames(30);
    EXPECT_NEAR(label.screenRect().y, 500, 1e-3f);

    // Pages one screen apart: turning to the second brings its button where the first one's was.
    RectTransform& content = element(c, "Content", {0, 0}, {0, 0}, {}, {0, 0}, {0, 0});
    PageScroller& pages = content.object().addComponent<PageScroller>();
    pages.vertical = false;
    pages.content = content;
    RectTransform* buttons[2];
    for (int i = 0; i < 2; ++i) {
        RectTransform& page = element(content, "Page", {0, 0}, {0, 0}, {float(i) * 1080, 0}, {1080, 600}, {0, 0});
        buttons[i] = &element(page, "Button", {0, 0}, {0, 0}, {100, 100}, {50, 50}, {0, 0});
    }
    const Rect first = buttons[0]->screenRect();
    pages.goToPage(1);
    expectRect(buttons[1]->screenRect(), first);
    EXPECT_NEAR(buttons[0]->screenRect().x, first.x - 1080, 1e-3f);
}

TEST_F(UiTest, AReadOnlyScopeTrustsWhatItCheckedUntilItCloses) {
    Canvas& c = canvas("Canvas", 1);
    RectTransform& box = element(c, "Box", {0, 0}, {0, 0}, {100, 100}, {10, 10}, {0, 0});
    {
        RectTransform::ReadOnlyScope scope;
        expectRect(box.screenRect(), {100, 100, 10, 10});
        {
            RectTransform::ReadOnlyScope inner;
            expectRect(box.screenRect(), {100, 100, 10, 10});
        }
        // Nothing may move inside a scope; this one breaks the rule to show what the scope holds.
        box.anchoredPosition.x = 300;
        expectRect(box.screenRect(), {100, 100, 10, 10});
    }
    expectRect(box.screenRect(), {300, 100, 10, 10});
}

}  // namespace
}  // namespace eng::test
