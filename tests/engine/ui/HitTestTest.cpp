// Which graphic a touch lands on, what canvas groups do to it, and how the over-UI test answers.
#include "tests/engine/ui/UiFixture.h"

#include "engine/render/Camera.h"

namespace eng::test {
namespace {

TEST_F(UiTest, EffectiveGroupValuesCombineUpTheTree) {
    Canvas& c = canvas("Canvas");
    RectTransform& panel = element(c, "Panel", {0, 0}, {1, 1}, {}, {});
    CanvasGroup& outer = panel.object().addComponent<CanvasGroup>();
    RectTransform& inner = element(panel, "Inner", {0, 0}, {1, 1}, {}, {});
    CanvasGroup& mid = inner.object().addComponent<CanvasGroup>();
    Image& img = image(inner, "Icon", {}, {10, 10});
    img.color.a = 0.5f;

    outer.alpha = 0.5f;
    mid.alpha = 0.4f;
    EXPECT_FLOAT_EQ(mid.effectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(img.effectiveAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(outer.effectiveAlpha(), 0.5f);  // groups below do not reach up

    outer.interactable = false;
    EXPECT_FALSE(mid.effectiveInteractable());
    EXPECT_TRUE(mid.interactable);
    mid.ignoreParentGroups = true;
    EXPECT_TRUE(mid.effectiveInteractable());
    EXPECT_FLOAT_EQ(img.effectiveAlpha(), 0.2f);
    mid.ignoreParentGroups = false;

    outer.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::blocksRaycastsAt(img.object()));
    outer.setEnabled(false);  // a switched-off group has no say
    EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(img.object()));
    EXPECT_TRUE(mid.effectiveInteractable());
    EXPECT_FLOAT_EQ(img.effectiveAlpha(), 0.2f);
}

TEST_F(UiTest, HitTestPicksTheTopmostInDrawOrder) {
    Canvas& c = canvas("Hud");
    fullScreen(c, "Back");
    Image& front = image(c, "Front", {}, {200, 200});
    image(front, "Icon", {}, {20, 20});
    Vec2 centre{540, 960};
    EXPECT_EQ(hitName(centre), "Icon");  // children over their parent
    EXPECT_EQ(hitName({540, 1050}), "Front");
    EXPECT_EQ(hitName({100, 100}), "Back");
    EXPECT_EQ(hitName({-5, 100}), "");

    front.transform().setAsFirstSibling();  // later siblings on top
    EXPECT_EQ(hitName({540, 1050}), "Back");
    front.transform().setAsLastSibling();

    Canvas& below = canvas("Below", 1, -1);
    image(below, "Under", {}, {50, 50});
    EXPECT_EQ(hitName(centre), "Icon");
    below.sortOrder = 1;
    EXPECT_EQ(hitName(centre), "Under");

    // World canvases lie under every overlay whatever their sort order.
    below.sortOrder = -1;
    SceneObject& camObj = h.world().createObject("Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    camObj.addComponent<Camera>();
    Canvas& world = canvas("World", 1, 100);
    world.mode = Canvas::Mode::World;
    world.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    fullScreen(world, "Balloon");
    EXPECT_EQ(hitName(centre), "Icon");
    c.object().setActive(false);
    below.setEnabled(false);
    EXPECT_EQ(hitName(centre), "Balloon");
    std::vector<Graphic*> all = ui->raycastAll(centre);
    ASSERT_EQ(all.size(), 1u);
}

TEST_F(UiTest, TouchesPassThroughWhatDoesNotCatchThem) {
    Canvas& c = canvas("Hud");
    Image& back = fullScreen(c, "Back");
    Image& popup = image(c, "Popup", {}, {400, 400});
    CanvasGroup& group = popup.object().addComponent<CanvasGroup>();
    Vec2 centre{540, 960};
    ASSERT_EQ(hitName(centre), "Popup");

    group.blocksRaycasts = false;
    EXPECT_EQ(hitName(centre), "Back");
    group.blocksRaycasts = true;
    group.alpha = 0;  // invisible still catches: fading out is not letting through
    EXPECT_EQ(hitName(centre), "Popup");

    popup.raycastTarget = false;
    EXPECT_EQ(hitName(centre), "Back");
    popup.raycastTarget = true;
    popup.setEnabled(false);
    EXPECT_EQ(hitName(centre), "Back");
    popup.setEnabled(true);
    popup.object().setActive(false);
    EXPECT_EQ(hitName(centre), "Back");

    back.raycastTarget = false;
    EXPECT_EQ(ui->raycast(centre), nullptr);
}

TEST_F(UiTest, PointerOverUiPerFinger) {
    Canvas& c = canvas("Hud");
    image(c, "Shop", {0, -800}, {1080, 320});  // a bottom bar: pixels 0..1080 x 0..320
    EXPECT_FALSE(ui->isPointerOverUI());

    ui->processPointer({3, {500, 100}, true, true, false});
    ui->processPointer({5, {500, 1500}, true, true, false});
    EXPECT_TRUE(ui->isPointerOverUI(3));
    EXPECT_FALSE(ui->isPointerOverUI(5));
    EXPECT_FALSE(ui->isPointerOverUI(7));
    EXPECT_TRUE(ui->isPointerOverUI());  // the first finger stands in for the pointer

    ui->processPointer({UiSystem::kMouse, {500, 1500}, true, true, false});
    EXPECT_FALSE(ui->isPointerOverUI());

    // A finger lifted this frame still answers; in the next frame it is gone.
    ui->processPointer({3, {500, 100}, false, false, true});
    EXPECT_TRUE(ui->isPointerOverUI(3));
    h.frames(1);
    EXPECT_FALSE(ui->isPointerOverUI(3));
}

}  // namespace
}  // namespace eng::test
