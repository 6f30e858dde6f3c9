// Element rectangles in screen pixels through the parent chain, the canvas scale and world canvases.
#include "tests/engine/ui/UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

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

}  // namespace
}  // namespace eng::test
